/*
 * Moves a tweener's factor each frame and hands it, eased, to the subclass through Sample. Play,
 * Restart and enabling all reset the clock, so the delay is waited again and the current frame
 * adds no time. OnFrame spends the delay, advances the factor, and handles the end according to
 * the style.
 */
#include "engine/tween/tweener.h"

#include <cmath>

#include "engine/base/time.h"
#include "engine/ui/widget.h"

namespace engine {
namespace {

// Frame times do not add up exactly; without this a tweener would often end a frame late.
constexpr float kSlack = 1e-5f;
// Keeps the rate finite for a zero or negative duration: at most 1000 a second.
constexpr float kShortestDuration = 1e-3f;

}  // namespace

float Tweener::factorPerSecond() const { return 1 / std::max(duration, kShortestDuration); }

// Leaves the factor alone, so reversing at 0.3 runs from 0.3 down to 0. The pose is shown as
// unfinished, even at an end.
void Tweener::Play(bool forwards) {
  forward = forwards;
  StartClock();
  SetEnabled(true);
  Sample(progress, false);
}

void Tweener::ResetToBeginning() {
  progress = 0;
  StartClock();
  Sample(0, false);
}

void Tweener::Sample(float atFactor, bool isFinished) {
  OnUpdate(Eased(ease, atFactor), isFinished);
}

void Tweener::SkipToEnd() {
  progress = 1;
  Sample(1, true);
  SetEnabled(false);
}

// A reused component keeps its ease, its choice of clock and its listeners; only the fields set
// here start over.
void Tweener::Restart(float seconds) {
  duration = seconds;
  delay = 0;
  style = Style::Once;
  progress = 0;
  forward = true;
  StartClock();
  SetEnabled(true);
}

void Tweener::StartClock() {
  waited = 0;
  startedInFrame = Time::frameCount();
}

void Tweener::OnFrame() {
  float seconds = realTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (startedInFrame == Time::frameCount()) seconds = 0;
  if (waited < delay) {
    waited += seconds;
    if (waited < delay) return;
    // What the frame has left after the delay goes into the motion: with a delay of 0.5, 0.49
    // waited and a frame of 0.02, 0.01 is left.
    seconds = waited - delay;
  }

  // Measured along the direction of play, so that 1 is the end ahead.
  float travelled = (forward ? progress : 1 - progress) + seconds * factorPerSecond();
  const bool finished = style == Style::Once && (travelled >= 1 - kSlack || duration <= 0);
  if (finished) {
    travelled = 1;
  } else if (travelled > 1) {
    // A loop at 1.3 goes on from 0.3. PingPong also turns round, so a forward play at 1.3 comes
    // back to a factor of 0.7.
    travelled -= std::floor(travelled);
    if (style == Style::PingPong) forward = !forward;
  }
  progress = forward ? travelled : 1 - travelled;

  const int thisPlay = startedInFrame;
  Sample(progress, finished);
  // A listener of the last step may have begun a new play.
  if (!finished || startedInFrame != thisPlay) return;
  // Disabled before the listeners run, so that one of them can start a new play and leave it
  // enabled.
  SetEnabled(false);
  onFinished();
}

float TweenAlpha::value() const { return Ref<WidgetRect>(object().Get<WidgetRect>())->alpha(); }

void TweenAlpha::SetValue(float newValue) {
  Ref<WidgetRect>(object().Get<WidgetRect>())->SetAlpha(newValue);
}

Color TweenColor::value() const { return ColoredWidget().color; }
void TweenColor::SetValue(Color newValue) { ColoredWidget().color = newValue; }

Widget& TweenColor::ColoredWidget() const {
  return *Ref<Widget>(object().GetInChildren<Widget>(SceneObject::Search::All));
}

}  // namespace engine
