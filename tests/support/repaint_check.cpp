/*
 * Paints the traced changes onto a kept picture, then compares it byte by byte with a full
 * capture. The trace and the picture carry over between calls, so each result depends on the
 * frames before it.
 */
#include "support/repaint_check.h"

#include <cstring>

#include "engine/loop/application.h"
#include "engine/render/canvas.h"
#include "engine/render/scene_drawing.h"

std::optional<int> RepaintCheck::Frame() {
  const engine::ScenePicture scene;
  painted = scene.FindChanges(changes);
  if (forgetsARegion && !painted.empty()) painted.pop_back();
  // A screen of another size is painted whole, as the trace then finds.
  if (screen.width() != engine::Screen::width() || screen.height() != engine::Screen::height()) {
    screen = engine::Texture(engine::Screen::width(), engine::Screen::height());
  }
  engine::Canvas canvas(screen);
  scene.Draw(canvas, painted);

  const engine::Texture whole = engine::CaptureScreen();
  for (int y = 0; y < whole.height(); ++y) {
    // Padding between rows, if any, stays out of the comparison.
    if (std::memcmp(whole.Row(y), screen.Row(y), sizeof(uint32_t) * whole.width()) != 0) return y;
  }
  return std::nullopt;
}
