/*
 * Keeps a run's frame times in one per-run record and derives the wall clock from it when the run
 * asks for a virtual one. The loop feeds it: AdvanceRealtime adds raw seconds, and BeginFrame
 * turns a frame's seconds into both deltas and adds these to both totals. Since UtcNow may be
 * called from any thread and reads realtime, that field alone is atomic; the others are plain and
 * belong to the loop's thread.
 */
#include "engine/base/time.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "engine/base/per_run.h"
#include "engine/base/run_config.h"

namespace engine {
namespace {

struct TimeState {
  float delta = 0;
  float unscaledDelta = 0;
  float scale = 1;
  double time = 0;
  double unscaledTime = 0;
  std::atomic<double> realtime = 0;
  int frameCount = 0;
};

TimeState& State() { return PerRun<TimeState>(); }

}  // namespace

float Time::deltaTime() { return State().delta; }
float Time::unscaledDeltaTime() { return State().unscaledDelta; }
double Time::time() { return State().time; }
double Time::unscaledTime() { return State().unscaledTime; }
double Time::realtimeSinceStartup() { return State().realtime; }
int Time::frameCount() { return State().frameCount; }
float Time::timeScale() { return State().scale; }
// A negative scale becomes 0, which freezes game time instead of turning it back.
void Time::SetTimeScale(float scale) { State().scale = std::max(0.0f, scale); }

void Time::AdvanceRealtime(double seconds) { State().realtime += seconds; }

void Time::BeginFrame(double seconds) {
  TimeState& state = State();
  state.unscaledDelta = std::clamp(static_cast<float>(seconds), 0.0f, kMaxStep);
  // The clamp comes before the scale: a stall of 0.5 s at scale 2 adds 0.1 s of unscaled time and
  // 0.2 s of game time.
  state.delta = state.unscaledDelta * state.scale;
  state.unscaledTime += state.unscaledDelta;
  state.time += state.delta;
  ++state.frameCount;
}

double Clock::UtcNow() {
  if (const auto start = CurrentRun().virtualClockStart) return *start + State().realtime;
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
