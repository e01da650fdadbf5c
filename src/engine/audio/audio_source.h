#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {

// Gives a scene object a sound of its own: one effect of the audio library. Without an item it does
// nothing.
class AudioSource : public Component {
 public:
  void Play();
  void Stop();
  void Preload();

  std::string itemId;
  float volume = 1;
  bool playOnCreate = true;

 protected:
  void OnCreate() override;
};

}  // namespace engine
