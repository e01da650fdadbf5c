/*
 * Vibrates when the moment chosen in trigger happens to its object. Most events go through PlayOn,
 * which compares the moment and asks canPlay; Play then applies eventDelay, and PlayNow vibrates
 * once or starts the chain of Pulse calls. The delay and the repeats share one delayCall, so a new
 * start replaces what was pending.
 */
#include "services/vibration/vibration_play_ui.h"

#include <limits>

#include "engine/ui/controls.h"
#include "presentation/tween/counting_tweens.h"

namespace Jorvu {

bool VibrationPlayUI::canPlay() {
  if (!enabled()) return false;
  // Skips the checks on the object's controls, but not the enabled check above.
  if (passCheckEnabled) return true;
  if (isTouchAction()) {
    const auto* button = object().Get<engine::Button>();
    // An object without a button may vibrate on touch; one with a button must be interactable.
    return !button || button->interactable();
  }
  if (trigger == Trigger::OnUITweenEnd) return WatchedTweener() != nullptr;
  if (trigger == Trigger::OnChange && !checkChangedValue && !object().Get<engine::Toggle>()) {
    return object().Get<TweenLabelCounter>() != nullptr;
  }
  return true;
}

engine::Tweener* VibrationPlayUI::WatchedTweener() {
  // Searched again on each call until a tweener is found, then kept.
  if (!uiTween) uiTween = object().GetInChildren<engine::Tweener>();
  return uiTween;
}

void VibrationPlayUI::PlayOn(Trigger moment) {
  if (trigger == moment && canPlay()) Play();
}

void VibrationPlayUI::Play() {
  if (eventDelay > 0) return Schedule(eventDelay, {this, &VibrationPlayUI::PlayNow});
  PlayNow();
}

void VibrationPlayUI::PlayNow() {
  if (!repeat || repeatAmount < 0) return VibrationControl::Vibrate(target);
  // An amount of 0 repeats practically without end, until the pending call is killed; a negative
  // amount vibrates once.
  repeatCount = repeatAmount == 0 ? std::numeric_limits<int>::max() : repeatAmount;
  Pulse();
}

void VibrationPlayUI::Pulse() {
  if (repeatCount <= 0) return;
  --repeatCount;
  VibrationControl::Vibrate(target);
  // With a count of 2, two pulses play, and a third call finds 0 and ends the chain.
  Schedule(repeatDuration, {this, &VibrationPlayUI::Pulse});
}

void VibrationPlayUI::Schedule(float delay, engine::Callback<> step) {
  KillDelayCall();
  delayCall = TaskUtil::DelayCall(delay, std::move(step));
}

void VibrationPlayUI::OnEnable() {
  if (trigger == Trigger::OnEnabled) Play();
}

void VibrationPlayUI::OnDisable() {
  // Whatever is delayed would be stopped at once, so it is not begun.
  if (trigger == Trigger::OnDisabled && eventDelay <= 0) VibrationControl::Vibrate(target);
  // Also ends a running chain of repeats, since its next pulse is the pending call.
  KillDelayCall();
}

void VibrationPlayUI::OnFirstFrame() {
  PlayOn(Trigger::OnStart);
  StartRoutine(SubscribeAtEndOfFrame());
}

// The values that a screen sets while it opens are not changes worth a vibration.
engine::Routine VibrationPlayUI::SubscribeAtEndOfFrame() {
  co_yield engine::Wait::EndOfFrame();
  if (auto* toggle = object().Get<engine::Toggle>())
    toggle->onChange.Add({this, &VibrationPlayUI::OnToggleChanged});
  if (auto* counter = object().Get<TweenLabelCounter>())
    counter->onChange.Add({this, &VibrationPlayUI::OnCounterChanged});
  if (trigger == Trigger::OnUITweenEnd && WatchedTweener()) {
    uiTween->onFinished.Add({this, [this] { PlayOn(Trigger::OnUITweenEnd); }});
  }
}

void VibrationPlayUI::OnTouch(bool began, Trigger onBegin, Trigger onEnd) {
  // When the trigger is the beginning, a second beginning without an end between them is dropped.
  // The end sets isOver back, so the next beginning plays again.
  if (trigger == onBegin && std::exchange(isOver, began) == began) return;
  PlayOn(began ? onBegin : onEnd);
}

// Selection follows the pointer here, which has reported its arrival already.
void VibrationPlayUI::OnSelect(bool selected) {
  if (!selected && canPlay()) OnHover(false);
}

void VibrationPlayUI::OnToggleChanged(bool value) {
  if (!checkChangedValue || value == changedValueBool) PlayOn(Trigger::OnChange);
}

void VibrationPlayUI::OnCounterChanged() {
  const auto* counter = object().Get<TweenLabelCounter>();
  // The comparison is exact, so the counter must report precisely the chosen value.
  if (!checkChangedValue || counter->factor() == changedValueFloat) PlayOn(Trigger::OnChange);
}

}  // namespace Jorvu
