/*
 * Works out which controls and labels can be seen and where they lie in the window. Points go from
 * an object's own space through the camera of its layer and then FlipY, and Shows judges an object
 * by the middle of its rectangle in those window pixels. VisibleControls and VisibleLabels filter
 * the active scene through Shows; being covered by another panel does not count as hidden.
 */
#include "playtest/screen_view.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/loop/application.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/ui/controls.h"

namespace playtest {

using namespace engine;

namespace {

Rect WindowRectOf(const SceneObject& object, const Rect& local) {
  // The flip can turn the smaller local y into the larger window y, so Between has to accept its
  // corners in either order.
  return Rect::Between(WindowPointOf(object, local.min()), WindowPointOf(object, local.max()));
}

// Whether the middle of a rectangle of the object's own space can be seen.
bool Shows(const SceneObject& object, const Rect& local) {
  const Rect area = WindowRectOf(object, local);
  // An object without a camera has both corners at the same point, so its area is empty and it
  // counts as unseen.
  if (area.empty() || !Rect::Between({}, Screen::size()).Contains(area.center())) return false;
  // The walk starts at the object itself, so its own alpha and clipping count as well as those of
  // its parents.
  for (const SceneObject* above = &object; above; above = above->parent()) {
    const auto* rect = above->Get<WidgetRect>();
    if (rect && rect->alpha() <= 0) return false;
    const auto* panel = above->Get<Panel>();
    if (panel && panel->clips() &&
        !WindowRectOf(*above, panel->localRect()).Contains(area.center())) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Its own inverse: in a window 960 high, 100 becomes 860 and 860 becomes 100 again.
Vec2 FlipY(Vec2 point) { return {point.x, Screen::size().y - point.y}; }

Vec2 WindowPointOf(const SceneObject& object, Vec2 local) {
  const Camera* camera = Camera::ForLayer(object.layer);
  return camera ? FlipY(camera->WorldToScreen(object.ToWorld({local, 0}))) : Vec2();
}

Vec2 TapPointOf(const SceneObject& object) {
  const auto* area = object.Get<BoxCollider>();
  return WindowPointOf(object, area ? area->center : Vec3());
}

std::vector<VisibleControl> VisibleControls() {
  std::vector<VisibleControl> controls;
  for (SceneObject* object : Scenes::ActiveObjects()) {
    const auto* area = object->Get<BoxCollider>();
    if (!area || !(object->Get<Button>() || object->Get<Toggle>())) continue;
    if (!area->enabled() || !Shows(*object, area->face())) continue;
    const auto* panel = object->GetInParents<Panel>();
    controls.push_back({object, TapPointOf(*object), panel ? panel->depth : 0});
  }
  const auto order = [](const VisibleControl& control) {
    // The negated depth puts the highest panel first. Rounding y keeps a row together: controls at
    // 99.8 and 100.2 both count as 100 and are then ordered by x. The numbers in names such as
    // name#2 follow this order.
    return std::tuple(-control.panelDepth, std::round(control.point.y), control.point.x);
  };
  std::stable_sort(controls.begin(), controls.end(),
                   [&](const auto& a, const auto& b) { return order(a) < order(b); });
  return controls;
}

std::vector<Label*> VisibleLabels() {
  std::vector<Label*> labels = Scenes::FindAll<Label>();
  std::erase_if(labels, [](const Label* label) {
    return !label->enabled() || label->text().empty() ||
           !Shows(label->object(), label->localRect());
  });
  return labels;
}

}  // namespace playtest
