#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/render/atlas.h"
#include "engine/render/frame_changes.h"

namespace engine {

class Engine;

// The desktop window: it reports its events to the engine and shows the scene. The picture is never
// wider than 9:16; a wider window gets side bars.
class Window {
 public:
  // Throws std::runtime_error, with a line for the player, when there is no display.
  explicit Window(const std::string& title);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  void SetIcon(const AtlasSprite& icon);
  void HandleEvents(Engine& engine);
  // Sleeps until there is an event to handle, or for a fraction of a second.
  void WaitForEvent();
  // Paints and shows only what changed since the last frame; nothing while the window is
  // minimised.
  void Draw();

 private:
  void Handle(const SDL_Event& event, Engine& engine);
  void HandleWindowEvent(const SDL_WindowEvent& event, Engine& engine);
  void HandleFinger(const SDL_TouchFingerEvent& event);
  void FitPicture();
  Vec2 ToScreenPoint(Vec2 windowPixel) const;
  // Whether the whole window must be painted, because what it showed was lost or moved.
  bool MustRepaintAll(SDL_Surface* surface);

  SDL_Window* window = nullptr;
  Vec2 windowSize;
  PixelRect picture;
  // The finger behind each pointer number, or kNoFinger.
  std::vector<SDL_FingerID> fingers;
  Vec2 mouse;

  FrameChanges changes;
  // Set by the events after which the window's pixels cannot be trusted.
  bool windowDamaged = true;
  SDL_Surface* shownSurface = nullptr;
  PixelRect shownPicture;
  std::string shownLanguage;
  // The picture, where the window's pixels are not in the canvas's own format.
  Texture frame;
};

}  // namespace engine
