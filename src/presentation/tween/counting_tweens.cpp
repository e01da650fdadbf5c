/*
 * Drives two displays from a tween's eased factor: a whole number on a label and the value of a
 * progress bar. The static Begin functions set the two ends on the object's tweener, and OnUpdate
 * then works out the value between them. Both find their label or bar on the same object if none
 * was given.
 */
#include "presentation/tween/counting_tweens.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/base/format.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "storage/language/localization2.h"

namespace Jorvu {

using engine::ProgressBar;
using engine::SceneObject;

TweenLabelCounter& TweenLabelCounter::Begin(SceneObject& object, float duration, int from, int to) {
  auto& counter = Tweener::Begin<TweenLabelCounter>(object, duration);
  counter.from = counter.count = from;
  counter.to = to;
  if (duration <= 0) counter.SkipToEnd();
  return counter;
}

TweenLabelCounter& TweenLabelCounter::Begin(SceneObject& object, float duration, int to) {
  // A counter that is added here has a count of 0, so it starts from 0.
  return Begin(object, duration, object.GetOrAdd<TweenLabelCounter>().count, to);
}

void TweenLabelCounter::SetValue(int number, bool withTween) {
  if (withTween) {
    Begin(object(), DurationTo(number), count, number);
  } else {
    // With both ends equal to the number, a later update at any factor still gives that number.
    SetFactor(1);
    from = to = count = number;
  }
}

void TweenLabelCounter::SetValue(int start, int number, bool withTween) {
  SetValue(start, false);
  SetValue(number, withTween);
}

void TweenLabelCounter::IncrCount(float seconds) {
  if (factor() < 1) SetFactor(factor() + factorPerSecond() * seconds);
}

// The step is rounded up in both directions. Counting from 10 to 0 at a factor of 0.95, the step
// of -9.5 becomes -9 and the label still shows 1.
void TweenLabelCounter::OnUpdate(float easedFactor, bool) {
  const int before = count;
  // Whole numbers are added to `from`, because a float cannot hold a large balance exactly.
  const double step = std::ceil(static_cast<float>(int64_t{to} - from) * easedFactor);
  // The exact end is taken at 1, because the difference has passed through a float. An easing may
  // overshoot, so the sum is clamped before the cast, which is undefined for a value outside int.
  count =
      easedFactor == 1 ? to : static_cast<int>(std::clamp<double>(from + step, INT_MIN, INT_MAX));
  UpdateLabel();
  if (count != before) onChange();
}

float TweenLabelCounter::DurationTo(int number) const {
  if (!useDynamicDuration) return duration;
  // With the default settings, a change of 5 takes 0.4 s, a change of 1 is raised from 0.08 s to
  // 0.3 s, and a change of 20 is cut from 1.6 s to 0.8 s. An incrPerStep below 1 counts as a
  // single step, which also avoids dividing by zero. The upper limit is applied last and wins if
  // the two cross.
  const int64_t steps = incrPerStep >= 1 ? std::abs(int64_t{number} - count) / incrPerStep : 1;
  float seconds = static_cast<float>(steps) * stepDuration;
  if (durationMin > 0) seconds = std::max(durationMin, seconds);
  if (durationMax > 0) seconds = std::min(durationMax, seconds);
  return seconds;
}

void TweenLabelCounter::UpdateLabel() {
  if (!uiLabel) uiLabel = object().Get<engine::Label>();
  if (!uiLabel) return;
  if (format.empty()) {
    uiLabel->SetText(std::to_string(count));
  } else if (format.front() == '@') {
    // The translated text receives the digits as a string, while a format given directly receives
    // the integer itself.
    uiLabel->SetText(engine::Format(Localization2::Get(format), std::to_string(count)));
  } else {
    uiLabel->SetText(engine::Format(format, count));
  }
}

TweenProgressBar& TweenProgressBar::Start(SceneObject& object, ProgressBar* bar, float duration,
                                          float to) {
  // A bar chosen by an earlier tween is preferred to the object's own.
  if (const auto* existing = object.Get<TweenProgressBar>(); existing && !bar) {
    bar = existing->slider;
  }
  if (!bar) bar = object.Get<ProgressBar>();
  // Read first: creating the tween puts the bar at the tween's own start.
  const float from = bar ? bar->value() : 0;
  auto& tween = Tweener::Begin<TweenProgressBar>(object, duration);
  tween.slider = bar;
  tween.from = from;
  tween.to = to;
  tween.Sample(0, false);
  if (duration <= 0) tween.SkipToEnd();
  return tween;
}

TweenProgressBar& TweenProgressBar::Begin(SceneObject& object, float duration, float from,
                                          float to) {
  TweenProgressBar& tween = Start(object, nullptr, duration, to);
  tween.from = from;
  // Without a duration Start has already skipped to the end, and this would pull the bar back.
  if (duration > 0) tween.SetValue(from);
  return tween;
}

TweenProgressBar& TweenProgressBar::Begin(SceneObject& object, float duration, float to) {
  return Start(object, nullptr, duration, to);
}

TweenProgressBar& TweenProgressBar::Begin(ProgressBar& bar, float duration, float to) {
  return Start(bar.object(), &bar, duration, to);
}

TweenProgressBar& TweenProgressBar::Begin(ProgressBar& bar, float to, float speed,
                                          float maxDuration) {
  // A bar at 0.5 with a speed of 0.25 needs 2 s, which a maxDuration of 1 cuts to 1 s. A speed of
  // 0 takes maxDuration instead of dividing.
  const float needed = speed == 0 ? maxDuration : bar.value() / speed;
  TweenProgressBar& tween = Begin(bar, std::max(0.1f, std::min(needed, maxDuration)), to);
  if (speed < 0) tween.SkipToEnd();
  return tween;
}

float TweenProgressBar::value() const { return slider ? slider->value() : 0; }

void TweenProgressBar::SetValue(float newValue) {
  SetFactor(newValue);
  if (slider) slider->SetValue(newValue);
}

void TweenProgressBar::OnCreate() {
  if (!slider) slider = object().Get<ProgressBar>();
  if (slider) slider->SetValue(from);
}

void TweenProgressBar::OnDisable() { SkipToEnd(); }

void TweenProgressBar::OnUpdate(float easedFactor, bool) {
  // The clamp keeps an overshooting easing from carrying the bar past either end.
  if (slider) slider->SetValue(engine::Lerp(from, to, engine::Clamp01(easedFactor)));
}

}  // namespace Jorvu
