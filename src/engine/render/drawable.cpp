/*
 * Turns positions in the world or in an object's own space into canvas pixels, for one canvas and
 * one camera. The constructor measures the view once; Project of a point uses that measurement for
 * an orthographic camera and asks the camera anew otherwise. Quads and whole-pixel areas are built
 * on it, and ProjectionKey hashes the same inputs.
 */
#include "engine/render/drawable.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Screen y is flipped because the canvas counts it down: on a canvas 600 high, screen y 100
// becomes 500.
Vec2 ProjectExactly(const Camera& camera, const Canvas& canvas, Vec3 world) {
  const Vec3 point = camera.WorldToScreen(world);
  return {point.x, static_cast<float>(canvas.bounds().height) - point.y};
}

}  // namespace

// The axes subtract offset, so it must stay declared before them.
DrawContext::DrawContext(Canvas& canvas, const Camera& camera)
    : canvas(canvas),
      camera(camera),
      offset(ProjectExactly(camera, canvas, {})),
      axisX(ProjectExactly(camera, canvas, {1, 0, 0}) - offset),
      axisY(ProjectExactly(camera, canvas, {0, 1, 0}) - offset),
      axisZ(ProjectExactly(camera, canvas, {0, 0, 1}) - offset) {}

Vec2 DrawContext::Project(Vec3 world) const {
  if (!camera.orthographic) return ProjectExactly(camera, canvas, world);
  return offset + axisX * world.x + axisY * world.y + axisZ * world.z;
}

Quad DrawContext::Project(const SceneObject& object, const Rect& local) const {
  const Placement& placement = object.placement();
  const Vec2 low = local.min(), high = local.max();
  const Vec2 origin = Project(placement.Point({low.x, high.y, 0}));
  return {origin, Project(placement.Point({high.x, high.y, 0})) - origin,
          Project(placement.Point({low.x, low.y, 0})) - origin};
}

std::optional<uint64_t> DrawContext::ProjectionKey(const SceneObject& object) const {
  if (!camera.orthographic) return std::nullopt;
  const Placement& placement = object.placement();
  const auto pair = [](float a, float b) { return DrawTrace::Pair(a, b); };
  // Anything more that Project comes to read must be added here, or two different landings could
  // share a key.
  const uint64_t words[] = {
      pair(offset.x, offset.y),
      pair(axisX.x, axisX.y),
      pair(axisY.x, axisY.y),
      pair(axisZ.x, axisZ.y),
      pair(placement.origin.x, placement.origin.y),
      pair(placement.origin.z, placement.axisX.x),
      pair(placement.axisX.y, placement.axisX.z),
      pair(placement.axisY.x, placement.axisY.y),
      pair(placement.axisY.z, placement.axisZ.x),
      pair(placement.axisZ.y, placement.axisZ.z),
  };
  return DrawTrace::FoldAll(words);
}

PixelRect DrawContext::ProjectArea(const SceneObject& object, const Rect& local) const {
  const Quad quad = Project(object, local);
  const Rect area = Rect::Between(quad.origin, quad.origin + quad.across + quad.down);
  // Far enough off any canvas that nothing there shows, and near enough that an edge minus another
  // still fits in an int; nowhere, for a coordinate that is not a number.
  static constexpr float kFar = 1 << 29;
  const auto round = [](float value) {
    return static_cast<int>(std::lround(value > -kFar ? std::min(value, kFar) : -kFar));
  };
  // The edges are rounded, not the size, so that neighbours that share an edge neither overlap nor
  // leave a gap: 0.4 to 1.6 gives x 0 and width 2, and 1.6 to 2.8 gives x 2 and width 1.
  return {round(area.x), round(area.y), round(area.max().x) - round(area.x),
          round(area.max().y) - round(area.y)};
}

}  // namespace engine
