#pragma once

#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "presentation/sound/sound_util.h"

namespace Jorvu {

// A component that a template gives one sound to play.
class SoundPlayBase : public engine::Component {
 public:
  virtual bool canPlay() const { return enabled(); }
  virtual void Play() { SoundUtil::Play(target); }
  virtual void Stop(float fadeOut) { SoundUtil::Stop(target, fadeOut); }

  SoundItemInfo target;

 protected:
  void PlayIf(bool triggered) {
    if (triggered) Play();
  }
};

// Plays at one step of its object's life.
class SoundPlaySingle : public SoundPlayBase {
 public:
  enum class Trigger { None, OnAwake, OnStart, OnEnabled, OnDisabled };

  Trigger trigger = Trigger::OnAwake;

 protected:
  void OnCreate() override { PlayIf(trigger == Trigger::OnAwake && canPlay()); }
  void OnFirstFrame() override { PlayIf(trigger == Trigger::OnStart && canPlay()); }
  void OnEnable() override { PlayIf(trigger == Trigger::OnEnabled); }
  void OnDisable() override { PlayIf(trigger == Trigger::OnDisabled); }
};

// Plays on a pointer event of its object, or when the toggle or counter on it changes. Add it
// before the object's button if the click may disable that button.
class SoundPlayUI : public SoundPlayBase, public engine::PointerHandler {
 public:
  enum class Trigger {
    None,
    OnClick,
    OnPointerOver,
    OnPointerOut,
    OnPress,
    OnRelease,
    OnChange,
    OnAwake,
    OnStart,
    OnEnabled,
    OnDisabled,
  };

  bool canPlay() const override;

  void OnHover(bool over) override;
  void OnPress(bool isPressed) override;
  void OnClick() override { PlayOn(Trigger::OnClick); }
  void OnSelect(bool isSelected) override;

  Trigger trigger = Trigger::OnClick;
  // Plays even while the button is not interactable.
  bool passCheckEnabled = false;
  // Between a change and its sound.
  float eventDelay = 0.05f;
  // Plays only for the change to this toggle value, or at this factor of the counter.
  bool checkChangedValue = false;
  bool changedValueBool = true;
  float changedValueFloat = 1;

 protected:
  void OnCreate() override { PlayOn(Trigger::OnAwake); }
  void OnFirstFrame() override;
  void OnEnable() override { PlayIf(trigger == Trigger::OnEnabled); }
  void OnDisable() override { PlayIf(trigger == Trigger::OnDisabled); }

 private:
  void PlayOn(Trigger event) { PlayIf(trigger == event && canPlay()); }
  engine::Routine ListenAtEndOfFrame();
  void OnChanged(bool isWantedValue);

  bool isOver = false;
};

// Turns a category down while it is enabled. A category that the player has muted stays muted.
class SoundVolumeChanger : public engine::Component {
 public:
  SoundItemInfo target;
  // Acts only while the target is playing.
  bool checkItemId = false;
  float volume = 0.3f;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float volumeOrigin = 0;
};

}  // namespace Jorvu
