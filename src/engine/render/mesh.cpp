/*
 * Builds the primitive shapes as plain lists of triangles and draws them through the canvas, one
 * flat shade to a triangle. All but the Quad are a profile turned about the y axis by Lathe, and
 * each mesh is made on first use and then shared for the run. There are no indices: every three
 * vertices in a row are a triangle, and their order decides from which side DrawWith shows it.
 * CreatePrimitive joins such a mesh to a renderer and a collider.
 */
#include "engine/render/mesh.h"

#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/base/per_run.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

constexpr std::array kPrimitiveNames{"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
// Each side turns by 15 degrees, and a quarter of them, 6, gives RoundedProfile rings 15 degrees
// apart from pole to middle.
constexpr int kRoundSides = 24;

struct PrimitiveMeshes {
  std::array<std::shared_ptr<const Mesh>, kPrimitiveNames.size()> byType;
};

// Turns a profile of (distance from the y axis, height), given from the top down, about that axis.
// The distance is that of the middle of a side when there are four, and of a corner otherwise.
std::vector<Vec3> Lathe(const std::vector<Vec2>& profile, int sides) {
  const bool square = sides == 4;
  const auto point = [&](size_t ring, int side) {
    const float angle =
        2 * kPi * static_cast<float>(side) / static_cast<float>(sides) + (square ? kPi / 4 : 0);
    // A distance of 0.5 puts the corners 0.707 from the axis at 45 degrees, so that the sides lie
    // at 0.5 along x and z.
    const float radius = profile[ring].x * (square ? std::sqrt(2.f) : 1);
    return Vec3(radius * std::cos(angle), profile[ring].y, radius * std::sin(angle));
  };
  std::vector<Vec3> vertices;
  for (size_t ring = 0; ring + 1 < profile.size(); ++ring) {
    for (int side = 0; side < sides; ++side) {
      const Vec3 a = point(ring, side), b = point(ring, side + 1);
      const Vec3 c = point(ring + 1, side + 1), d = point(ring + 1, side);
      // On the axis both points of a ring fall together, and a triangle with that edge would have
      // no area.
      if (profile[ring].x > 0) vertices.insert(vertices.end(), {a, b, c});
      if (profile[ring + 1].x > 0) vertices.insert(vertices.end(), {a, c, d});
    }
  }
  return vertices;
}

// Two half spheres, their middles `gap` apart.
std::vector<Vec2> RoundedProfile(float gap) {
  constexpr int kRings = kRoundSides / 4;
  std::vector<Vec2> profile;
  for (int ring = 0; ring <= kRings; ++ring) {
    const float angle = kPi / 2 * static_cast<float>(ring) / kRings;
    profile.push_back(Vec2(std::sin(angle), std::cos(angle) + gap) / 2.f);
  }
  // The lower half mirrors the upper one. With a gap the widest ring comes twice, at both ends of
  // a straight wall; without one it would only repeat itself, so it is left out.
  for (int ring = gap > 0 ? kRings : kRings - 1; ring >= 0; --ring) {
    profile.push_back(profile[ring] * Vec2(1, -1));
  }
  return profile;
}

std::vector<Vec3> VerticesOf(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere: return Lathe(RoundedProfile(0), kRoundSides);
    case PrimitiveType::Capsule: return Lathe(RoundedProfile(1), kRoundSides);
    case PrimitiveType::Cylinder:
      return Lathe({{0, 1}, {0.5f, 1}, {0.5f, -1}, {0, -1}}, kRoundSides);
    case PrimitiveType::Cube: return Lathe({{0, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {0, -0.5f}}, 4);
    case PrimitiveType::Plane: return Lathe({{0, 0}, {5, 0}}, 4);
    case PrimitiveType::Quad: break;
  }
  // Wound like the outward faces of Lathe, so that the Quad faces negative z and is not drawn from
  // behind.
  const Vec3 low{-0.5f, -0.5f, 0}, high{0.5f, 0.5f, 0};
  return {low, {low.x, high.y, 0}, high, low, high, {high.x, low.y, 0}};
}

}  // namespace

const char* ToString(PrimitiveType type) { return kPrimitiveNames.at(static_cast<size_t>(type)); }

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
  auto& mesh = PerRun<PrimitiveMeshes>().byType.at(static_cast<size_t>(type));
  if (!mesh) mesh = std::make_shared<Mesh>(Mesh{ToString(type), VerticesOf(type)});
  return mesh;
}

void MeshRenderer::DrawWith(DrawContext& context, const Material& with) {
  const auto* holder = object().Get<MeshHolder>();
  if (!holder || !holder->sharedMesh) return;
  const std::vector<Vec3>& vertices = holder->sharedMesh->vertices;
  const Vec3 view = context.camera.object().rotation() * Vec3(0, 0, 1);
  for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
    const Vec3 a = object().ToWorld(vertices[i]), b = object().ToWorld(vertices[i + 1]),
               c = object().ToWorld(vertices[i + 2]);
    const std::array<Vertex, 3> face{
        {{context.Project(a)}, {context.Project(b)}, {context.Project(c)}}};
    // The sign of this cross product tells which way the triangle turns on the canvas: u (1, 0)
    // and v (0, 1) give 1 and are drawn, swapped they give -1 and are not.
    const Vec2 u = face[1].position - face[0].position, v = face[2].position - face[0].position;
    // Leaving out the far side is all the sorting that a convex shape needs.
    if (u.x * v.y - u.y * v.x <= 0) continue;
    // The shade follows the angle to the camera's direction, not a lamp: 1 for a face square to
    // it, 0.75 at 60 degrees, and close to 0.5 when nearly edge-on.
    const float light =
        Lerp(0.5f, 1.f, std::abs(glm::dot(glm::normalize(glm::cross(b - a, c - a)), view)));
    context.canvas.DrawTriangles(nullptr, face,
                                 with.PaintFor({light, light, light, context.alpha}));
  }
}

SceneObject& CreatePrimitive(PrimitiveType type) {
  return SceneObject::Create(ToString(type), nullptr, [type](SceneObject& object) {
    const auto mesh = Mesh::Primitive(type);
    object.Add<MeshHolder>().sharedMesh = mesh;
    object.Add<MeshRenderer>();
    if (type == PrimitiveType::Sphere) {
      object.Add<SphereCollider>();
      return;
    }
    Vec3 reach;
    for (const Vec3& vertex : mesh->vertices) reach = glm::max(reach, glm::abs(vertex));
    // The shapes are centred on their origin, so twice the reach is the full size: a capsule
    // reaching 0.5, 1 and 0.5 gets a box of 1 by 2 by 1.
    object.Add<BoxCollider>().size = reach * 2.f;
  });
}

}  // namespace engine
