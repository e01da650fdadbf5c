#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

class DataNode;

// One named picture of an atlas.
struct AtlasSprite {
  struct Border {
    int left = 0, top = 0, right = 0, bottom = 0;
  };

  std::string name;
  const Texture* texture = nullptr;
  PixelRect rect;
  // The edges that keep their size when the sprite is sliced.
  Border border;
};

// A baked sheet of sprites. Atlases load on first use and stay, at one address, for the run.
class Atlas {
 public:
  // Throws AssetError.
  static const Atlas& Get(std::string_view name);

  explicit Atlas(std::string name);
  // From a sheet that is already read, for pictures that come from elsewhere. Throws AssetError for
  // a sprite that is not wholly on the texture.
  Atlas(std::string name, Texture texture, const DataNode& sheet);
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;

  const std::string& name() const { return atlasName; }
  const AtlasSprite* Find(std::string_view spriteName) const;
  // Sorted by name.
  std::vector<std::string> NamesStartingWith(std::string_view prefix) const;

 private:
  std::string atlasName;
  Texture texture;
  std::map<std::string, AtlasSprite, std::less<>> sprites;
};

}  // namespace engine
