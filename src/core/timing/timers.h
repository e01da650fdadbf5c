#pragma once

namespace Jorvu {

// A timer that its owner advances every frame. It stays silent until its delay has been passed;
// what it answers from then on depends on its kind.
class TimerBase {
 public:
  explicit TimerBase(float delay) : delay(delay) {}
  virtual ~TimerBase() = default;

  virtual void Reset();
  bool Update(float deltaTime);

  // What is left of the delay.
  float remain() const;
  void Pause() { isPause = true; }
  void Resume() { isPause = false; }
  void Kill() { isOver = true; }

  bool isOver = false;
  bool isPause = false;

 private:
  virtual bool UpdateAfterDelay(float deltaTime) = 0;

  float delay;
  float delayTimer = 0;
};

// Answers true exactly once.
class OnceTimer : public TimerBase {
 public:
  using TimerBase::TimerBase;

 private:
  bool UpdateAfterDelay(float) override {
    Kill();
    return true;
  }
};

// Answers true on every step.
class ForeverTimer : public TimerBase {
 public:
  using TimerBase::TimerBase;

 private:
  bool UpdateAfterDelay(float) override { return true; }
};

// Answers true each time an interval has been passed. Time beyond the interval is dropped.
class RepeatTimer : public TimerBase {
 public:
  RepeatTimer(float delay, float repeat) : TimerBase(delay), repeat(repeat) {}
  void Reset() override;

 private:
  bool UpdateAfterDelay(float deltaTime) override;

  float repeat;
  float repeatTimer = 0;
};

// Answers true on every step of a stretch of time, and is over after it.
class DurationTimer : public TimerBase {
 public:
  DurationTimer(float delay, float duration) : TimerBase(delay), duration(duration) {}
  void Reset() override;

 private:
  bool UpdateAfterDelay(float deltaTime) override;

  float duration;
  float durationTimer = 0;
};

}  // namespace Jorvu
