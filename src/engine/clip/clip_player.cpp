/*
 * Plays one clip state at a time on its object. Play chooses the state, subscribes Advance to the
 * Animation phase and shows the first pose; each Advance then moves the time, applies the pose,
 * raises the events passed and last reports an end, while Stop unsubscribes and rewinds. Handlers
 * may call Play or Stop in the middle of a step, so the step compares playCount and current before
 * it goes on.
 */
#include "engine/clip/clip_player.h"

#include <algorithm>
#include <cmath>

#include "engine/base/time.h"
#include "engine/clip/pose.h"
#include "engine/loop/application.h"

namespace engine {
namespace {

// Frame times do not add up exactly; without this a clip would often end a frame late.
constexpr float kSlack = 1e-4f;

// A clip without length has nothing to repeat, so it takes the path of a clip that ends.
bool Repeats(const ClipState& state) {
  return state.length() > 0 &&
         (state.wrapMode == WrapMode::Loop || state.wrapMode == WrapMode::PingPong);
}

}  // namespace

void ClipState::ClearEvents() {
  events.clear();
  onEnd = {};
}

const std::string& ClipPlayer::defaultClipName() const {
  return defaultClip.empty() && !clips.empty() ? clips.front() : defaultClip;
}

// Runs before each lookup, so names put into `clips` later still get a state. Existing states are
// kept with their time and settings; a name without a clip throws.
void ClipPlayer::AddListedStates() {
  const auto add = [this](const std::string& name) {
    const auto named = [&](const ClipState& state) { return state.name() == name; };
    if (std::none_of(states.begin(), states.end(), named)) states.emplace_back(Clips::Get(name));
  };
  for (const std::string& name : clips) add(name);
  if (!defaultClip.empty()) add(defaultClip);
}

std::vector<std::string> ClipPlayer::clipNames() {
  AddListedStates();
  std::vector<std::string> names;
  for (const ClipState& state : states) names.push_back(state.name());
  return names;
}

ClipState* ClipPlayer::FindState(std::string_view name) {
  AddListedStates();
  for (ClipState& state : states) {
    if (state.name() == name) return &state;
  }
  return nullptr;
}

ClipState& ClipPlayer::State(std::string_view name) {
  ClipState* state = FindState(name);
  // A list never moves its elements, so `current` and references given out earlier survive the
  // insertion.
  return state ? *state : states.emplace_back(Clips::Get(name));
}

void ClipPlayer::Play(std::string_view name) {
  ClipState& state = State(name);
  // Stop rewinds, so the same clip is left alone here and goes on from its time.
  if (current != &state) Stop();
  current = &state;
  ++playCount;
  // Makes Advance skip the rest of this frame, so that the starting pose is not stepped past
  // before it is seen.
  startedInFrame = Time::frameCount();
  atStart = true;
  Application::On(Phase::Animation).Add({this, &ClipPlayer::Advance});
  for (const std::string& problem : FindPoseProblems(state.clip, object())) Log::Error(problem);
  Sample(name);
}

void ClipPlayer::Stop() {
  if (!current) return;
  std::exchange(current, nullptr)->time = 0;
  ++playCount;
  Application::On(Phase::Animation).Remove({this, &ClipPlayer::Advance});
}

void ClipPlayer::Sample(std::string_view name) {
  const ClipState& state = State(name);
  ApplyPose(state.clip, WrapTime(state.time, state.length(), state.wrapMode), object());
}

std::vector<std::string> ClipPlayer::FindProblems() const {
  std::vector<std::string> names = clips;
  if (!defaultClip.empty() && std::find(names.begin(), names.end(), defaultClip) == names.end()) {
    names.push_back(defaultClip);
  }
  std::vector<std::string> problems;
  for (const std::string& name : names) {
    // Find rather than Get, so that a missing clip becomes a line of the report instead of an
    // exception.
    if (const Clip* clip = Clips::Find(name)) {
      for (std::string& problem : FindPoseProblems(*clip, object())) problems.push_back(problem);
    } else {
      problems.push_back("There is no clip \"" + name + "\" for " + object().name);
    }
  }
  return problems;
}

void ClipPlayer::OnEnable() {
  // A clip that was asked for while the object was off keeps its turn over the default one.
  if (playOnEnable && !current) Play();
}

void ClipPlayer::Advance() {
  if (!current || !isActiveAndEnabled() || startedInFrame == Time::frameCount()) return;
  ClipState& state = *current;
  const float step = Time::deltaTime() * state.speed;
  if (step == 0) return;

  const float from = state.time;
  const float end = step > 0 ? state.length() : 0;
  state.time += step;
  bool ended = false;
  bool stops = false;
  if (Repeats(state)) {
    // Checked as a loop for a ping-pong too, so each turn at either end counts: a ping-pong of 2 s
    // running forwards ends at 2, 4 and 6.
    ended = PassesTime(from, state.time, end, state.length(), WrapMode::Loop);
  } else if (step > 0 ? state.time >= end - kSlack : state.time <= end + kSlack) {
    stops = state.wrapMode != WrapMode::ClampForever;
    // A clip that holds its last pose comes here on every later frame, and must report its end
    // only on arrival. A play that begins at the end still reports it once.
    ended = stops || atStart || from != end;
    state.time = end;
  }

  // Taken before any handler runs, since one may stop or restart the clip and so change both the
  // count and the state's time.
  const int thisPlay = playCount;
  const float to = state.time;
  const bool firstStep = std::exchange(atStart, false);
  ApplyPose(state.clip, WrapTime(to, state.length(), state.wrapMode), object());
  // The first step sets out from slightly behind, against its direction, so that an event exactly
  // at the start is passed: from -0.0001 when forwards from 0, from 2.0001 when backwards from 2.
  RaiseEvents(state, firstStep ? from - std::copysign(kSlack, step) : from, to);
  // Once a handler has played or stopped something, this end belongs to a play that is over.
  if (playCount != thisPlay || !ended) return;
  // Stops before onEnd, so that a handler can play the clip again without having that play
  // stopped.
  if (stops) Stop();
  state.onEnd();
}

void ClipPlayer::RaiseEvents(const ClipState& state, float from, float to) {
  // Counts by index and copies the event, because a handler may change or clear the list. The loop
  // also ends once another clip is current.
  for (size_t i = 0; i < state.events.size() && current == &state; ++i) {
    const ClipEvent event = state.events[i];
    if (PassesTime(from, to, event.time, state.length(), state.wrapMode)) onEvent(event.name);
  }
}

}  // namespace engine
