/*
 * Checks direction indexes, rotation conversions, ray and circle tests, texture scaling and the
 * graying of materials. The geometric cases sit on boundaries, such as ties between directions,
 * points on an axis and circles that just touch, because those show which side a comparison
 * includes. The material test builds a small object tree and compares pointers to tell a shared
 * material from a copy.
 */
#include "core/geometry/collision_util.h"
#include "core/geometry/vector_extensions.h"
#include "core/render/material_extension.h"
#include "engine/render/renderer.h"
#include "support/engine_test.h"

namespace Jorvu {
namespace {

using namespace Vector3Extension;
using GeometryTest = EngineTest;

TEST_F(GeometryTest, YawsAndSidesGiveDirectionIndexes) {
  // Ties go to the even index: 45 / 90 = 0.5 gives 0, while 135 / 90 = 1.5 and 225 / 90 = 2.5 both
  // give 2. At 315 the tie wraps round to 0.
  const int yaws[][2] = {{45, 0},  {46, 1},  {134, 1}, {135, 2},
                         {225, 2}, {226, 3}, {315, 0}, {-90, 3}};
  for (const auto& [yaw, index] : yaws) EXPECT_EQ(ToDirIndex({0, yaw, 0}), index) << yaw;
  for (int index = 0; index < 4; ++index) {
    EXPECT_EQ(ToDirIndex({}, MathUtil::MoveByDirectionIndex(index, 1)), index);
  }
  EXPECT_EQ(ToDirIndex({1, 0, 1}, {}), -1);
  EXPECT_EQ(QuaternionExtension::To90Y(QuaternionExtension::To90(ToQuaternion({20, 250, 5}))), 270);
}

TEST_F(GeometryTest, RotationsConvertBetweenConventions) {
  const engine::Quat ours = ToQuaternion({10, 30, 0}, COORDINATE_SYSTEM::toJorvu);
  EXPECT_EQ(ToPositive(ToRound(engine::ToEuler(ours))), Vec3(350, 210, 0));
  const engine::Quat back = QuaternionExtension::ToQuaternion(ours, COORDINATE_SYSTEM::toNormal);
  EXPECT_EQ(QuaternionExtension::ToStringCodeCompact(back), "10,30,");
  EXPECT_TRUE(SafeEquals(LookRotationY({1, 0, 0}, {10, 0, 20}, {}), {10, 90, 20}, 1e-3f));
}

TEST_F(GeometryTest, ARayMeetsOnlyThePlaneAheadOfIt) {
  // This plane is the level y = 2. The first ray drops 3 to reach it and moves 3 along x on the
  // way, hence (4, 2, 0).
  const Plane floor{{0, 1, 0}, -2};
  Vec3 hit;
  EXPECT_TRUE(RayIntersectionPoint(floor, {{1, 5, 0}, {1, -1, 0}}, hit));
  EXPECT_EQ(hit, Vec3(4, 2, 0));
  EXPECT_FALSE(RayIntersectionPoint(floor, {{1, 5, 0}, {0, 1, 0}}, hit));
  // A miss resets the output to zero and does not keep the earlier hit.
  EXPECT_EQ(hit, Vec3());
  EXPECT_FALSE(RayIntersectionPoint(floor, {{1, 5, 0}, {1, 0, 0}}, hit));
  // The normal need not have unit length: the dot product 8 over the squared length 8 removes the
  // normal once. A zero normal leaves the vector as it is.
  EXPECT_EQ(Flattened({1, 3, 5}, {2, 2, 0}), Vec3(-1, 1, 5));
  EXPECT_EQ(Flattened({1, 3, 5}, {}), Vec3(1, 3, 5));
}

TEST_F(GeometryTest, QuadrantsAndCircles) {
  // An offset of zero counts as positive, so the centre itself is in quadrant 1 and (0, -1) in 4.
  // The differing z has no effect.
  const int cases[][3] = {{0, 0, 1}, {1, 0, 1}, {-1, 1, 2}, {-1, -1, 3}, {0, -1, 4}, {1, -1, 4}};
  for (const auto& [x, y, quadrant] : cases) {
    EXPECT_EQ(CollisionUtil::GetQuadrant({2, 3, 0}, {2 + x, 3 + y, 9}), quadrant);
  }
  // The centres are 5 apart, exactly the sum of the radii, and touching is not a hit.
  EXPECT_FALSE(CollisionUtil::IsHitCircleCircle(0, 0, 2, 3, 4, 3));
  EXPECT_TRUE(CollisionUtil::IsHitCircleCircle(0, 0, 2, 3, 4, 3.1f));
}

TEST_F(GeometryTest, ScalingATextureSamplesAtLowerLeftCorners) {
  engine::Texture source(2, 2);
  source.SetPixel(0, 1, {200, 0, 0, 200});
  const engine::Texture scaled = TextureUtil::ScaleTexture(source, 2, 2);
  EXPECT_EQ(scaled.GetPixel(0, 1).r, 200);
  EXPECT_EQ(scaled.GetPixel(1, 1).r, 100);
  EXPECT_EQ(scaled.GetPixel(1, 0).r, 50);
}

TEST_F(GeometryTest, GrayingSharesOneCopyAmongTheActiveRenderers) {
  auto& root = NewObject();
  EXPECT_EQ(TextureUtil::ChangeColorIntoGray(root), nullptr);
  const auto original = root.Add<engine::SpriteRenderer>().sharedMaterial;
  auto& shown = root.AddChild("shown").Add<engine::SpriteRenderer>();
  auto& hidden = root.AddChild("hidden").Add<engine::SpriteRenderer>();
  hidden.object().SetActive(false);
  EXPECT_EQ(TextureUtil::ChangeColorIntoGray(hidden.object()), nullptr);

  // The clone keeps the original material unchanged for its other users. The inactive child is
  // skipped, which is also why graying it alone returned null.
  const auto gray = TextureUtil::ChangeColorIntoGray(root);
  EXPECT_EQ(gray->name, "Default_Clone");
  EXPECT_EQ(gray->shader->effect, engine::Shader::Effect::Gray);
  EXPECT_EQ(original->shader, &engine::Shader::standard());
  EXPECT_EQ(shown.sharedMaterial, gray);
  EXPECT_NE(hidden.sharedMaterial, gray);
}

}  // namespace
}  // namespace Jorvu
