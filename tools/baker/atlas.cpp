/*
 * Packs named sprites into one picture and writes it beside a JSON table of their places. Pack
 * settles every place before it draws, since the picture's height is known only when the last
 * shelf is filled.
 */
#include "baker/atlas.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace baker {
namespace {

constexpr int kPadding = 1;
constexpr int kUsualWidth = 512;

}  // namespace

// Fills shelves from left to right, tallest sprites first.
Atlas Pack(const Sprites& sprites) {
  std::vector<const Sprites::value_type*> order;
  int width = kUsualWidth;
  for (const auto& entry : sprites) {
    order.push_back(&entry);
    // A sprite wider than usual widens the whole atlas, so every sprite fits on a shelf.
    width = std::max(width, entry.second.image.width() + 2 * kPadding);
  }
  // Stable, so sprites of equal height stay in name order and the same input gives the same atlas.
  std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) {
    return a->second.image.height() > b->second.image.height();
  });

  Atlas atlas;
  int x = kPadding, shelfTop = kPadding, shelfBottom = kPadding;
  for (auto next = order.begin(); next != order.end(); ++next) {
    const std::string& name = (*next)->first;
    const Image& image = (*next)->second.image;
    // Searches only the sprites before this one, which already have a place to share.
    const auto twin = std::find_if(order.begin(), next,
                                   [&](const auto* other) { return other->second.image == image; });
    if (twin != next) {
      atlas.places[name] = atlas.places.at((*twin)->first);
      continue;
    }
    // In a width of 512, a sprite 100 wide still fits at x = 411 but starts a new shelf at 412, as
    // 412 + 100 + 1 = 513.
    if (x + image.width() + kPadding > width) {
      x = kPadding;
      shelfTop = shelfBottom;
    }
    atlas.places[name] = {x, shelfTop, image.width(), image.height()};
    x += image.width() + kPadding;
    shelfBottom = std::max(shelfBottom, shelfTop + image.height() + kPadding);
  }

  atlas.image = Image(width, shelfBottom);
  for (const auto& [name, place] : atlas.places) {
    atlas.image.Draw(sprites.at(name).image, place.x, place.y);
  }
  return atlas;
}

void WriteAtlas(const Sprites& sprites, const Path& folder, const std::string& name) {
  const Atlas atlas = Pack(sprites);
  auto entries = nlohmann::json::object();
  for (const auto& [spriteName, place] : atlas.places) {
    auto& entry = entries[spriteName];
    entry = {{"x", place.x}, {"y", place.y}, {"w", place.w}, {"h", place.h}};
    if (const auto& border = sprites.at(spriteName).border) entry["border"] = *border;
  }
  atlas.image.SavePng(folder / (name + ".png"));
  WriteFile(folder / (name + ".json"), nlohmann::json{{"sprites", entries}}.dump() + "\n");
}

}  // namespace baker
