/*
 * Lets a routine wait by polling: each keepWaiting call returns true to go on waiting and false to
 * end it.
 */
#include "core/timing/wait_util.h"

#include "engine/base/math.h"
#include "engine/base/time.h"
#include "engine/clip/animator.h"

namespace Jorvu::WaitUtil {

void ExecuteForSeconds::Reset(float newDuration, Handle newHandle) {
  duration = newDuration;
  handle = std::move(newHandle);
  Reset();
}

bool ExecuteForSeconds::keepWaiting() {
  const bool unfinished = elapsed < duration;
  // Elapsed grows only after the report, so the first call gives 0. A duration of zero or less
  // gives 1 at once, without a division.
  handle(unfinished ? engine::Clamp01(elapsed / duration) : 1);
  elapsed += engine::Time::deltaTime();
  return unfinished;
}

WaitForAnimator::WaitForAnimator(engine::Animator& animator, int layerNo)
    : animator(animator),
      lastStateHash(animator.GetCurrentStateInfo(layerNo).fullPathHash),
      layerNo(layerNo) {}

bool WaitForAnimator::keepWaiting() {
  if (!animator) return false;
  const engine::AnimatorStateInfo state = animator->GetCurrentStateInfo(layerNo);
  return state.fullPathHash == lastStateHash && state.normalizedTime < 1;
}

}  // namespace Jorvu::WaitUtil
