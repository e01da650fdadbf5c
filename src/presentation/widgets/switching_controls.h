#pragma once

#include <vector>

#include "engine/ui/controls.h"

// Buttons and toggles that switch whole objects on and off.
namespace Jorvu {

// A button with one look while it is disabled and another the rest of the time. Both are optional,
// and stay as the template left them until the state first changes.
class WidgetButton2 : public engine::Button {
 public:
  void SetState(State value, bool immediate) override;

  engine::Ref<engine::SceneObject> normalWidget, disabledWidget;

 protected:
  void OnDisable() override;
};

// A button with a look for each state. The normal one stands in for any that is not set.
class WidgetStateButton : public engine::Button {
 public:
  void SetState(State value, bool immediate) override;

  engine::Ref<engine::SceneObject> normalWidget, hoverWidget, pressedWidget, disabledWidget;
};

// Has each click of the button on its object flip the target on or off.
class WidgetButtonToggleTarget : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;

 protected:
  void OnFirstFrame() override;
};

// Has two lists of objects follow the toggle on its object, for as long as it is enabled.
class WidgetToggledComponents2 : public engine::Component {
 public:
  // On with the toggle, and off with it.
  std::vector<engine::Ref<engine::SceneObject>> activate, deactivate;

 protected:
  void OnCreate() override;

 private:
  void Follow(bool isOn);
};

}  // namespace Jorvu
