#include <algorithm>
#include <climits>
#include <utility>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/ui/widget.h"

namespace engine {
namespace {

// A tap area lies at the depth of its widget, or without one at that of its foremost descendant.
// A panel's own lies behind all that the panel holds.
int TapDepth(SceneObject& object) {
  if (object.Get<Panel>()) return INT_MIN;
  if (const auto* widget = object.Get<Widget>()) return widget->depth;
  int depth = 0;
  for (const Widget* widget : object.GetAllInChildren<Widget>())
    depth = std::max(depth, widget->depth);
  return depth;
}

// Finds what one camera has in front at a point, in the order that it draws in.
class Probe {
 public:
  Probe(const Camera& camera, Vec2 point) : camera(camera), point(point) {
    for (SceneObject* root : Scenes::roots()) Visit(*root, 0);
  }

  SceneObject* hit = nullptr;

 private:
  bool Covers(const SceneObject& object, const Rect& local) const {
    const auto project = [&](Vec2 corner) {
      return Vec2(camera.WorldToScreen(object.ToWorld({corner, 0})));
    };
    const Vec2 origin = project(local.min());
    const Vec2 right = project({local.max().x, local.y}) - origin;
    const Vec2 up = project({local.x, local.max().y}) - origin;
    const auto cross = [](Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; };
    const float area = cross(right, up);
    return area != 0 && Rect{0, 0, 1, 1}.Contains(
                            Vec2(cross(point - origin, up), cross(right, point - origin)) / area);
  }

  void Visit(SceneObject& object, int panelDepth) {
    if (!object.activeInHierarchy()) return;
    if (const auto* panel = object.Get<Panel>()) {
      if (panel->clips() && !Covers(object, panel->localRect())) return;
      panelDepth = panel->depth;
    }
    const auto* box = object.Get<BoxCollider>();
    if (box && box->enabled() && camera.Sees(object.layer) && Covers(object, box->face())) {
      const std::pair order(panelDepth, TapDepth(object));
      if (order >= hitOrder) {
        hit = &object;
        hitOrder = order;
      }
    }
    for (SceneObject* child : object.children()) Visit(*child, panelDepth);
  }

  const Camera& camera;
  Vec2 point;
  std::pair<int, int> hitOrder{INT_MIN, INT_MIN};
};

}  // namespace

SceneObject* Input::HitTest(Vec2 point) {
  const std::vector<Camera*> cameras = Camera::All();
  for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera) {
    if (!(*camera)->pixelRect().Contains(point)) continue;
    if (SceneObject* hit = Probe(**camera, point).hit) return hit;
  }
  return nullptr;
}

}  // namespace engine
