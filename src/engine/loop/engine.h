#pragma once

#include "engine/base/run_config.h"

namespace engine {

// One run of the engine, from its construction to its destruction; there is one at a time. It has
// no clock or window of its own: whoever owns it (the desktop window, playtest, a test) tells it
// how much time has passed.
class Engine {
 public:
  explicit Engine(RunConfig config);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  // Quits as the player would: the quit and destruction steps run and the last writes are saved.
  ~Engine();

  // Runs one frame, without drawing it. While the application is paused only real time passes.
  void Step(double seconds);
  void SetPaused(bool paused);

 private:
  float fixedTimeOwed = 0;
};

}  // namespace engine
