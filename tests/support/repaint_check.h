#pragma once

#include <optional>
#include <vector>

#include "engine/render/frame_changes.h"
#include "engine/render/texture.h"

// Keeps a picture of the screen up to date as the window does, by painting only what a trace of
// each frame finds changed, and compares it with a painting of the whole screen.
class RepaintCheck {
 public:
  // Brings the picture up to the scene as it is now. Returns the first row in which it then
  // differs from a whole painting, or nothing when every pixel is the same.
  std::optional<int> Frame();

  // The rectangles that the last frame painted.
  const std::vector<engine::PixelRect>& changed() const { return painted; }

  // Leaves out the last rectangle of each frame that found a change, as a window that forgot one
  // would: the comparison must then see it.
  bool forgetsARegion = false;

 private:
  engine::FrameChanges changes;
  engine::Texture screen;
  std::vector<engine::PixelRect> painted;
};
