/*
 * Plays sounds on interface events and changes a category's volume for a while. Pointer events
 * become triggers, and one that matches the chosen trigger plays if canPlay agrees. Toggle and
 * counter changes are heard only from the end of the first frame. The volume is read on enabling
 * and written back on disabling.
 */
#include "presentation/sound/sound_components.h"

#include "core/timing/task.h"
#include "engine/audio/audio.h"
#include "engine/ui/controls.h"
#include "presentation/tween/counting_tweens.h"

namespace Jorvu {

bool SoundPlayUI::canPlay() const {
  const auto* button = object().Get<engine::Button>();
  return enabled() && (!button || passCheckEnabled || button->interactable());
}

void SoundPlayUI::OnFirstFrame() {
  PlayOn(Trigger::OnStart);
  if (trigger == Trigger::OnChange) StartRoutine(ListenAtEndOfFrame());
}

// By then a panel has given its controls their first values, which must make no sound.
engine::Routine SoundPlayUI::ListenAtEndOfFrame() {
  co_yield engine::Wait::EndOfFrame();
  if (auto* toggle = object().Get<engine::Toggle>()) {
    toggle->onChange.Add({this, [this](bool value) { OnChanged(value == changedValueBool); }});
  }
  if (auto* counter = object().Get<TweenLabelCounter>()) {
    counter->onChange.Add(
        {this, [this, counter] { OnChanged(counter->factor() == changedValueFloat); }});
  }
}

void SoundPlayUI::OnChanged(bool isWantedValue) {
  // Tested when the change comes in; the delayed call then goes straight to Play.
  if (!canPlay() || trigger != Trigger::OnChange || (checkChangedValue && !isWantedValue)) return;
  if (eventDelay > 0) {
    TaskUtil::DelayCall(eventDelay, {this, &SoundPlayUI::Play});
  } else {
    Play();
  }
}

void SoundPlayUI::OnHover(bool over) {
  // The state is remembered, so a repeated report of hovering makes no second sound until the
  // pointer has left.
  if (trigger == Trigger::OnPointerOver && std::exchange(isOver, over) == over) return;
  PlayOn(over ? Trigger::OnPointerOver : Trigger::OnPointerOut);
}

void SoundPlayUI::OnPress(bool isPressed) {
  // With this trigger isOver serves as the pressed flag, which works because one trigger is chosen
  // at a time.
  if (trigger == Trigger::OnPress && std::exchange(isOver, isPressed) == isPressed) return;
  PlayOn(isPressed ? Trigger::OnPress : Trigger::OnRelease);
}

// Only a pointer selects here, and it has hovered already.
void SoundPlayUI::OnSelect(bool isSelected) {
  if (canPlay() && !isSelected) OnHover(false);
}

void SoundVolumeChanger::OnEnable() {
  if (target.categoryName.empty()) return;
  volumeOrigin = engine::Audio::CategoryVolume(target.categoryName);
  // A volume of 0 also tells OnDisable that there is nothing to put back.
  if (volumeOrigin <= 0) return;
  if (checkItemId && !(SoundUtil::IsPlayingMusic() && SoundUtil::IsPlaying(target))) return;
  // With the default volume a category at 0.8 goes to 0.3, and back to 0.8 on disabling.
  engine::Audio::SetCategoryVolume(target.categoryName, volume);
}

void SoundVolumeChanger::OnDisable() {
  if (volumeOrigin > 0) engine::Audio::SetCategoryVolume(target.categoryName, volumeOrigin);
}

}  // namespace Jorvu
