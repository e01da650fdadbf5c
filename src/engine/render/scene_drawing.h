#pragma once

#include "engine/render/canvas.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;

// Draws what every camera sees. The canvas has the screen's size.
void DrawScene(Canvas& canvas);
// The screen as the player would see it now; works without a display too.
Texture CaptureScreen();
// The same through these cameras only, in this order.
Texture CaptureScreen(const std::vector<Camera*>& cameras);

}  // namespace engine
