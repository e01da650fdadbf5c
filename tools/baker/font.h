#pragma once

#include <map>
#include <vector>

#include "baker/image.h"

namespace baker {

// A proportional pixel font. Every glyph is white on clear and as high as the line.
struct Font {
  int height = 0;
  int baseline = 0;
  int spacing = 0;
  std::map<char32_t, Image> glyphs;
};

// The source's language is described at the top of assets/fonts/plumage.font.
Font ParseFont(const std::vector<SourceLine>& source);

// Turns each NAME.font of `sources`/fonts into NAME.png and NAME.json in `build`/assets/fonts.
void BakeFonts(const Path& sources, const Path& build);

}  // namespace baker
