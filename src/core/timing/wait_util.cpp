#include "core/timing/wait_util.h"

#include "engine/base/math.h"
#include "engine/base/time.h"

namespace Jorvu::WaitUtil {

void ExecuteForSeconds::Reset(float newDuration, Handle newHandle) {
  duration = newDuration;
  handle = std::move(newHandle);
  Reset();
}

bool ExecuteForSeconds::keepWaiting() {
  const bool unfinished = elapsed < duration;
  handle(unfinished ? engine::Clamp01(elapsed / duration) : 1);
  elapsed += engine::Time::deltaTime();
  return unfinished;
}

}  // namespace Jorvu::WaitUtil
