#pragma once

#include <vector>

#include "engine/render/canvas.h"
#include "engine/render/frame_changes.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;

// Draws what every camera sees. The canvas has the screen's size.
void DrawScene(Canvas& canvas);
// Paints only these rectangles of the canvas, exactly as DrawScene would leave them.
void DrawScene(Canvas& canvas, std::vector<PixelRect> only);
// Where the picture of the screen changed since `changes` last saw it; nothing is painted. To keep
// a picture up to date, paint these rectangles of it with DrawScene.
std::vector<PixelRect> FindSceneChanges(FrameChanges& changes);
// The screen as the player would see it now; works without a display too.
Texture CaptureScreen();
// The same through these cameras only, in this order.
Texture CaptureScreen(const std::vector<Camera*>& cameras);

}  // namespace engine
