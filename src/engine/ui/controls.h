#pragma once

#include <string>

#include "engine/input/input.h"
#include "engine/ui/sprite.h"

namespace engine {

// The base of buttons and the like: components that give the widgets around them a behaviour.
class Control : public Component {};

// Reports clicks on its object's tap area, and shows its state on a target: by a springy change of
// scale, and by the colour and sprite of the target's widget.
class Button : public Control, public PointerHandler {
 public:
  enum class State { Normal, Hover, Pressed, Disabled };

  State state() const { return currentState; }
  virtual void SetState(State value, bool immediate);
  // A button that is not interactable still covers what lies beneath it.
  bool interactable() const { return currentState != State::Disabled; }
  void SetInteractable(bool value);
  // True once the button has been created.
  bool isInitialized() const { return initialized; }

  void OnHover(bool isOver) override;
  void OnPress(bool isPressed) override;
  void OnClick() override;

  Event<> onClick;
  // Clicks as the pointer goes down instead of up, for taps against the clock.
  bool actsOnPress = false;

  // Best a child, so that the tap area keeps its size while the target is squashed.
  Ref<SceneObject> tweenTarget;
  Vec2 hoverScale{1.03f, 1.03f};
  Vec2 pressedScale{1.04f, 0.88f};
  Color defaultColor;
  Color pressedColor = Color::FromRgb(0xe0e0e0);
  Color disabledColor;
  // Used when both are set.
  std::string normalSprite, disabledSprite;

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  Vec2 WantedScale() const;

  State currentState = State::Normal;
  bool initialized = false;
  bool hovered = false;
  bool springing = false;
  Vec2 scaleVelocity;
};

// A flag that a click flips, shown by switching between two objects.
class Toggle : public Control, public PointerHandler {
 public:
  bool value() const { return isOn; }
  void SetValue(bool value, bool notify = true);

  void OnClick() override;

  Event<bool> onChange;
  Ref<SceneObject> shownWhenOn, shownWhenOff;
  // Sibling toggles that share a group other than 0 act as radio buttons.
  int group = 0;

 protected:
  void OnCreate() override { ShowValue(); }

 private:
  void ShowValue();

  bool isOn = false;
};

// Shows a value from 0 to 1 by filling a sprite.
class ProgressBar : public Control {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float value() const { return amount; }
  void SetValue(float value);

  Event<> onChange;
  Ref<Sprite> foreground;
  Ref<Widget> background;
  Direction direction = Direction::LeftToRight;

 protected:
  void OnCreate() override { ShowValue(); }
  virtual void ShowValue() { Fill(0, amount); }
  // Fills the foreground between two fractions of the way along the direction.
  void Fill(float from, float to);

 private:
  float amount = 1;
};

}  // namespace engine
