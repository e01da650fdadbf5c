#pragma once

#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"

namespace engine {

class Widget;

// A motion that a template puts on an object and that can be played both ways. It moves a factor
// between 0 and 1 while it is enabled, and a subclass turns the factor into a pose. A new tweener
// is enabled, so it plays forward as soon as its object is on; Tweens::KillAll does not touch it.
class Tweener : public Component {
 public:
  enum class Style { Once, Loop, PingPong };

  float duration = 1;
  // Waited each time the tweener starts to play.
  float delay = 0;
  Ease ease = Ease::Linear;
  Style style = Style::Once;
  bool realTime = true;
  // When a Once tweener reaches either end, just after it has disabled itself. It never runs inside
  // a call that starts a play, so a listener may be added after that call.
  Event<> onFinished;

  // The object's T, added if need be, restarted from factor 0. It shows no pose before its next
  // step, so the caller can still set its ends.
  template <class T>
  static T& Begin(SceneObject& object, float duration) {
    T& tweener = object.GetOrAdd<T>();
    tweener.Restart(duration);
    return tweener;
  }

  // Before easing.
  float factor() const { return progress; }
  // The pose follows at the next step.
  void SetFactor(float value) { progress = Clamp01(value); }
  float factorPerSecond() const;
  bool isForward() const { return forward; }

  // These go on from the current factor.
  void Play(bool forwards);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  // Factor 0, shown at once.
  void ResetToBeginning();
  // Shows the pose of a factor without going there.
  void Sample(float atFactor, bool isFinished);

  virtual void SetStartToCurrentValue() {}
  virtual void SetEndToCurrentValue() {}

 protected:
  // The factor is eased, and may overshoot.
  virtual void OnUpdate(float easedFactor, bool isFinished) = 0;
  // Shows the end and stops, without running onFinished.
  void SkipToEnd();

  void OnEnable() override { StartClock(); }
  void OnFirstFrame() override { Sample(progress, false); }
  void OnFrame() override;

 private:
  void Restart(float seconds);
  void StartClock();

  float progress = 0;
  float waited = 0;
  int startedInFrame = 0;
  bool forward = true;
};

// A tweener of one value between two ends.
template <class T>
class ValueTweener : public Tweener {
 public:
  T from{};
  T to{};

  virtual T value() const = 0;
  virtual void SetValue(T newValue) = 0;

  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  void SetCurrentValueToStart() { SetValue(from); }
  void SetCurrentValueToEnd() { SetValue(to); }

  // Sets the usual fields in one line of a template.
  ValueTweener& Set(T start, T end, float seconds, Ease curve = Ease::Linear,
                    Style repeat = Style::Once) {
    from = start;
    to = end;
    duration = seconds;
    ease = curve;
    style = repeat;
    return *this;
  }

 protected:
  void OnUpdate(float easedFactor, bool) override { SetValue(Lerp(from, to, easedFactor)); }
};

// The local position.
class TweenPosition : public ValueTweener<Vec3> {
 public:
  Vec3 value() const override { return object().localPosition(); }
  void SetValue(Vec3 newValue) override { object().SetLocalPosition(newValue); }
};

class TweenScale : public ValueTweener<Vec3> {
 public:
  TweenScale() { from = to = Vec3(1); }
  Vec3 value() const override { return object().localScale(); }
  void SetValue(Vec3 newValue) override { object().SetLocalScale(newValue); }
};

// Local Euler angles in degrees, so 0 to 360 is a full turn.
class TweenRotation : public ValueTweener<Vec3> {
 public:
  Vec3 value() const override { return ToEuler(object().localRotation()); }
  void SetValue(Vec3 newValue) override { object().SetLocalRotation(FromEuler(newValue)); }
};

// The alpha of the object's widget or panel.
class TweenAlpha : public ValueTweener<float> {
 public:
  TweenAlpha() { from = to = 1; }
  float value() const override;
  void SetValue(float newValue) override;
};

// The colour of the object's widget, or else of the first one below it.
class TweenColor : public ValueTweener<Color> {
 public:
  Color value() const override;
  void SetValue(Color newValue) override;

 private:
  Widget& ColoredWidget() const;
};

}  // namespace engine
