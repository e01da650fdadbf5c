/*
 * Advances timers by frame time: the base counts the delay, and steps that carry it past the delay
 * reach the kind's own counter whole, deltaTime uncut.
 */
#include "core/timing/timers.h"

namespace Jorvu {

void TimerBase::Reset() {
  delayTimer = 0;
  isOver = isPause = false;
}

bool TimerBase::Update(float deltaTime) {
  if (isOver || isPause) return false;
  delayTimer += deltaTime;
  return delayTimer > delay && UpdateAfterDelay(deltaTime);
}

float TimerBase::remain() const { return isOver || delayTimer > delay ? 0 : delay - delayTimer; }

void RepeatTimer::Reset() {
  TimerBase::Reset();
  repeatTimer = 0;
}

bool RepeatTimer::UpdateAfterDelay(float deltaTime) {
  repeatTimer += deltaTime;
  if (repeatTimer <= repeat) return false;
  // With repeat 1 and steps of 0.4, the third step answers true and the count restarts at 0, not
  // 0.2.
  repeatTimer = 0;
  return true;
}

void DurationTimer::Reset() {
  TimerBase::Reset();
  durationTimer = 0;
}

bool DurationTimer::UpdateAfterDelay(float deltaTime) {
  durationTimer += deltaTime;
  if (durationTimer > duration) Kill();
  return !isOver;
}

}  // namespace Jorvu
