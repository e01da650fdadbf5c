/*
 * Makes the gray birds from the coloured ones, checks that the set is whole and its birds
 * distinct, and lays them out for viewing. CheckComplete belongs before the other steps that use
 * the set: CheckDistinct compares pixel by pixel and counts on equal sizes, and ContactSheet looks
 * its birds up with at(), which throws on a missing name.
 */
#include "baker/birds.h"

#include <fmt/core.h>

#include <algorithm>

namespace baker {
namespace {

constexpr int kSpecies = 17;
constexpr int kLevels = 4;
constexpr int kMinFrames = 4;
constexpr int kFrameSize = 32;
constexpr int kMinDifference = 20;

std::string FrameName(int species, int level, int frame) {
  return fmt::format("bird-{:04}_{}_f{}", species, level, frame);
}

// Cuts at the last underscore, so species and level remain: "bird-0003_2_f1" gives "bird-0003_2".
// Two levels of a species are thus different birds.
std::string_view BirdOfFrame(std::string_view frame) { return frame.substr(0, frame.rfind('_')); }

// Plain brightness would crowd most of the palette into the middle grays and merge dark plumage
// with the outline. This curve keeps the outline near black, lifts the darks clear of it, and
// spreads the bright colours, which carry most of the shading.
Color ToGray(Color color) {
  struct Point {
    int brightness, gray;
  };
  constexpr Point kCurve[] = {{0, 0},     {36, 28},   {60, 72},  {110, 118},
                              {170, 174}, {210, 220}, {255, 255}};
  // The weights add up to 1000, so the result never passes 255 and the search below stops at the
  // last point at the latest.
  const int brightness = (299 * color.r + 587 * color.g + 114 * color.b) / 1000;
  const Point* high = kCurve + 1;
  while (high->brightness < brightness) ++high;
  const Point* low = high - 1;
  // Draws a straight line between the two points around the brightness. For 85, between 60 and
  // 110, that is 72 + 25 * 46 / 50 = 95.
  const auto gray =
      static_cast<uint8_t>(low->gray + (brightness - low->brightness) * (high->gray - low->gray) /
                                           (high->brightness - low->brightness));
  return {gray, gray, gray, color.a};
}

// Stops counting once the pictures are different enough.
int Difference(const Image& a, const Image& b) {
  // The limit is tested between rows, so a result may pass it by part of a row, but a result below
  // it is exact.
  int count = 0;
  for (int y = 0; y < a.height() && count < kMinDifference; ++y) {
    for (int x = 0; x < a.width(); ++x) count += a.At(x, y) != b.At(x, y);
  }
  return count;
}

}  // namespace

Sprites GrayBirds(const Sprites& colorSprites) {
  Sprites birds;
  for (const auto& [name, sprite] : colorSprites) {
    if (!name.starts_with("bird-")) continue;
    const Image& color = sprite.image;
    // Copies the whole sprite first to keep its border and origin; CheckDistinct needs the origin
    // to point at the source line.
    birds[name] = sprite;
    birds[name].image = Generate(color.width(), color.height(),
                                 [&](int x, int y) { return ToGray(color.At(x, y)); });
  }
  return birds;
}

void CheckComplete(const Sprites& birds) {
  // Measures every sprite it is given, including frames beyond the four that each bird must have.
  for (const auto& [name, sprite] : birds) {
    if (sprite.image.width() != kFrameSize || sprite.image.height() != kFrameSize) {
      sprite.origin.Fail(fmt::format("'{0}' is not {1} by {1} pixels", name, kFrameSize));
    }
  }
  for (int species = 1; species <= kSpecies; ++species) {
    for (int level = 1; level <= kLevels; ++level) {
      for (int frame = 0; frame < kMinFrames; ++frame) {
        const std::string name = FrameName(species, level, frame);
        if (!birds.contains(name))
          throw BakeError(fmt::format("no bird source defines '{}'", name));
      }
    }
  }
}

void CheckDistinct(const Sprites& grayBirds) {
  for (auto a = grayBirds.begin(); a != grayBirds.end(); ++a) {
    const Image& image = a->second.image;
    // Mirroring one of the two is enough, as two mirrored pictures differ in as many pixels as the
    // two plain ones.
    const Image mirrored = image.Mirrored();
    // Stops before a, so each pair is compared once and no frame meets itself.
    for (auto b = grayBirds.begin(); b != a; ++b) {
      // Frames of one bird are meant to look alike.
      if (BirdOfFrame(a->first) == BirdOfFrame(b->first)) continue;
      const Image& other = b->second.image;
      const int difference = std::min(Difference(image, other), Difference(mirrored, other));
      if (difference < kMinDifference) {
        a->second.origin.Fail(
            fmt::format("in gray, '{}' and '{}' differ in {} pixels; {} are needed", a->first,
                        b->first, difference, kMinDifference));
      }
    }
  }
}

Image ContactSheet(const Sprites& colorSprites, const Sprites& grayBirds) {
  constexpr Color kMeadow{0x7f, 0xc2, 0x47, 0xff};
  constexpr int kGap = 4;
  constexpr int kCell = kFrameSize + kGap;
  constexpr int kZoom = 3;
  // Room for 17 columns and 8 rows of 36 pixels plus a closing gap: 616 by 292, or 1848 by 876
  // after the zoom.
  Image sheet(kSpecies * kCell + kGap, 2 * kLevels * kCell + kGap, kMeadow);
  for (int species = 1; species <= kSpecies; ++species) {
    for (int level = 1; level <= kLevels; ++level) {
      const std::string name = FrameName(species, level, 0);
      const int x = kGap + (species - 1) * kCell;
      const int y = kGap + (level - 1) * kCell;
      sheet.Draw(colorSprites.at(name).image, x, y);
      // The gray rows form a second block below the coloured one, each bird in the same column as
      // its coloured self.
      sheet.Draw(grayBirds.at(name).image, x, y + kLevels * kCell);
    }
  }
  return sheet.Scaled(kZoom);
}

}  // namespace baker
