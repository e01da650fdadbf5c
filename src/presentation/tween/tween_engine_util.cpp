/*
 * Builds engine tweens from a getter, a setter and a target, and translates between eases and
 * their integer codes. Each function hands back the tween it made, so the caller can go on to
 * configure it or kill it.
 */
#include "presentation/tween/tween_engine_util.h"

#include "engine/base/per_run.h"
#include "engine/base/time.h"
#include "engine/ui/controls.h"

namespace Jorvu {

using namespace engine;

namespace {

// The receiver of tweens that belong to the run and to no object.
struct RunReceiver : Object {};

}  // namespace

// The lambdas hold the widget by reference, so they must not run after it is gone.
Tween TweenEngineExtension::ColorTo(Widget& widget, Color end, float duration) {
  return Tweens::To(
      widget, [&widget] { return widget.color; }, [&widget](Color color) { widget.color = color; },
      end, duration);
}

Tween TweenEngineExtension::FadeTo(WidgetRect& widget, float end, float duration) {
  return Tweens::To(
      widget, [&widget] { return widget.alpha(); },
      [&widget](float alpha) { widget.SetAlpha(alpha); }, end, duration);
}

Tween TweenEngineExtension::ProgressTo(ProgressBar& bar, float end, float duration) {
  return Tweens::To(
      bar, [&bar] { return bar.value(); }, [&bar](float value) { bar.SetValue(value); }, end,
      duration);
}

Tween TweenEngineExtension::RotateAroundTo(SceneObject& object, Vec3 pivot, Vec3 axis, float degree,
                                           float duration, bool checkLast) {
  // The pivot, axis and angle are copied because the lambda outlives this call. RotateAround
  // changes both position and rotation, so each step restores both before it turns. For 90
  // degrees, a progress of 0.5 therefore gives 45 degrees from the starting pose, whatever the
  // earlier steps did.
  const auto turn = [=, &object, position = object.position(),
                     rotation = object.rotation()](float progress) {
    object.SetPosition(position);
    object.SetRotation(rotation);
    object.RotateAround(pivot, axis, degree * progress);
  };
  const Tween tween = Tweens::Progress(object, duration, turn);
  if (!checkLast) return tween;
  return tween.OnComplete({&object, [&object] {
                             object.SetActive(false);
                             object.SetActive(true);
                           }});
}

Tween TweenEngineUtil::TimeScaleTo(float timeScale, float duration) {
  return Tweens::To(PerRun<RunReceiver>(), Time::timeScale, Time::SetTimeScale, timeScale, duration)
      .UseRealTime();
}

Tween TweenEngineUtil::DelayCall(float delay, Callback<> callback) {
  return Tweens::DelayedCall(delay, std::move(callback));
}

Tween TweenEngineUtil::DelayedCall(float delay, Callback<> callback) {
  return DelayCall(delay, std::move(callback));
}

int TweenEngineUtil::ConvertEaseType(Ease ease) {
  // A code is one less than the number of its ease, so code 30 stands for the ease numbered 31.
  // Linear lies outside this range and becomes 0.
  return ease >= Ease::InSine && ease <= Ease::InOutBounce ? static_cast<int>(ease) - 1 : 0;
}

Ease TweenEngineUtil::ConvertEaseType(int code) {
  // The upper bound comes from the other overload, so both directions cover the same range.
  return code >= 1 && code <= ConvertEaseType(Ease::InOutBounce) ? static_cast<Ease>(code + 1)
                                                                 : Ease::Linear;
}

}  // namespace Jorvu
