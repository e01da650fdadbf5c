#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "baker/image.h"

namespace baker {

struct Sprite {
  Image image;
  // Left, top, right and bottom margins that keep their size when the sprite is nine-sliced.
  std::optional<std::array<int, 4>> border;
  SourceLine origin;
};

using Sprites = std::map<std::string, Sprite>;

// Sprites packed into one picture, with a clear pixel around each. Sprites that look the same
// share a place.
struct Atlas {
  Image image;
  std::map<std::string, Rect> places;
};

Atlas Pack(const Sprites& sprites);

// Writes NAME.png and NAME.json into the folder.
void WriteAtlas(const Sprites& sprites, const Path& folder, const std::string& name);

}  // namespace baker
