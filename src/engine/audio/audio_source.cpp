/*
 * Passes the component's item id on to the audio functions; stopping goes by id, so it also ends
 * copies started elsewhere.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"

namespace engine {

void AudioSource::Play() {
  if (!itemId.empty()) Audio::Play(itemId, volume);
}

void AudioSource::Stop() {
  if (!itemId.empty()) Audio::Stop(itemId);
}

void AudioSource::Preload() {
  if (!itemId.empty()) Audio::Preload(itemId);
}

void AudioSource::OnCreate() {
  if (playOnCreate && enabled()) Play();
}

}  // namespace engine
