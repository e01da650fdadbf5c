#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/ui/label.h"

// What a player would see on the screen. Points are window pixels from the top left.
namespace playtest {

struct VisibleControl {
  engine::SceneObject* object;
  engine::Vec2 point;
  int panelDepth;
};

// The buttons and toggles that show, covered by a dialog or not: the topmost panel's first, and
// within a panel in reading order.
std::vector<VisibleControl> VisibleControls();
// The labels that show a text.
std::vector<engine::Label*> VisibleLabels();

// Where a point of an object's own space is shown.
engine::Vec2 WindowPointOf(const engine::SceneObject& object, engine::Vec2 local);
// The middle of the object's tap area.
engine::Vec2 TapPointOf(const engine::SceneObject& object);
// A window pixel as the engine's input counts it, and back.
engine::Vec2 FlipY(engine::Vec2 point);

}  // namespace playtest
