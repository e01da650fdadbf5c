#pragma once

#include <string>

#include "engine/tween/tweener.h"

namespace engine {
class Label;
class ProgressBar;
}  // namespace engine

namespace Jorvu {

// Counts a whole number on a label. It rounds up, so a countdown shows 0 only when it has ended.
class TweenLabelCounter : public engine::Tweener {
 public:
  // Without a duration the end is shown at once, and onFinished does not run.
  static TweenLabelCounter& Begin(engine::SceneObject& object, float duration, int from, int to);
  // From the number that it shows now.
  static TweenLabelCounter& Begin(engine::SceneObject& object, float duration, int to);

  int currentCount() const { return count; }
  // How far the count has come, 0 to 1.
  float value() const { return factor(); }
  // Without a tween it only takes note of the number: the label keeps its text.
  void SetValue(int number, bool withTween);
  void SetValue(int start, int number, bool withTween);
  // Jumps ahead by that much of its running time.
  void IncrCount(float seconds);

  int from = 0;
  int to = 0;
  // By default the label on the same object.
  engine::Ref<engine::Label> uiLabel;
  // Empty for plain digits, a text key such as "@coins", or a composite format such as "{0:N0}".
  std::string format;
  // Lets SetValue take its duration from the size of the change.
  bool useDynamicDuration = false;
  float stepDuration = 0.08f;
  int incrPerStep = 1;
  // A limit of 0 or less does not apply.
  float durationMin = 0.3f;
  float durationMax = 0.8f;
  engine::Event<> onChange;

 protected:
  void OnCreate() override { count = from; }
  void OnUpdate(float easedFactor, bool isFinished) override;

 private:
  float DurationTo(int number) const;
  void UpdateLabel();

  int count = 0;
};

// Moves a progress bar's value. When it is disabled or hidden, the bar jumps to the end.
class TweenProgressBar : public engine::Tweener {
 public:
  // Also starts at the factor `from`, so it takes only the rest of the duration.
  static TweenProgressBar& Begin(engine::SceneObject& object, float duration, float from, float to);
  // These three start from the bar's value.
  static TweenProgressBar& Begin(engine::SceneObject& object, float duration, float to);
  static TweenProgressBar& Begin(engine::ProgressBar& bar, float duration, float to);
  // Takes the bar's value over the speed, and from 0.1 s to maxDuration; a negative speed jumps.
  static TweenProgressBar& Begin(engine::ProgressBar& bar, float to, float speed,
                                 float maxDuration);

  float value() const;
  // Sets the factor as well as the bar.
  void SetValue(float newValue);

  float from = 0;
  float to = 0;
  // By default the bar on the same object.
  engine::Ref<engine::ProgressBar> slider;

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnUpdate(float easedFactor, bool isFinished) override;

 private:
  static TweenProgressBar& Start(engine::SceneObject& object, engine::ProgressBar* bar,
                                 float duration, float to);
};

}  // namespace Jorvu
