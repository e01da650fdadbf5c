/*
 * Draws tiny scenes on a black screen and reads single pixels back, so materials, outlines,
 * primitives, draw order and rounded corners are judged by what is seen. The fixture sets the
 * camera so that world units and pixels agree, and most tests start from a red square that covers
 * -10 to 10 around its centre. Shows takes a new picture on each call, so a change that needs no
 * frame can be checked straight away, while effects that work over time are stepped first.
 */
#include "engine/loop/application.h"
#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "engine/render/scene_drawing.h"
#include "presentation/render/material_cache_manager.h"
#include "presentation/render/outline_3d.h"
#include "presentation/render/render_queue_modifier.h"
#include "presentation/render/round_sprite.h"
#include "presentation/render/sprite_effects.h"
#include "support/engine_test.h"

namespace Jorvu {
namespace {

using namespace engine;

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// A black screen on which one world unit is one pixel, with (0, 0) in the middle.
class RenderEffects : public EngineTest {
 protected:
  RenderEffects() {
    Screen::Resize(200, 200);
    camera = NewObject("camera").Add<Camera>();
    // The orthographic size is half the visible height: 100 units up and 100 down fill the 200
    // pixels.
    camera->orthographicSize = 100;
    picture.SetPixel(0, 0, ToPixel(kRed));
  }

  // One red pixel, shown 20 units large.
  SpriteRenderer& NewSquare(float x = 0) {
    auto& renderer = NewObject().Add<SpriteRenderer>();
    renderer.object().MoveTo({x, 0});
    renderer.sprite = &red;
    // One pixel at 0.05 pixels per unit is 1 / 0.05 = 20 units wide.
    renderer.pixelsPerUnit = 0.05f;
    return renderer;
  }

  // Coordinates count from the middle with y upwards, while picture rows run downwards, so (0, 48)
  // is read at pixel (100, 52). Each channel may be off by just under 0.04, and alpha isn't
  // compared.
  static testing::AssertionResult Shows(int x, int y, Color expected) {
    const Color seen = ToColor(CaptureScreen().GetPixel(100 + x, 100 - y));
    const auto near = [](float a, float b) { return std::abs(a - b) < 0.04f; };
    return testing::AssertionResult(near(seen.r, expected.r) && near(seen.g, expected.g) &&
                                    near(seen.b, expected.b))
           << "the pixel is " << seen.r << " " << seen.g << " " << seen.b;
  }

  Ref<Camera> camera;
  Texture picture{1, 1};
  AtlasSprite red{"red", &picture, {0, 0, 1, 1}};
};

TEST_F(RenderEffects, CachedMaterialsChangeThePixelsAndRevert) {
  auto& cache = MaterialCacheManager::instance();
  SpriteRenderer& renderer = NewSquare();
  SceneObject& square = renderer.object();
  const auto origin = renderer.sharedMaterial;

  cache.SetAlpha(square, 0.5f);
  // Pure red has a grey value of 0.3, and half of it over black leaves 0.15. With alpha 1 the
  // colour is back.
  EXPECT_TRUE(Shows(0, 0, {0.15f, 0.15f, 0.15f}));
  cache.SetAlpha(square, 1);
  EXPECT_TRUE(Shows(0, 0, kRed));
  cache.SetGray(square);
  EXPECT_TRUE(Shows(0, 0, {0.3f, 0.3f, 0.3f}));
  // SetGray has already put this shader on the square, so there is nothing to register.
  EXPECT_FALSE(cache.RegisterMaterial(square, MaterialCacheManager::SHADER_GRAY_SCALE_VERT));
  cache.SetWhite(square, 0.8f);
  EXPECT_TRUE(Shows(0, 0, {0.8f, 0.8f, 0.8f}));
  cache.SetBrightness(square, 0.4f);
  // The effects replace each other and don't add up: brightness works on the original red, not on
  // the 0.8 white before it, and the tint after it gives 0.7 and not 0.7 * 0.4.
  EXPECT_TRUE(Shows(0, 0, {0.4f, 0, 0}));
  cache.SetTint(square, {0.7f, 1, 1});
  EXPECT_TRUE(Shows(0, 0, {0.7f, 0, 0}));
  EXPECT_EQ(renderer.sharedMaterial->name, "Default_Clone");
  cache.RevertMaterial(&square);
  EXPECT_EQ(renderer.sharedMaterial, origin);
  EXPECT_TRUE(Shows(0, 0, kRed));
}

TEST_F(RenderEffects, AFlashRestartsFadesAndSparesOthersOnItsMaterial) {
  SpriteRenderer& square = NewSquare();
  // Shares the first square's material and must stay red, so the flash may not write into the
  // shared one.
  NewSquare(50).sharedMaterial = square.sharedMaterial;
  auto& flash = square.object().Add<SpriteFlash>();
  flash.color = kBlue;
  flash.duration = 1;
  Step();
  // After 29 frames a flash of one second is about half gone, which mixes blue and red evenly. The
  // second round starts from there; without a restart the blue would have nearly vanished at its
  // check.
  for (int i = 0; i < 2; ++i) {
    flash.Flash();
    Step(29);
    EXPECT_TRUE(Shows(0, 0, {0.5f, 0, 0.5f}));
  }
  EXPECT_TRUE(Shows(50, 0, kRed));
  Wait(0.6);
  EXPECT_EQ(square.material()->properties.GetFloat("_FlashAmount"), 0);
}

TEST_F(RenderEffects, SpriteOutlinesKeepTheirOwnColours) {
  Ref<SpriteOutlineDetail> outline;
  for (const auto& [x, color] : {std::pair{-50.f, kGreen}, {50.f, kBlue}}) {
    outline = NewSquare(x).object().Add<SpriteOutlineDetail>();
    outline->color = color;
    outline->UpdateOutline(0.25f);
  }
  EXPECT_TRUE(Shows(-37, 0, kGreen));
  EXPECT_TRUE(Shows(37, 0, kBlue));
  EXPECT_TRUE(Shows(50, 0, kRed));
  // The squares end 10 units from their centres, at 40 on the right-hand side. The outline covers
  // 37, which is 3 units out, but not 33, which is 7 out.
  EXPECT_TRUE(Shows(33, 0, kBlack));
  // The loop leaves outline on the last square, the right one, so that is the side that turns
  // black.
  outline->SetEnabled(false);
  EXPECT_TRUE(Shows(37, 0, kBlack));
}

TEST_F(RenderEffects, ASpriteObjectIsSizedInPixels) {
  SpriteRenderer& puff = NewSquare();
  puff.sprite = Atlas::Get("ui").Find("puff_f0");
  SceneObject& sized =
      NewObject("sized", [&](SceneObject& o) { o.Add<SpriteObject>().sprite = puff; });
  sized.Get<SpriteObject>()->SetRadius(32);
  EXPECT_EQ(sized.localScale(), Vec3(2));
}

TEST_F(RenderEffects, PrimitivesShowTheirNearSide) {
  for (const auto type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                          PrimitiveType::Cube, PrimitiveType::Quad, PrimitiveType::Plane}) {
    SceneObject& shape = CreatePrimitive(type);
    // The plane needs a scale of 4 where the others take 40, and lies flat until it is turned to
    // face the camera. All of them must end before x = 22.
    shape.SetLocalScale(type == PrimitiveType::Plane ? 4.f : 40.f);
    if (type == PrimitiveType::Plane) shape.SetLocalRotation(FromEuler({-90, 0, 0}));
    EXPECT_TRUE(Shows(1, 2, kWhite)) << shape.name;
    EXPECT_TRUE(Shows(22, 0, kBlack)) << shape.name;
    // Removed before the next shape is made, which would otherwise be drawn together with it.
    shape.DestroyNow();
  }
  auto& line = NewObject().Add<LineRenderer>();
  line.positions = {{-50, -50, 0}, {50, 50, 0}};
  line.width = 6;
  EXPECT_TRUE(Shows(20, 20, kWhite));
  // The point is 8 above the diagonal, about 5.7 from it at a right angle, and half the line's
  // width is 3.
  EXPECT_TRUE(Shows(20, 28, kBlack));
}

TEST_F(RenderEffects, ACameraOutlineShowsAfterARebuild) {
  SpriteRenderer& square = NewSquare();
  // Without an Outline3D in the scene there is nothing to add to, and later the same renderer is
  // refused a second time.
  EXPECT_FALSE(Outline3D::AddRenderer(square));
  auto& outline = camera->object().Add<Outline3D>();
  outline.meshMaterial = Material::Load("Materials/OutlineMesh");
  outline.effectMaterial = Material::Load("Materials/OutlineEffect");
  EXPECT_TRUE(Outline3D::AddRenderer(square));
  EXPECT_FALSE(Outline3D::AddRenderer(square));
  // Adding alone draws nothing; the outline appears with Rebuild, which returns false when nothing
  // has changed since. It then fills the first pixels outside the edge at 10, and the square keeps
  // its red inside.
  EXPECT_TRUE(Shows(11, 0, kBlack));
  EXPECT_TRUE(Outline3D::Rebuild());
  EXPECT_FALSE(Outline3D::Rebuild());
  EXPECT_TRUE(Shows(11, 0, kWhite));
  EXPECT_TRUE(Shows(9, 0, kRed));
  EXPECT_TRUE(Shows(12, 0, kBlack));
  // No Rebuild follows: the outline goes away together with its renderer.
  square.object().DestroyNow();
  EXPECT_TRUE(Shows(11, 0, kBlack));
}

TEST_F(RenderEffects, AQueueModifierPutsParticlesBeforeOrBehindAWidget) {
  SceneObject& panel = NewObject();
  panel.Add<Panel>().depth = 5;
  auto& cover = panel.AddChild("cover").Add<Sprite>();
  cover.SetAtlas(Atlas::Get("ui"));
  cover.SetSpriteName("white");
  auto& particles = NewObject().Add<ParticleSystem>();
  particles.frames = {&red};
  particles.Emit(1);
  auto& modifier = particles.object().Add<RenderQueueModifier>();
  modifier.SetTarget(&cover);
  // The modifier does its work as frames run, so the queue and the picture are read only after a
  // step.
  Step(2);
  EXPECT_EQ(particles.sharedMaterial->renderQueue, 4005);
  EXPECT_TRUE(Shows(0, 0, kRed));
  modifier.type = RenderQueueModifier::RenderType::Back;
  Step(2);
  EXPECT_TRUE(Shows(0, 0, kWhite));
}

TEST_F(RenderEffects, ARoundSpriteLosesItsCorners) {
  auto& sprite = NewObject().Add<UIRoundSprite>();
  sprite.SetAtlas(Atlas::Get("ui"));
  sprite.SetSpriteName("white");
  EXPECT_TRUE(Shows(47, 47, kWhite));
  // A round of 10 gives 11 strips and 30 gives 31, but 50 gives 41 and not 51, so large values are
  // capped. 30 comes last because the pixel checks below rely on it.
  for (const auto& [round, strips] : {std::pair{10.f, 11u}, {50.f, 41u}, {30.f, 31u}}) {
    sprite.round = round;
    EXPECT_EQ(sprite.RoundedFill().size(), strips);
  }
  for (const int side : {-1, 1}) {
    // The sprite is 100 by 100, so with a round of 30 the arc's centre is at (20, 20). The point
    // (45, 45) is about 35 away and cut off, (39, 39) is about 27 away and stays.
    EXPECT_TRUE(Shows(side * 45, side * 45, kBlack));
    EXPECT_TRUE(Shows(side * 39, side * 39, kWhite));
  }
  EXPECT_TRUE(Shows(0, 48, kWhite));

  // A picture that is wider than high keeps its shape in the rounded corners.
  sprite.SetSpriteName("bush-0");
  sprite.MakePixelPerfect();
  const Rect area = sprite.localRect();
  for (const UIRoundSprite::Strip& strip : sprite.RoundedFill()) {
    for (const UIRoundSprite::Corner& corner : strip) {
      // The texture coordinate must equal the relative place in the rectangle: a corner a quarter
      // of the width from the left has uv.x = 0.25. Otherwise the picture would be stretched near
      // the rounding.
      EXPECT_NEAR(corner.uv.x, (corner.position.x - area.x) / area.width, 1e-4);
      EXPECT_NEAR(corner.uv.y, (corner.position.y - area.y) / area.height, 1e-4);
    }
  }
}

}  // namespace
}  // namespace Jorvu
