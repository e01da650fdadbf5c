/*
 * Loads a picture and its JSON sheet by one name, checks that each sprite lies on the picture, and
 * answers lookups from a map sorted by sprite name. Get builds an atlas when its name is first
 * asked for and hands out that same object afterwards. Sprites point at their atlas's own texture
 * member, so they must not outlive it.
 */
#include "engine/render/atlas.h"

#include <cstdint>

#include "engine/assets/data_node.h"
#include "engine/base/per_run.h"

namespace engine {

const Atlas& Atlas::Get(std::string_view name) {
  auto& loaded = PerRun<std::map<std::string, Atlas>>();
  return loaded.try_emplace(std::string(name), std::string(name)).first->second;
}

Atlas::Atlas(std::string name)
    : Atlas(name, Texture::FromAsset("atlases/" + name + ".png"),
            DataNode::FromAsset("atlases/" + name + ".json")) {}

Atlas::Atlas(std::string name, Texture picture, const DataNode& sheet)
    : atlasName(std::move(name)), texture(std::move(picture)) {
  for (const auto& [spriteName, node] : sheet["sprites"].Fields()) {
    const PixelRect rect{node["x"].As<int>(), node["y"].As<int>(), node["w"].As<int>(),
                         node["h"].As<int>()};
    // An empty sprite too, since its corner is where drawing and slicing begin.
    const auto within = [](int from, int length, int limit) {
      // Summed in 64 bits, since x 2147483647 with width 1 would overflow an int. On a sheet 128
      // wide, x 96 with width 32 just fits.
      return from >= 0 && length >= 0 && int64_t{from} + length <= limit;
    };
    if (!within(rect.x, rect.width, texture.width()) ||
        !within(rect.y, rect.height, texture.height())) {
      node.Fail("outside the sheet");
    }
    std::vector<int> border(4);
    node.Read("border", border);
    if (border.size() != 4) node["border"].Fail("expected [left, top, right, bottom]");
    sprites[spriteName] = {
        spriteName, &texture, rect, {border[0], border[1], border[2], border[3]}};
  }
}

const AtlasSprite* Atlas::Find(std::string_view spriteName) const {
  const auto found = sprites.find(spriteName);
  return found == sprites.end() ? nullptr : &found->second;
}

std::vector<std::string> Atlas::NamesStartingWith(std::string_view prefix) const {
  std::vector<std::string> names;
  // Names that share a prefix are neighbours in the sorted map, so the walk ends at the first
  // without it.
  for (auto at = sprites.lower_bound(prefix); at != sprites.end() && at->first.starts_with(prefix);
       ++at) {
    names.push_back(at->first);
  }
  return names;
}

}  // namespace engine
