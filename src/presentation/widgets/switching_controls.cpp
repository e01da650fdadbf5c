/*
 * Switches objects on and off as a button or toggle changes. The buttons override SetState, let
 * the base class act first and then show the look that fits, while the two components listen to
 * the control on their own object.
 */
#include "presentation/widgets/switching_controls.h"

#include "engine/tween/tweener.h"

namespace Jorvu {

void WidgetButton2::SetState(State value, bool immediate) {
  // Compared before the base call, which moves state() on to the new value.
  const bool changes = value != state();
  Button::SetState(value, immediate);
  if (!changes) return;
  if (normalWidget) normalWidget->SetActive(value != State::Disabled);
  if (disabledWidget) disabledWidget->SetActive(value == State::Disabled);
}

void WidgetButton2::OnDisable() {
  // Read before the base class handles the disabling, as that may change the state. The tween is
  // then put at the default colour and stopped, so that no hover or press colour lingers.
  const bool wasUnderPointer = state() == State::Hover || state() == State::Pressed;
  Button::OnDisable();
  auto* tween = wasUnderPointer && tweenTarget ? tweenTarget->Get<engine::TweenColor>() : nullptr;
  if (!tween) return;
  tween->SetValue(defaultColor);
  tween->SetEnabled(false);
}

void WidgetStateButton::SetState(State value, bool immediate) {
  Button::SetState(value, immediate);
  // In the order of State.
  engine::SceneObject* const looks[] = {normalWidget, hoverWidget, pressedWidget, disabledWidget};
  engine::SceneObject* shown = looks[static_cast<int>(value)];
  if (!shown) shown = normalWidget;
  // All go off before one goes on, so an object that serves two states still ends up shown.
  for (engine::SceneObject* look : looks) {
    if (look) look->SetActive(false);
  }
  if (shown) shown->SetActive(true);
}

void WidgetButtonToggleTarget::OnFirstFrame() {
  auto* button = object().Get<engine::Button>();
  if (!button || !target) return;
  button->onClick.Add({this, [this] {
                         if (target) target->SetActive(!target->activeSelf());
                       }});
}

void WidgetToggledComponents2::OnCreate() {
  const engine::Ref<engine::Toggle> toggle = object().Get<engine::Toggle>();
  toggle->onChange.Add({this, &WidgetToggledComponents2::Follow});
  // A toggle reports changes only, so its first value has to be asked for.
  Follow(toggle->value());
}

void WidgetToggledComponents2::Follow(bool isOn) {
  // Changes that come while this is disabled are not followed, nor caught up on when it is enabled
  // again.
  if (!enabled()) return;
  for (const auto& shown : activate) {
    if (shown) shown->SetActive(isOn);
  }
  for (const auto& hidden : deactivate) {
    if (hidden) hidden->SetActive(!isOn);
  }
}

}  // namespace Jorvu
