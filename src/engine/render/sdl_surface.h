#pragma once

#include <SDL.h>

#include <memory>

#include "engine/render/texture.h"

namespace engine {

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

inline SurfacePtr Own(SDL_Surface* surface) { return {surface, SDL_FreeSurface}; }

// A surface that shares the texture's pixels, for SDL to read.
inline SurfacePtr SurfaceOver(const Texture& texture) {
  return Own(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(texture.Row(0)),
                                                texture.width(), texture.height(), 32,
                                                texture.width() * 4, SDL_PIXELFORMAT_ARGB8888));
}

// A copy of the surface's pixels; empty for a null surface.
Texture ToTexture(SDL_Surface* surface);

}  // namespace engine
