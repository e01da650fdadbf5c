#pragma once

#include <span>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/render/frame_changes.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;

// What every camera sees now, in the order it is drawn: gathered once, and drawn as often as
// needed while nothing in the scene changes.
class ScenePicture {
 public:
  // Whether the picture is gathered by what was kept of the shape of the tree while it has not
  // changed, as a window does in every frame, or by visiting every object.
  enum class Walk { Kept, Afresh };

  ScenePicture();
  // Through these cameras only, in this order.
  ScenePicture(const std::vector<Camera*>& cameras, Walk walk);
  ~ScenePicture();

  // On a canvas of the screen's size.
  void Draw(Canvas& canvas) const;
  // Paints only these rectangles of the canvas, exactly as the other Draw would leave them.
  void Draw(Canvas& canvas, std::vector<PixelRect> only) const;
  // Where the picture changed since `changes` last saw it; nothing is painted. To keep a picture
  // up to date, Draw these rectangles of it.
  std::vector<PixelRect> FindChanges(FrameChanges& changes) const;

 private:
  struct Pass;

  // Paints, or with `tracing` only traces; when `only` is given, the canvas is limited to it.
  void Paint(Canvas& canvas, FrameChanges* tracing, std::span<const PixelRect> only) const;

  int width, height;
  bool clearsFirst;
  std::vector<Pass> passes;
  // What each step of the drawing (a clear, a thing drawn, a camera's own drawing) did, once a
  // trace has found it: painting a few rectangles passes over the steps that touch none of them
  // and those that something opaque hides.
  struct Step {
    PixelRect reach;
    std::vector<PixelRect> covers;
  };
  mutable std::vector<Step> steps;
  mutable bool tracedSteps = false;
};

// The screen as the player would see it now; works without a display too.
Texture CaptureScreen();
// The same through these cameras only, in this order.
Texture CaptureScreen(const std::vector<Camera*>& cameras);

}  // namespace engine
