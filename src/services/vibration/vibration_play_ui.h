#pragma once

#include "core/timing/task.h"
#include "engine/input/input.h"
#include "engine/tween/tweener.h"
#include "services/vibration/vibration_control.h"

namespace Jorvu {

// Lets a template vibrate without code: on a touch, a lifecycle step, a change of value or the end
// of a tween, after a delay or in a series of pulses if wanted. Switching it off stops them.
class VibrationPlayUI : public engine::Component, public engine::PointerHandler {
 public:
  enum class Trigger {
    None = 0,
    OnClick = 1,
    OnPointerOver = 2,
    OnPointerOut = 3,
    OnPress = 4,
    OnRelease = 5,
    // Of a toggle or a TweenLabelCounter on the object.
    OnChange = 11,
    OnAwake = 21,
    OnStart = 22,
    OnEnabled = 23,
    OnDisabled = 24,
    OnUITweenEnd = 31,
  };

  VibrationStyle target = VibrationStyle::DEFAULT;
  Trigger trigger = Trigger::OnClick;
  // Plays even on a disabled button, or without the component that the trigger watches.
  bool passCheckEnabled = false;
  // Seconds of game time, as is repeatDuration.
  float eventDelay = 0;
  bool repeat = false;
  float repeatDuration = 0;
  // 0 is endless.
  int repeatAmount = 0;
  // For OnChange: plays only when the toggle's value, or the counter's factor, becomes this.
  bool checkChangedValue = false;
  bool changedValueBool = true;
  float changedValueFloat = 1;
  // For OnUITweenEnd; by default the object's first tweener.
  engine::Ref<engine::Tweener> uiTween;

  bool isTouchAction() const {
    return trigger >= Trigger::OnClick && trigger <= Trigger::OnRelease;
  }
  bool canPlay();
  // Replaces a delayed play that is pending.
  void Play();
  void KillDelayCall() { delayCall.Stop(); }

  void OnHover(bool over) override { OnTouch(over, Trigger::OnPointerOver, Trigger::OnPointerOut); }
  void OnPress(bool pressed) override { OnTouch(pressed, Trigger::OnPress, Trigger::OnRelease); }
  void OnClick() override { PlayOn(Trigger::OnClick); }
  void OnSelect(bool selected) override;

 protected:
  void OnCreate() override { PlayOn(Trigger::OnAwake); }
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnDisable() override;
  void OnDestroy() override { KillDelayCall(); }

 private:
  void PlayOn(Trigger moment);
  void PlayNow();
  void Pulse();
  void Schedule(float delay, engine::Callback<> step);
  void OnTouch(bool began, Trigger onBegin, Trigger onEnd);
  void OnToggleChanged(bool value);
  void OnCounterChanged();
  engine::Tweener* WatchedTweener();
  engine::Routine SubscribeAtEndOfFrame();

  bool isOver = false;
  Task delayCall;
  int repeatCount = 0;
};

}  // namespace Jorvu
