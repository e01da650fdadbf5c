#pragma once

#include "engine/base/callback.h"
#include "engine/base/math.h"

namespace engine {

// The places in a frame where the engine's systems do their work.
enum class Phase {
  // First of all, and the only one that goes on while the application is paused.
  Background,
  // Before any component's step: taps, and replies from the network and the device.
  Input,
  // After each round of OnFixedStep.
  Physics,
  // After OnFrame and the routines, before OnLateFrame.
  Animation,
  // Last of all; also after an application pause or resume, and when the run ends.
  Commit,
};

// The running program, as game code sees it.
namespace Application {

// A system (usually a PerRun Object) adds its step here.
Event<>& On(Phase phase);

// Ends the run after the current frame.
void Quit();
bool isQuitting();
bool isPaused();

// What the game asks of the window that shows it.
struct DisplayWishes {
  int targetFrameRate = 60;
  bool verticalSync = false;
  bool keepScreenAwake = false;
};
DisplayWishes& display();

}  // namespace Application

// The picture's size in pixels, without the side bars of a wide window. Screen points count from
// the bottom left.
namespace Screen {

int width();
int height();
inline Vec2 size() { return {width(), height()}; }
void Resize(int newWidth, int newHeight);
Event<>& onResize();

}  // namespace Screen

}  // namespace engine
