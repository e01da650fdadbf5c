#pragma once

#include <array>
#include <vector>

#include "engine/scene/scene_object.h"

namespace engine {
class Button;
class Camera;
class ScrollView;
class Tweener;
class WidgetRect;
}  // namespace engine

// Searches under a panel, and moves between the world camera (the main one) and the UI's. A
// conversion throws when a camera that it needs is missing.
namespace Jorvu::WidgetUtil {

// The camera that shows the object's layer. The cache keeps the first answer, whatever the object,
// for as long as that camera lives.
engine::Camera* GetCamera2D(const engine::SceneObject& object, bool useCache = true);

// On the root, even if it is off, and on its active descendants. The tweener that ends last comes
// first.
std::vector<engine::Tweener*> GetTweeners(engine::SceneObject& root);
std::vector<engine::WidgetRect*> GetUIRects(engine::SceneObject& root);

// Jumps so that the point lies in the middle of the view, as far as the content's ends allow.
void CenterOn(engine::ScrollView& view, engine::Vec3 worldPoint);
void CenterOn(engine::ScrollView& view, const engine::SceneObject& target);

// Shows the first for off and the second for on.
void ToggleButton(const std::array<engine::Ref<engine::SceneObject>, 2>& objects, bool isOn);
void ToggleButton(const std::array<engine::Ref<engine::Button>, 2>& buttons, bool isOn);

// The point of the UI's world that lies over an object of the 3D world.
engine::Vec3 GetPosition(const engine::SceneObject& ui, const engine::SceneObject& target);
// These place the object on whole local units, at z 0.
void SetPosition(engine::SceneObject& ui, const engine::SceneObject& target);
void SetPosition(engine::SceneObject& ui, engine::Vec3 viewportPoint);
void SetPosition(engine::SceneObject& ui, engine::Vec3 viewportPoint, const engine::Camera& cam2D);

// The point of the 3D world under a UI object, as deep as o3d.
engine::Vec3 Convert2DTo3D(const engine::SceneObject& o2d, const engine::SceneObject& o3d);
// The answer's z is 0.
engine::Vec3 Convert3DTo2D(engine::Vec3 worldPoint, const engine::SceneObject& o2d);
engine::Vec3 Convert3DTo2D(const engine::SceneObject& o3d, const engine::SceneObject& o2d);

}  // namespace Jorvu::WidgetUtil
