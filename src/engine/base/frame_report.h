#pragma once

#include <cstdint>

namespace engine {

// What the frame under way has done so far, told by the parts of the engine as they do it, so that
// a benchmark can say what a slow frame was busy with. The desktop loop begins it afresh at the
// start of every frame.
struct FrameReport {
  // Milliseconds: running the frame's step (scripts, animations, scenes and panels made), gathering
  // what the window shows, tracing it for changes, painting what changed and showing it.
  double stepMs = 0, gatherMs = 0, traceMs = 0, paintMs = 0, showMs = 0;
  // The pixels painted, and whether that was all of the window.
  int64_t paintedPixels = 0;
  bool repaintedAll = false;
  int scenesLoaded = 0;
  int objectsMade = 0;
  // Texts broken into lines, and texts turned into pictures.
  int textsLaidOut = 0, textsRasterized = 0;

  static FrameReport& Current();
  static void Begin() { Current() = {}; }
};

}  // namespace engine
