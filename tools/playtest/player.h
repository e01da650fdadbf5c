#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/loop/engine.h"

namespace playtest {

// A player's hands on a running engine, at 60 frames a second of virtual time. Everything goes
// through the real input path. Points are window pixels from the top left. What cannot be done
// throws std::runtime_error.
class Player {
 public:
  static constexpr double kFrame = 1.0 / 60;

  explicit Player(engine::Engine& engine) : engine(engine) {}

  void Step(int frames = 1);
  void Wait(double seconds);
  // Presses for one frame and releases in the next.
  void Tap(engine::Vec2 point);
  // "name" is the topmost visible control of that name, and "name#2" the third.
  void Tap(const std::string& control);
  void Drag(engine::Vec2 from, engine::Vec2 to);
  void Back();
  void Suspend();
  void Resume();
  void ShowConsole();
  void SaveScreenshot(const std::string& path);

  // Carries out one line of a playtest script.
  void Do(const std::string& command);

 private:
  engine::Engine& engine;
};

}  // namespace playtest
