#pragma once

#include <functional>
#include <tuple>
#include <utility>

#include "engine/base/callback.h"
#include "engine/base/object.h"
#include "engine/scene/routine.h"

namespace engine {
class Animator;
}

// Ready-made waits for routines. A condition class is yielded through engine::Wait::For.
namespace Jorvu::WaitUtil {

inline const engine::Wait waitForEndOfFrame = engine::Wait::EndOfFrame();
inline const engine::Wait waitForMilliseconds50 = engine::Wait::Seconds(0.05f);
inline const engine::Wait waitForMilliseconds100 = engine::Wait::Seconds(0.1f);
inline const engine::Wait waitForMilliseconds500 = engine::Wait::Seconds(0.5f);
inline const engine::Wait waitForMilliseconds50RT = engine::Wait::RealSeconds(0.05f);
inline const engine::Wait waitForMilliseconds100RT = engine::Wait::RealSeconds(0.1f);
inline const engine::Wait waitForMilliseconds500RT = engine::Wait::RealSeconds(0.5f);

// Waits for a stretch of game time and reports its progress every frame: 0 first, exactly 1 last.
class ExecuteForSeconds : public engine::CustomWait {
 public:
  using Handle = engine::Callback<float>;

  ExecuteForSeconds(float duration, Handle handle)
      : handle(std::move(handle)), duration(duration) {}

  void Reset() { elapsed = 0; }
  void Reset(float newDuration) { Reset(newDuration, handle); }
  void Reset(Handle newHandle) { Reset(duration, std::move(newHandle)); }
  void Reset(float newDuration, Handle newHandle);

  bool keepWaiting() override;

 private:
  Handle handle;
  float elapsed = 0;
  float duration;
};

// Waits until a layer's current state has played once or is left, or the animator is destroyed.
class WaitForAnimator : public engine::CustomWait {
 public:
  WaitForAnimator(engine::Animator& animator, int layerNo);
  bool keepWaiting() override;

 private:
  engine::Ref<engine::Animator> animator;
  int lastStateHash;
  int layerNo;
};

// Waits while a test holds for the values that the getters give, asked afresh and in order.
template <class... Values>
class WaitForFunc : public engine::CustomWait {
 public:
  explicit WaitForFunc(std::function<bool(Values...)> keepWaitingFunc,
                       std::function<Values()>... getters)
      : test([=] { return std::apply(keepWaitingFunc, std::tuple<Values...>{getters()...}); }) {}

  bool keepWaiting() override { return test(); }

 private:
  std::function<bool()> test;
};

// Waits until the target is destroyed.
class WaitForNull : public engine::CustomWait {
 public:
  explicit WaitForNull(engine::Ref<engine::Object> target) : target(std::move(target)) {}
  bool keepWaiting() override { return target != nullptr; }

  engine::Ref<engine::Object> target;
};

// Waits until the target is set to a live object.
class WaitForNotNull : public WaitForNull {
 public:
  using WaitForNull::WaitForNull;
  bool keepWaiting() override { return !WaitForNull::keepWaiting(); }
};

}  // namespace Jorvu::WaitUtil
