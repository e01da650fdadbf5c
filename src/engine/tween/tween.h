#pragma once

#include <functional>
#include <memory>

#include "engine/base/callback.h"
#include "engine/base/math.h"
#include "engine/tween/ease.h"

namespace engine {

class SceneObject;
struct RunningTween;

// Names a started tween; see Tweens below. Dropping the handle leaves the tween running, and every
// operation on one that has ended does nothing.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<RunningTween> running) : running(std::move(running)) {}

  Tween SetEase(Ease ease) const;
  // Counts unscaled time instead of game time.
  Tween UseRealTime() const;
  // Runs once, after the last step; never for a tween that was killed.
  Tween OnComplete(Callback<> callback) const;
  // Makes a tween that was just started a part of this sequence, beginning that far into it. It
  // then follows the sequence's clock and is killed with it.
  Tween Insert(float seconds, const Tween& part) const;

  bool isActive() const;
  // Stops where it is. It may be called from the tween's own callbacks.
  void Kill() const;

 private:
  std::weak_ptr<RunningTween> running;
};

// Motions started from code. Each is tied to a receiver and ends silently when that is destroyed,
// so its functions may capture the receiver; switching an object off does not stop one. Their time
// counts from the end of the frame that starts them.
namespace Tweens {

// Hands `apply` the eased progress on every step, and exactly 1 on the last. `begin` runs just
// before the first step, after any delay.
Tween Progress(const Object& receiver, float seconds, std::function<void(float)> apply,
               std::function<void()> begin = {});

// From whatever `get` answers when the tween begins to move.
template <class T, class Get, class Set>
Tween To(const Object& receiver, Get get, Set set, T end, float seconds) {
  auto start = std::make_shared<T>();
  return Progress(
      receiver, seconds, [start, end, set](float t) { set(Lerp(*start, end, t)); },
      [start, get] { *start = get(); });
}

Tween LocalMoveX(SceneObject& object, float end, float seconds);
Tween LocalMoveY(SceneObject& object, float end, float seconds);

// Empty until Insert fills it; it completes with its last part.
Tween Sequence(const Object& receiver);

// On unscaled time. Its receiver is the callback's.
Tween DelayedCall(float seconds, Callback<> callback);

struct Shake {
  float seconds = 0.4f;
  // The reach of a jolt, in local units.
  float strength = 10;
  // Jolts a second.
  int vibrato = 10;
  // How many degrees a jolt may stray from going straight back.
  float randomness = 90;
  bool fadeOut = true;
};

// However it ends, the object is left exactly where it rested. It replaces a shake in progress.
Tween ShakePosition(SceneObject& object, const Shake& shake);

void KillAllOf(const Object& receiver);
void KillAll();

}  // namespace Tweens

}  // namespace engine
