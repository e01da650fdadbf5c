/*
 * Finds cameras, tweeners and rects, centres scroll views and carries points between the 3D world
 * and the UI. The conversions project a point with one camera and unproject it with the other,
 * meeting in viewport fractions or in screen pixels. They take the UI camera from the cache in
 * GetCamera2D, except where the caller passes one.
 */
#include "presentation/widgets/widget_util.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/base/per_run.h"
#include "engine/render/camera.h"
#include "engine/tween/tweener.h"
#include "engine/ui/scroll_view.h"

namespace Jorvu::WidgetUtil {
namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using CameraRef = engine::Ref<engine::Camera>;

struct CameraCache {
  CameraRef cam2D;
};

CameraRef WorldCamera() { return engine::Camera::main(); }
CameraRef UiCamera(const SceneObject& object) { return GetCamera2D(object); }

}  // namespace

engine::Camera* GetCamera2D(const SceneObject& object, bool useCache) {
  if (!useCache) return engine::Camera::ForLayer(object.layer);
  // One slot serves all layers, so the first object asked about decides for the later ones. A
  // caller that needs the camera of another layer has to turn the cache off.
  CameraRef& cached = engine::PerRun<CameraCache>().cam2D;
  if (!cached) cached = engine::Camera::ForLayer(object.layer);
  return cached;
}

std::vector<engine::Tweener*> GetTweeners(SceneObject& root) {
  std::vector<engine::Tweener*> tweeners = root.GetAllInChildren<engine::Tweener>();
  // Sorted by end time: delay 0.5 with duration 1 comes before delay 0 with duration 1.2. Ties
  // keep the order of the search.
  std::stable_sort(tweeners.begin(), tweeners.end(), [](const auto* a, const auto* b) {
    return a->delay + a->duration > b->delay + b->duration;
  });
  return tweeners;
}

std::vector<engine::WidgetRect*> GetUIRects(SceneObject& root) {
  return root.GetAllInChildren<engine::WidgetRect>();
}

void CenterOn(engine::ScrollView& view, Vec3 worldPoint) {
  constexpr float kLeastSquaredCorrection = 0.1f;
  const Vec2 offset = Vec2(view.object().ToLocal(worldPoint)) - view.panel().localRect().center();
  const Vec2 wish = view.OnAxis(-view.Along(offset));
  const Vec2 correction = view.ConstrainOffset(wish);
  Vec2 move = wish + correction;
  // When the content's ends push back by more than about 0.32 units, the root of 0.1, the content
  // is made to stop on a whole unit: from 10.4, a move of -3.1 would reach 7.3, so it becomes -3.4
  // and reaches 7.
  if (glm::dot(correction, correction) > kLeastSquaredCorrection) {
    const float start = view.Along(view.object().localPosition());
    move = view.OnAxis(std::nearbyint(start + view.Along(move)) - start);
  }
  view.MoveRelative(move);
}

void CenterOn(engine::ScrollView& view, const SceneObject& target) {
  CenterOn(view, target.position());
}

void ToggleButton(const std::array<engine::Ref<SceneObject>, 2>& objects, bool isOn) {
  objects[0]->SetActive(!isOn);
  objects[1]->SetActive(isOn);
}

void ToggleButton(const std::array<engine::Ref<engine::Button>, 2>& buttons, bool isOn) {
  buttons[0]->object().SetActive(!isOn);
  buttons[1]->object().SetActive(isOn);
}

Vec3 GetPosition(const SceneObject& ui, const SceneObject& target) {
  return UiCamera(ui)->ViewportToWorld(WorldCamera()->WorldToViewport(target.position()));
}

void SetPosition(SceneObject& ui, const SceneObject& target) {
  SetPosition(ui, WorldCamera()->WorldToViewport(target.position()));
}

void SetPosition(SceneObject& ui, Vec3 viewportPoint) {
  SetPosition(ui, viewportPoint, *UiCamera(ui));
}

void SetPosition(SceneObject& ui, Vec3 viewportPoint, const engine::Camera& cam2D) {
  // The world position goes first, as the local one to be rounded follows from it. Floor goes down
  // on both sides of zero: (12.7, -3.2) becomes (12, -4).
  ui.SetPosition(cam2D.ViewportToWorld(viewportPoint));
  const Vec3 local = ui.localPosition();
  ui.SetLocalPosition({std::floor(local.x), std::floor(local.y), 0});
}

Vec3 Convert2DTo3D(const SceneObject& o2d, const SceneObject& o3d) {
  // The z of o3d goes in before the projection, so that it sets the depth at which the world
  // camera places the point.
  const Vec3 point(Vec2(o2d.position()), o3d.position().z);
  return WorldCamera()->ViewportToWorld(UiCamera(o2d)->WorldToViewport(point));
}

Vec3 Convert3DTo2D(Vec3 worldPoint, const SceneObject& o2d) {
  return {Vec2(UiCamera(o2d)->ScreenToWorld(WorldCamera()->WorldToScreen(worldPoint))), 0};
}

Vec3 Convert3DTo2D(const SceneObject& o3d, const SceneObject& o2d) {
  return Convert3DTo2D(o3d.position(), o2d);
}

}  // namespace Jorvu::WidgetUtil
