/*
 * Advances started tweens once a frame in the animation phase. One runner keeps them all in a
 * list, while Tween handles hold weak pointers, so a call on a freed tween finds nothing to act
 * on. The runner adds up each tween's clock and passes it to Seek, which begins, applies and
 * completes it. Parts of a sequence stay in the list too, but only their sequence advances them.
 * Ending a tween just marks it, and the runner erases marked ones after its loop.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/per_run.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/loop/application.h"
#include "engine/scene/scene_object.h"

namespace engine {

// A started tween. One that has ended is only marked, and freed between passes, so a tween can kill
// itself or destroy its receiver while it runs.
struct RunningTween {
  // Frame times do not add up exactly; without this a tween would often end a frame late.
  static constexpr double kSlack = 1e-5;

  bool isActive() const { return !ended && (!receiver || *receiver); }

  // Marks before running anything else, so a nested or repeated call finds the tween inactive and
  // does not restore twice. A destroyed receiver also counts as inactive, which keeps restore from
  // touching it. onComplete is not called here, so a kill stays silent.
  void End() {
    const bool wasActive = isActive();
    ended = true;
    for (const auto& part : parts) part->End();
    if (wasActive && restore) restore();
  }

  // The clock is the runner's sum for a lone tween, or the sequence's own time for a part. With a
  // duration of 0.5, a clock of 0.499995 already counts as done, because the slack lifts it to
  // 0.500005.
  void Seek(double clock) {
    const double time = clock - delay + kSlack;
    if (!isActive() || time < 0) return;
    if (!std::exchange(begun, true) && begin) begin();
    const bool done = time >= duration;
    // The last step passes a literal 1, whatever the curve. The division is reached only when time
    // is below duration, so a zero duration never divides.
    if (apply) apply(done ? 1 : Eased(ease, static_cast<float>((time - kSlack) / duration)));
    // Parts count from the end of this tween's own delay. They are walked by index because a
    // callback may insert another part and reallocate the vector. They move before this tween
    // ends, so the last one can complete on the same step.
    for (size_t i = 0; i < parts.size(); ++i) parts[i]->Seek(clock - delay);
    // A callback above may have killed the tween, and then onComplete must not run.
    if (!done || !isActive()) return;
    End();
    onComplete.CallOnce();
  }

  // Null for a delayed call, whose callback knows its own receiver.
  Lifeline receiver;
  std::function<void()> begin;
  std::function<void(float)> apply;
  // Only a shake has this: it puts the object back.
  std::function<void()> restore;
  Callback<> onComplete;
  // In the order they begin, so that a part starts from where an earlier one ended.
  std::vector<std::shared_ptr<RunningTween>> parts;
  double elapsed = 0;
  float delay = 0;
  float duration = 0;
  Ease ease = Ease::Unset;
  // The frame noted here adds no time. A tween started before that frame's pass is still stepped
  // at clock 0, so it begins and shows its first value at once.
  int startedInFrame = Time::frameCount();
  bool realTime = false;
  bool inSequence = false;
  bool begun = false;
  bool ended = false;
};

namespace {

class TweenRunner : public Object {
 public:
  TweenRunner() { Application::On(Phase::Animation).Add({this, &TweenRunner::Step}); }

  // A negative or NaN length becomes 0, and such a tween completes on its first step.
  std::shared_ptr<RunningTween> Start(Lifeline receiver, float seconds) {
    auto tween = tweens.emplace_back(std::make_shared<RunningTween>());
    tween->receiver = std::move(receiver);
    tween->duration = seconds > 0 ? seconds : 0;
    return tween;
  }

  // Only marks, so the list keeps its length and a callback may get here while Step is looping.
  // Parts are in the list as well and are tested one by one.
  template <class Test>
  void KillIf(Test test) {
    for (const auto& tween : tweens) {
      if (test(*tween)) tween->End();
    }
  }

 private:
  void Step() {
    // Tweens that a callback starts wait for the next frame.
    for (size_t i = 0, count = tweens.size(); i < count; ++i) {
      // The reference is to the heap object, so it survives the list growing when a callback
      // starts a tween.
      RunningTween& tween = *tweens[i];
      if (tween.inSequence) continue;
      if (tween.startedInFrame != Time::frameCount()) {
        tween.elapsed += tween.realTime ? Time::unscaledDeltaTime() : Time::deltaTime();
      }
      // When the step fails or the receiver is gone, End has to be called here, or the tween would
      // stay unmarked and never be erased. It marks the parts as well.
      if (!Guarded([&] { tween.Seek(tween.elapsed); }) || !tween.isActive()) tween.End();
    }
    std::erase_if(tweens, [](const auto& tween) { return tween->ended; });
  }

  std::vector<std::shared_ptr<RunningTween>> tweens;
};

TweenRunner& Runner() { return PerRun<TweenRunner>(); }

// Each step reads the position afresh and changes one component, so a move along x and one along y
// can run on the same object together.
Tween LocalMoveAxis(SceneObject& object, int axis, float end, float seconds) {
  const auto set = [&object, axis](float value) {
    Vec3 position = object.localPosition();
    position[axis] = value;
    object.SetLocalPosition(position);
  };
  return Tweens::To(
      object, [&object, axis] { return object.localPosition()[axis]; }, set, end, seconds);
}

// The offsets that a shake passes through, from rest to rest.
std::vector<Vec3> DrawJolts(const Tweens::Shake& shake) {
  Rng& rng = Random::cosmetic();
  // With 10 a second for 0.4 seconds this gives 4 stretches and 5 points, the first and last of
  // them zero. At least 2 stretches are needed for one jolt between the rests.
  const int count =
      std::max(2, static_cast<int>(static_cast<float>(shake.vibrato) * shake.seconds));
  std::vector<Vec3> jolts(count + 1);
  float degrees = rng.Range(0.f, 360.f);
  for (int i = 1; i < count; ++i) {
    const float fade =
        shake.fadeOut ? 1 - static_cast<float>(i - 1) / static_cast<float>(count) : 1;
    // Half a turn plus the stray: a randomness of 90 puts the next jolt 90 to 270 degrees from the
    // last. With 4 stretches and a strength of 10, fading jolts reach 10, 7.5 and 5.
    degrees += 180 + rng.Range(-shake.randomness, shake.randomness);
    jolts[i] = Vec3(std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad), 0) *
               (shake.strength * fade);
  }
  return jolts;
}

}  // namespace

// Only apply uses the ease, and a sequence has none, so its parts keep their own curves.
Tween Tween::SetEase(Ease ease) const {
  if (auto tween = running.lock()) tween->ease = ease;
  return *this;
}

// Read only for tweens that the runner advances itself. A part goes by the choice made on its
// sequence.
Tween Tween::UseRealTime() const {
  if (auto tween = running.lock()) tween->realTime = true;
  return *this;
}

Tween Tween::OnComplete(Callback<> callback) const {
  if (auto tween = running.lock()) tween->onComplete = std::move(callback);
  return *this;
}

// A part offered to a sequence that has ended is killed, or it would go on running by itself. The
// part's length is read now, so a nested sequence must be filled before it is inserted.
Tween Tween::Insert(float seconds, const Tween& part) const {
  if (!isActive()) part.Kill();
  if (!part.isActive()) return *this;
  const auto sequence = running.lock();
  const auto added = part.running.lock();
  added->inSequence = true;
  added->delay += seconds;
  // A part of 0.3 seconds inserted at 0.5 stretches the sequence to at least 0.8.
  sequence->duration = std::max(sequence->duration, added->delay + added->duration);
  auto& parts = sequence->parts;
  const auto later = [&](const auto& other) { return other->delay > added->delay; };
  // Goes in before the first part with a later start, so parts with equal starts keep the order of
  // insertion.
  parts.insert(std::find_if(parts.begin(), parts.end(), later), added);
  return *this;
}

bool Tween::isActive() const {
  const auto tween = running.lock();
  return tween && tween->isActive();
}

void Tween::Kill() const {
  if (auto tween = running.lock()) tween->End();
}

Tween Tweens::Progress(const Object& receiver, float seconds, std::function<void(float)> apply,
                       std::function<void()> begin) {
  const auto tween = Runner().Start(receiver.lifeline(), seconds);
  tween->apply = std::move(apply);
  tween->begin = std::move(begin);
  return Tween(tween);
}

Tween Tweens::LocalMoveX(SceneObject& object, float end, float seconds) {
  return LocalMoveAxis(object, 0, end, seconds);
}

Tween Tweens::LocalMoveY(SceneObject& object, float end, float seconds) {
  return LocalMoveAxis(object, 1, end, seconds);
}

// Starts with length 0, so parts must go in before the runner's next pass. By then an empty
// sequence completes, and later parts are killed.
Tween Tweens::Sequence(const Object& receiver) {
  return Tween(Runner().Start(receiver.lifeline(), 0));
}

// With a null receiver of its own, it is ended by KillAll but not matched by KillAllOf.
Tween Tweens::DelayedCall(float seconds, Callback<> callback) {
  return Tween(Runner().Start(nullptr, seconds)).UseRealTime().OnComplete(std::move(callback));
}

Tween Tweens::ShakePosition(SceneObject& object, const Shake& shake) {
  const Lifeline receiver = object.lifeline();
  // Must come before the position is read: ending the old shake puts the object back, so rest is
  // its true place and not the middle of a jolt.
  Runner().KillIf(
      [&](const RunningTween& other) { return other.restore && other.receiver == receiver; });
  const Vec3 rest = object.localPosition();
  const auto tween = Runner().Start(receiver, shake.seconds);
  // Keeps the jolts evenly spaced in time; left unset, the tween would move as OutQuad.
  tween->ease = Ease::Linear;
  tween->restore = [&object, rest] { object.SetLocalPosition(rest); };
  tween->apply = [&object, rest, jolts = DrawJolts(shake)](float t) {
    const float along = Clamp01(t) * static_cast<float>(jolts.size() - 1);
    // With 5 points, t = 0.3 gives 1.2, a fifth of the way from point 1 to point 2. At t = 1 the
    // cap keeps i at 3, so i + 1 is still the last point.
    const size_t i = std::min(static_cast<size_t>(along), jolts.size() - 2);
    object.SetLocalPosition(rest + Lerp(jolts[i], jolts[i + 1], along - static_cast<float>(i)));
  };
  return Tween(tween);
}

void Tweens::KillAllOf(const Object& receiver) {
  const Lifeline lifeline = receiver.lifeline();
  Runner().KillIf([&](const RunningTween& tween) { return tween.receiver == lifeline; });
}

void Tweens::KillAll() {
  Runner().KillIf([](const RunningTween&) { return true; });
}

}  // namespace engine
