/*
 * Moves the states of each layer along in the Animation phase and poses the object layer by layer.
 * PlaybackOf makes a layer's playback on first use; Play replaces it, CrossFade gives it a next
 * position, and Advance makes that the current one when the fade is over. Every lookup of a state
 * goes through Enter, which throws for an unknown name.
 */
#include "engine/clip/animator.h"

#include <stdexcept>

#include "engine/base/time.h"
#include "engine/clip/pose.h"
#include "engine/loop/application.h"

namespace engine {

int Animator::Hash(std::string_view fullPath) {
  uint32_t hash = 2166136261u;  // FNV-1a
  // The cast to an unsigned byte keeps characters above 127 from extending their sign, so the hash
  // is the same whether or not char is signed.
  for (const char c : fullPath) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  return static_cast<int>(hash);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  // Enter comes first, so an unknown state throws before the running playback is touched. A
  // normalized time of 0.5 in a clip of 4 s starts at 2 s.
  Position position = Enter(state, layer);
  position.time = normalizedTime * position.clip->length;
  // Assigning a fresh playback also drops a fade in progress, and the pose shows at once rather
  // than at the next step.
  Show(PlaybackOf(layer) = {position});
}

void Animator::CrossFade(std::string_view state, float seconds, int layer) {
  // Show divides by the fade's seconds, so a fade without length must become a plain Play.
  if (seconds <= 0) return Play(state, layer);
  Playback& playback = PlaybackOf(layer);
  // A fade that starts during another drops the earlier target and begins from the current state.
  // If Enter throws, the playback stays as it was.
  playback = {playback.current, Enter(state, layer), 0, seconds};
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  return InfoOf(PlaybackOf(layer).current);
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
  return InfoOf(PlaybackOf(layer).next);
}

const Clip* Animator::GetCurrentClip(int layer) const {
  const auto& position = PlaybackOf(layer).current;
  return position ? position->clip : nullptr;
}

const Clip* Animator::GetNextClip(int layer) const {
  const auto& position = PlaybackOf(layer).next;
  return position ? position->clip : nullptr;
}

std::vector<const Clip*> Animator::allClips() const {
  std::vector<const Clip*> clips;
  for (const Layer& layer : layers) {
    for (const State& state : layer.states) clips.push_back(&Clips::Get(state.clip));
  }
  return clips;
}

// The playbacks outlive a disable, so the layers go on from where they stood once the component is
// enabled again.
void Animator::OnEnable() { Application::On(Phase::Animation).Add({this, &Animator::Advance}); }
void Animator::OnDisable() { Application::On(Phase::Animation).Remove({this, &Animator::Advance}); }

AnimatorStateInfo Animator::InfoOf(const std::optional<Position>& position) {
  if (!position) return {};
  const Clip& clip = *position->clip;
  // A clip without length counts as finished, at 1, which also avoids a division by zero.
  return {position->fullPathHash, clip.length, clip.length > 0 ? position->time / clip.length : 1,
          clip.wrapMode == WrapMode::Loop || clip.wrapMode == WrapMode::PingPong};
}

Animator::Position Animator::Enter(std::string_view state, int layer) const {
  const Layer& owner = layers.at(layer);
  for (const State& known : owner.states) {
    if (known.name == state)
      return {&Clips::Get(known.clip), Hash(owner.name + "." + known.name), 0};
  }
  throw std::out_of_range("The animator has no state \"" + std::string(state) + "\"");
}

Animator::Playback& Animator::PlaybackOf(int layer) const {
  // The checked access throws for an unknown layer, negative ones included, before the map gains
  // an entry for it.
  const std::vector<State>& states = layers.at(layer).states;
  Playback& playback = playbacks[layer];
  if (!playback.current && !states.empty()) playback.current = Enter(states.front().name, layer);
  return playback;
}

void Animator::Advance() {
  const float step = Time::deltaTime() * speed;
  // Asked again for each layer, because an event's handler may have switched the animator off.
  for (int layer = 0; layer < static_cast<int>(layers.size()) && isActiveAndEnabled(); ++layer) {
    Playback& playback = PlaybackOf(layer);
    if (!playback.current) continue;
    // A copy, since the end of a fade or a handler that calls Play replaces the current position.
    // The events below belong to the state that was current before the step; an incoming state
    // raises none while it fades in.
    const Position before = *playback.current;
    playback.current->time += step;
    if (playback.next) {
      playback.next->time += step;
      playback.faded += step;
      // The new state keeps the time that it ran during the fade: after a fade of 0.5 s it goes on
      // from about 0.5 s, not from 0.
      if (playback.faded >= playback.fadeSeconds) playback = {playback.next};
    }
    Show(playback);
    const Clip& clip = *before.clip;
    for (const ClipEvent& event : clip.events) {
      // From just before the start, so that an event at time 0 is passed too.
      const float from = before.time == 0 && step > 0 ? -1e-4f : before.time;
      if (PassesTime(from, before.time + step, event.time, clip.length, clip.wrapMode)) {
        onEvent(event.name);
      }
    }
  }
}

void Animator::Show(const Playback& playback) {
  const auto show = [this](const Position& position, float weight) {
    const Clip& clip = *position.clip;
    ApplyPose(clip, WrapTime(position.time, clip.length, clip.wrapMode), object(), weight);
  };
  if (playback.current) show(*playback.current, 1);
  // Blends over the pose just applied at full weight. With x at 10 in the current state and 20 in
  // the next, 0.1 s into a fade of 0.4 s gives 12.5.
  if (playback.next) show(*playback.next, Clamp01(playback.faded / playback.fadeSeconds));
}

}  // namespace engine
