/*
 * Moves a panel's content by drag, wheel, scroll bar or spring, and keeps the bar in step. Each of
 * these ends in MoveRelative, which shifts the object and the clip area in opposite directions.
 * The limits come from ConstrainOffset, which measures the children afresh on each call.
 * OnLateFrame turns dragging into velocity, or lets Coast spend velocity and wheel distance once
 * there is no press and no running spring. A SpringPanel needs a ScrollView on its own object.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/base/time.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

// Rates are per second: after 1 / rate seconds, about a third is left.
constexpr float kFriction = 3.5f;
constexpr float kFrictionPastTheEnd = 30;
constexpr float kRubberBandRate = 13;
constexpr float kWheelRate = 18;
constexpr float kVelocitySmoothing = 30;
// Dragged this far past the end, the content follows the finger at half its first pace.
constexpr float kRubberBandLength = 120;
constexpr float kRestingSpeed = 20;
constexpr float kRestingGap = 0.5f;
constexpr float kShortestThumb = 0.08f;

// The part of a gap that an easing motion closes in a time. The last bit goes at once.
float EaseStep(float gap, float rate, float seconds) {
  // Exponential, so the pace does not hang on the frame rate: at rate 13, a gap of 100 closes by
  // about 19.5 in 1/60 s. Decay alone would never arrive, and callers rely on the last bit going
  // whole to notice the end.
  return std::abs(gap) < kRestingGap ? gap : gap * (1 - std::exp(-rate * seconds));
}

Vec2 ScreenToLocal(const SceneObject& object, Vec2 point) {
  const Camera* camera = Camera::ForLayer(object.layer);
  return camera ? Vec2(object.ToLocal(camera->ScreenToWorld({point, 0}))) : Vec2();
}

std::optional<Rect> ExtentOfChildren(const SceneObject& parent) {
  std::optional<Rect> all;
  for (const SceneObject* child : parent.children()) {
    if (!child->activeSelf()) continue;
    const auto add = [&](const std::optional<Rect>& local) {
      if (!local) return;
      const Vec2 origin = child->localPosition(), scale = child->localScale();
      const Rect placed =
          Rect::Between(origin + local->min() * scale, origin + local->max() * scale);
      all = all ? all->Union(placed) : placed;
    };
    // The extent it reports replaces both its own widget and everything below it.
    if (const auto* content = child->Get<ScrollContent>()) {
      add(content->contentExtent());
      continue;
    }
    if (const auto* widget = child->Get<Widget>()) add(widget->localRect());
    add(ExtentOfChildren(*child));
  }
  return all;
}

}  // namespace

void ScrollBar::SetBarSize(float value) {
  thumbShare = Clamp01(value);
  ShowValue();
}

float ScrollBar::ThumbLength() const { return std::max(thumbShare, kShortestThumb); }

void ScrollBar::ShowValue() {
  // The thumb's start has only the rest of the track to move in: value 0.5 with a thumb of 0.2
  // fills 0.4 to 0.6.
  const float start = value() * (1 - ThumbLength());
  Fill(start, start + ThumbLength());
  const float alpha = thumbShare < 1 ? 1 : 0;
  if (foreground) foreground->SetAlpha(alpha);
  if (background) background->SetAlpha(alpha);
}

float ScrollBar::PointerAlongTrack() const {
  const Rect track = foreground->localRect();
  const Vec2 at =
      (ScreenToLocal(foreground->object(), Input::currentPosition()) - track.min()) / track.size();
  switch (direction) {
    case Direction::LeftToRight: return at.x;
    case Direction::RightToLeft: return 1 - at.x;
    case Direction::BottomToTop: return at.y;
    case Direction::TopToBottom: return 1 - at.y;
  }
  return 0;
}

void ScrollBar::FollowPointer() {
  // The inverse of ShowValue. A thumb as long as the track has nowhere to go, and would make the
  // divisor zero.
  if (thumbShare < 1) SetValue((PointerAlongTrack() - grip) / (1 - ThumbLength()));
}

void ScrollBar::OnPress(bool isPressed) {
  if (isPressed) {
    grip = PointerAlongTrack() - value() * (1 - ThumbLength());
    // A press beside the thumb brings its middle under the pointer; a press on it keeps the hold,
    // so that the thumb does not jump.
    if (grip < 0 || grip > ThumbLength()) grip = ThumbLength() / 2;
    FollowPointer();
  }
  onPress(isPressed);
}

void ScrollBar::OnDrag(Vec2) {
  FollowPointer();
  onDrag();
}

Panel& ScrollView::panel() const { return *Ref<Panel>(object().Get<Panel>()); }

Vec2 ScrollView::OnAxis(float amount) const {
  return canMoveVertically() ? Vec2(0, amount) : Vec2(amount, 0);
}

Rect ScrollView::contentBounds() const {
  return ExtentOfChildren(object()).value_or(panel().localRect());
}

Rect ScrollView::ClipAreaIn(const SceneObject& child) const {
  const Rect clip = panel().localRect();
  const Vec2 origin = child.localPosition();
  return Rect::Between(clip.min() - origin, clip.max() - origin);
}

Vec2 ScrollView::ConstrainOffset(Vec2 after) const {
  const Rect clip = panel().localRect(), content = contentBounds();
  // With a clip of 0 to 100 and content of -50 to 150, the shifts are 50 and -50, and 0 lies
  // between them: nothing to correct. Moved by 70 first, they are -20 and -120, and the answer is
  // -20. Content smaller than the clip swaps their order and has a single resting place, set by
  // the pivot.
  const float toLowEdge = Along(clip.min() - content.min() - after);
  const float toHighEdge = Along(clip.max() - content.max() - after);
  if (toLowEdge <= toHighEdge) return OnAxis(Lerp(toLowEdge, toHighEdge, Along(contentPivot)));
  return OnAxis(std::clamp(0.0f, toHighEdge, toLowEdge));
}

float ScrollView::Overshoot(float after) const {
  // Positive when the content has gone too far in the positive direction, so subtracting it leads
  // back.
  return restrictWithinPanel ? -Along(ConstrainOffset(OnAxis(after))) : 0;
}

float ScrollView::ScrollRange() const {
  return std::max(0.0f, Along(contentBounds().size() - panel().localRect().size()));
}

float ScrollView::ScrolledDistance() const {
  const Rect clip = panel().localRect(), content = contentBounds();
  return canMoveVertically() ? content.max().y - clip.max().y : clip.x - content.x;
}

void ScrollView::MoveRelative(Vec2 delta) {
  object().MoveTo(Vec2(object().localPosition()) + delta);
  // Cancels the object's move, so the window stays put even without a frame. With one, FitWindow
  // works the offset out anew. Listeners come last and see both in place.
  panel().clipOffset -= delta;
  FitWindow();
  onMoved();
}

void ScrollView::RestrictWithinBounds(bool instant) {
  const Vec2 offset = ConstrainOffset();
  if (offset == Vec2()) return;
  if (instant) return MoveRelative(offset);
  SpringPanel::Begin(object(), Vec2(object().localPosition()) + offset, kRubberBandRate);
}

void ScrollView::DisableSpring() {
  if (auto* spring = object().Get<SpringPanel>()) spring->SetEnabled(false);
  velocity = wheelDistance = 0;
}

void ScrollView::OnCreate() {
  // Has to exist before FitWindow, which only sizes a tap area that is already there.
  object().GetOrAdd<BoxCollider>();
  FitWindow();
  if (!scrollBar) return;
  scrollBar->onPress.Add({this, &ScrollView::FollowScrollBar});
  scrollBar->onDrag.Add({this, &ScrollView::FollowScrollBar});
}

void ScrollView::OnDisable() {
  pressed = dragging = coasting = false;
  velocity = wheelDistance = 0;
}

void ScrollView::FitWindow() {
  Panel& window = panel();
  if (frame) {
    frame->UpdateAnchors();
    window.clipSize = frame->size();
    window.clipOffset = frame->localRect().center() - Vec2(object().localPosition());
  }
  if (auto* tapArea = object().Get<BoxCollider>()) {
    tapArea->center = {window.clipOffset, 0};
    tapArea->size = {window.localRect().size(), 1};
  }
}

void ScrollView::FollowScrollBar() {
  DisableSpring();
  // Scrolling further moves content up or to the left, hence the two signs. With a range of 400, a
  // bar at 0.5 and 120 scrolled, 80 remain.
  const float further = scrollBar->value() * ScrollRange() - ScrolledDistance();
  MoveRelative(OnAxis(canMoveVertically() ? further : -further));
}

void ScrollView::OnPress(bool isPressed) {
  pressed = isPressed;
  // The press also holds off Coast until release, so caught content rests under the finger.
  if (isPressed) DisableSpring();
}

void ScrollView::OnDragStart() {
  if (IsLocked()) return;
  dragging = coasting = true;
  onDragStarted();
}

void ScrollView::OnDrag(Vec2 delta) {
  if (!dragging) return;
  // The delta is a distance but the conversion takes points, so the image of the origin is taken
  // off.
  float amount = Along(ScreenToLocal(object(), delta) - ScreenToLocal(object(), {}));
  const float overshoot = Overshoot(amount);
  if (overshoot * amount > 0) {
    // Only the part beyond the end is slowed, and only on the way out. A step of 10 that ends 4
    // past the end moves 8; one begun 120 past it moves 2.5.
    const float pastTheEnd = std::abs(overshoot) < std::abs(amount) ? overshoot : amount;
    amount -= pastTheEnd * (1 - 0.5f / (1 + std::abs(Overshoot()) / kRubberBandLength));
  }
  draggedThisFrame += amount;
  MoveRelative(OnAxis(amount));
}

void ScrollView::OnDragEnd() {
  // Velocity is left alone, as it becomes the momentum.
  draggedThisFrame = 0;
  if (std::exchange(dragging, false)) onDragFinished();
}

void ScrollView::OnScroll(float delta) {
  if (dragging || IsLocked()) return;
  // Read before DisableSpring clears it, so that quick notches add up.
  const float wanted = wheelDistance + (canMoveVertically() ? -delta : delta) * wheelStep;
  DisableSpring();
  // Cuts the way short at the end: of 160 wanted with 100 left, 100 remain.
  wheelDistance = wanted - Overshoot(wanted);
  coasting = true;
}

void ScrollView::OnLateFrame() {
  FitWindow();
  const float seconds = Time::unscaledDeltaTime();
  const auto* spring = object().Get<SpringPanel>();
  if (dragging && seconds > 0) {
    // A finger that rests gives a speed of 0, so holding still before letting go takes the throw
    // out of the velocity.
    const float speed = std::exchange(draggedThisFrame, 0) / seconds;
    velocity += EaseStep(speed - velocity, kVelocitySmoothing, seconds);
  } else if (!pressed && !(spring && spring->enabled())) {
    Coast(seconds);
  }
  if (scrollBar) {
    const float range = ScrollRange(), shown = Along(panel().localRect().size());
    // 300 in view of 1200 gives 0.25. Content that fits gives 1, which hides the bar.
    scrollBar->SetBarSize(shown / (shown + range));
    scrollBar->SetValue(range > 0 ? ScrolledDistance() / range : 0);
  }
}

void ScrollView::Coast(float seconds) {
  constexpr float kRoundingNoise = 0.01f;
  const float overshoot = Overshoot();
  const bool outside = std::abs(overshoot) > kRoundingNoise;
  velocity *= std::exp(-(outside ? kFrictionPastTheEnd : kFriction) * seconds);
  if (std::abs(velocity) < kRestingSpeed) velocity = 0;
  const float wheelMove = EaseStep(wheelDistance, kWheelRate, seconds);
  wheelDistance -= wheelMove;
  float amount = velocity * seconds + wheelMove;
  // The rubber band waits until the wheel has finished its move.
  if (outside && wheelMove == 0) amount -= EaseStep(overshoot, kRubberBandRate, seconds);

  // The amount does reach exactly 0, thanks to the resting speed and gap; otherwise
  // onStoppedMoving would never come.
  if (amount != 0) {
    MoveRelative(OnAxis(amount));
    if (coasting) onMomentumMove();
  } else if (std::exchange(coasting, false)) {
    onStoppedMoving();
  }
}

SpringPanel& SpringPanel::Begin(SceneObject& object, Vec2 target, float strength) {
  Ref<ScrollView>(object.Get<ScrollView>())->DisableSpring();
  auto& spring = object.GetOrAdd<SpringPanel>();
  spring.target = target;
  spring.strength = strength;
  // A caller sets its own callback on the returned spring, after this.
  spring.onFinished = {};
  spring.SetEnabled(true);
  return spring;
}

void SpringPanel::OnFrame() {
  const Vec2 gap = target - Vec2(object().localPosition());
  const float distance = glm::length(gap);
  const float step = EaseStep(distance, strength, Time::unscaledDeltaTime());
  if (distance > 0) object().Get<ScrollView>()->MoveRelative(gap * (step / distance));
  if (step < distance) return;
  // Disabled before the callback, so that a Begin made from inside it stays in force.
  SetEnabled(false);
  onFinished.CallOnce();
}

}  // namespace engine
