/*
 * Turns pointer events and value changes into what a control shows, then tells its listeners.
 * Button events go through SetState, which sets colour and sprite at once and either snaps the
 * scale or leaves it to a spring in OnFrame. Toggles and progress bars store the new value and
 * redraw before they call onChange.
 */
#include "engine/ui/controls.h"

#include <glm/geometric.hpp>

#include "engine/base/time.h"

namespace engine {

void Button::OnCreate() {
  initialized = true;
  SetState(currentState, true);
}

// Snaps the scale, so a spring cut off halfway does not leave the button at an odd size. A button
// that is not interactable keeps its state.
void Button::OnDisable() {
  hovered = false;
  if (interactable()) SetState(State::Normal, true);
}

// An unchanged value is ignored, so passing true again does not throw a hovered button back to
// Normal.
void Button::SetInteractable(bool value) {
  if (value != interactable()) SetState(value ? State::Normal : State::Disabled, false);
}

Vec2 Button::WantedScale() const {
  if (currentState == State::Pressed) return pressedScale;
  return currentState == State::Hover ? hoverScale : Vec2(1);
}

void Button::SetState(State value, bool immediate) {
  currentState = value;
  if (!tweenTarget) return;
  // A press shows at once; only the way back springs.
  springing = !immediate && value != State::Pressed;
  if (!springing) {
    tweenTarget->SetLocalScale({WantedScale(), 1});
    scaleVelocity = {};
  }
  if (auto* widget = tweenTarget->Get<Widget>()) {
    const Color color = value == State::Pressed    ? pressedColor
                        : value == State::Disabled ? disabledColor
                                                   : defaultColor;
    // Keeps the widget's present alpha, so a change of state does not undo a fade.
    widget->color = color.WithAlpha(widget->alpha());
  }
  auto* sprite = tweenTarget->Get<Sprite>();
  if (sprite && !normalSprite.empty() && !disabledSprite.empty()) {
    sprite->SetSpriteName(interactable() ? normalSprite : disabledSprite);
  }
}

void Button::OnFrame() {
  if (!springing || !tweenTarget) return;
  constexpr float kStiffness = 900, kDamping = 22, kLongestStableStep = 1.0f / 40;
  // A long frame is cut to 0.025 seconds, because a larger step could make this integration swing
  // ever wider.
  const float step = std::min(Time::unscaledDeltaTime(), kLongestStableStep);
  const Vec2 scale = tweenTarget->localScale();
  const Vec2 gap = WantedScale() - scale;
  // The velocity changes first and then moves the scale. From rest, a gap of 0.1 and a step of
  // 0.02 give a velocity of 1.8 and a move of 0.036. Swinging would stop only at a damping of 60,
  // so at 22 the scale overshoots before it settles.
  scaleVelocity += (gap * kStiffness - scaleVelocity * kDamping) * step;
  // Both must be small: the gap closes briefly at full speed, and the speed drops to zero at each
  // turning point. Once both are, the next line sets the exact scale.
  springing = glm::length(gap) > 0.002f || glm::length(scaleVelocity) > 0.05f;
  tweenTarget->SetLocalScale({springing ? scale + scaleVelocity * step : WantedScale(), 1});
}

void Button::OnHover(bool isOver) {
  hovered = isOver;
  if (interactable()) SetState(isOver ? State::Hover : State::Normal, false);
}

void Button::OnPress(bool isPressed) {
  if (!interactable()) return;
  // A release goes back to Hover if the pointer is still over the button.
  SetState(isPressed ? State::Pressed : hovered ? State::Hover : State::Normal, false);
  if (isPressed && actsOnPress) onClick();
}

void Button::OnClick() {
  // A button that acts on press has already called onClick there, so one press does not count
  // twice.
  if (interactable() && !actsOnPress) onClick();
}

// In a group a click can only switch on; a toggle goes off when another of its group comes on.
void Toggle::OnClick() { SetValue(group != 0 || !isOn); }

void Toggle::SetValue(bool value, bool notify) {
  // The value is stored before the siblings are touched, and setting the same value again ends
  // here.
  if (std::exchange(isOn, value) == value) return;
  if (isOn && group != 0 && object().parent()) {
    // Walks a copy, since a sibling's listener may change the parent's children. With notify set,
    // the siblings report off before this toggle reports on.
    for (const SceneObject* sibling : std::vector(object().parent()->children())) {
      auto* other = sibling->Get<Toggle>();
      if (other && other != this && other->group == group) other->SetValue(false, notify);
    }
  }
  ShowValue();
  if (notify) onChange(isOn);
}

void Toggle::ShowValue() {
  if (shownWhenOn) shownWhenOn->SetActive(isOn);
  if (shownWhenOff) shownWhenOff->SetActive(!isOn);
}

void ProgressBar::SetValue(float value) {
  const float before = std::exchange(amount, Clamp01(value));
  ShowValue();
  // Compares clamped values: 1.5 on a full bar redraws it but reports no change.
  if (amount != before) onChange();
}

// The fill is a start and a size as fractions of the sprite, measured from the left and the
// bottom. From 0 to 0.3, RightToLeft starts at 0.7 with a width of 0.3.
void ProgressBar::Fill(float from, float to) {
  if (!foreground) return;
  const float length = to - from;
  switch (direction) {
    case Direction::LeftToRight: foreground->fill = {from, 0, length, 1}; break;
    case Direction::RightToLeft: foreground->fill = {1 - to, 0, length, 1}; break;
    case Direction::BottomToTop: foreground->fill = {0, from, 1, length}; break;
    case Direction::TopToBottom: foreground->fill = {0, 1 - to, 1, length}; break;
  }
}

}  // namespace engine
