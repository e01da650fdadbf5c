#include "engine/text/font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <string_view>

#include "engine/assets/data_node.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/per_run.h"
#include "engine/render/sdl_surface.h"

namespace engine {
namespace {

// The size at which the fall-back's outlines lie exactly on pixels.
constexpr int kFallbackHeight = 16;

struct RoleTable {
  std::array<Font*, 3> fonts{};
};

Glyph CutGlyph(const Texture& sheet, const PixelRect& cell, int advance) {
  Glyph glyph{cell.width, cell.height, advance, 0, {}};
  for (int y = 0; y < cell.height; ++y) {
    for (int x = 0; x < cell.width; ++x) {
      const bool inSheet = cell.x + x < sheet.width() && cell.y + y < sheet.height();
      glyph.ink.push_back(inSheet && sheet.GetPixel(cell.x + x, cell.y + y).a >= 128);
    }
  }
  return glyph;
}

// The first row of the glyph's ink and the row after its last, added: twice its middle.
int TwiceTheInksMiddle(const Glyph& glyph) {
  int first = glyph.height, last = -1;
  for (int y = 0; y < glyph.height; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      if (!glyph.ink[static_cast<size_t>(y) * glyph.width + x]) continue;
      first = std::min(first, y);
      last = std::max(last, y);
    }
  }
  return last < 0 ? 0 : first + last + 1;
}

// Raises a mark that stands on the baseline to the middle of the line: that of the fall-back's
// cell, where the ideographs have theirs, or that of our capitals.
void Centre(Glyph& mark, int twiceTheMiddle) {
  if (const int ink = TwiceTheInksMiddle(mark)) mark.top -= (ink - twiceTheMiddle) / 2;
}

}  // namespace

void Glyph::FindInk() {
  inkStart = width;
  inkEnd = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!ink[static_cast<size_t>(y) * width + x]) continue;
      inkStart = std::min(inkStart, x);
      inkEnd = std::max(inkEnd, x + 1);
    }
  }
  if (inkEnd == 0) inkStart = 0;
}

float Apart(const Glyph* previous, const Glyph& next) {
  if (!previous || previous->height == next.height || previous->inkEnd == 0 || next.inkEnd == 0) {
    return 0;
  }
  const auto inLines = [](int columns, const Glyph& glyph) {
    return static_cast<float>(columns) / static_cast<float>(glyph.height);
  };
  const float clear =
      inLines(previous->advance - previous->inkEnd, *previous) + inLines(next.inkStart, next);
  return std::max(0.0f, 2.0f / static_cast<float>(std::max(previous->height, next.height)) - clear);
}

Glyph Embolden(const Glyph& thin, RoomSide side) {
  const auto inkAt = [&](int x, int y) {
    return x >= 0 && x < thin.width && thin.ink[static_cast<size_t>(y) * thin.width + x] != 0;
  };
  int firstInk = thin.width;
  for (int y = 0; y < thin.height; ++y) {
    for (int x = 0; x < firstInk; ++x) {
      if (inkAt(x, y)) firstInk = x;
    }
  }
  if (firstInk == thin.width) return thin;
  // A quarter of a line: the least room that parts a punctuation mark from its neighbour.
  const int room = std::max(thin.height / 4, 1);
  const bool before = side == RoomSide::kBefore || side == RoomSide::kBoth;
  const bool after = side == RoomSide::kAfter || side == RoomSide::kBoth;
  const int shift = before ? std::min(firstInk - room, 0) : std::max(firstInk - 1, 0);
  Glyph bold{thin.width + 1 - shift, thin.height, 0, thin.top, {}};
  int lastInk = -1;
  for (int y = 0; y < thin.height; ++y) {
    for (int x = 0; x < bold.width; ++x) {
      const int from = x + shift;
      const bool widened = inkAt(from - 1, y) && !inkAt(from + 1, y);
      const bool ink = inkAt(from, y) || widened;
      bold.ink.push_back(ink);
      if (ink) lastInk = std::max(lastInk, x);
    }
  }
  bold.advance = after ? std::max(thin.advance - shift, lastInk + 1 + room) : lastInk + 2;
  // Like any other glyph, a mark keeps one clear column before its ink and one after it.
  if (before) bold.roomBefore = std::max(firstInk - shift - 1, 0);
  if (after) bold.roomAfter = bold.advance - lastInk - 2;
  return bold;
}

namespace {

std::shared_ptr<TTF_Font> OpenFontFile(const std::string& path) {
  if (TTF_Init() != 0) return nullptr;
  TTF_Font* font = TTF_OpenFont(path.c_str(), kFallbackHeight);
  if (!font) {
    TTF_Quit();
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_NONE);
  return {font, [](TTF_Font* open) {
            TTF_CloseFont(open);
            TTF_Quit();
          }};
}

}  // namespace

Font& Font::Get(std::string_view name) {
  auto& loaded = PerRun<std::map<std::string, Font>>();
  return loaded.try_emplace(std::string(name), std::string(name)).first->second;
}

Font::Font(const std::string& name) {
  const DataNode entry = DataNode::FromAsset("settings/Fonts.json")[name];
  fallbackPath = entry["fallback"].As<std::string>();
  std::string centredMarks;
  entry.Read("centred", centredMarks);
  centred = DecodeUtf8(centredMarks);
  const std::string path = "fonts/" + entry["sheet"].As<std::string>();
  const Texture sheet = Texture::FromAsset(path + ".png");
  const DataNode metrics = DataNode::FromAsset(path + ".json");
  height = metrics["height"].As<int>();
  if (height <= 0) metrics["height"].Fail("must be positive");
  baseline = metrics["baseline"].As<int>();
  for (const auto& [code, node] : metrics["glyphs"].Fields()) {
    Glyph& glyph = glyphs[std::stoul(code)] =
        CutGlyph(sheet, {node["x"].As<int>(), node["y"].As<int>(), node["w"].As<int>(), height},
                 node["advance"].As<int>());
    glyph.FindInk();
  }
  const auto capital = glyphs.find('H');
  for (const char32_t mark : centred) {
    const auto found = glyphs.find(mark);
    if (found != glyphs.end() && capital != glyphs.end()) {
      Centre(found->second, TwiceTheInksMiddle(capital->second));
    }
  }
}

const Glyph& Font::GlyphOf(char32_t character) {
  const auto found = glyphs.find(character);
  if (found != glyphs.end()) return found->second;
  Glyph& glyph = glyphs.emplace(character, LoadFallback(character)).first->second;
  glyph.FindInk();
  return glyph;
}

Glyph Font::LoadFallback(char32_t character) {
  if (!fallback) fallback = OpenFontFile(fallbackPath);
  int advance = 0;
  if (!fallback || !TTF_GlyphIsProvided32(fallback.get(), character) ||
      TTF_GlyphMetrics32(fallback.get(), character, nullptr, nullptr, nullptr, nullptr, &advance)) {
    Log::Error(Format("No font has the character U+{0:X4} (tried {1}).", character, fallbackPath));
    return glyphs.at('?');
  }
  const SurfacePtr picture =
      Own(TTF_RenderGlyph32_Blended(fallback.get(), character, {255, 255, 255, 255}));
  Glyph glyph = CutGlyph(ToTexture(picture.get()), {0, 0, advance, kFallbackHeight}, advance);
  glyph.top = (baseline * kFallbackHeight + height / 2) / height - TTF_FontAscent(fallback.get());
  if (centred.find(character) != centred.npos) Centre(glyph, kFallbackHeight);
  // Full-width punctuation is drawn at one side of a wide cell, whose clear side parts it from the
  // next character as a space would: cut to its ink, "され、どこ" would read as one word. A closing
  // mark stays close to the word that it ends, an opening one to the word that it begins.
  const RoomSide side = LineEdges::RoomOf(character);
  return Embolden(glyph, side);
}

Font& Fonts::Of(FontRole role) {
  Font*& font = PerRun<RoleTable>().fonts[static_cast<size_t>(role)];
  if (!font) font = &Font::Get("pixel");
  return *font;
}

void Fonts::Replace(FontRole role, Font& font) {
  PerRun<RoleTable>().fonts[static_cast<size_t>(role)] = &font;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string characters;
  for (size_t at = 0; at < text.size();) {
    const auto lead = static_cast<uint8_t>(text[at++]);
    const int length = std::countl_one(lead);
    char32_t character = lead & (0x7f >> length);
    int read = 1;
    for (; read < length && at < text.size() && (text[at] & 0xc0) == 0x80; ++read) {
      character = character << 6 | (text[at++] & 0x3f);
    }
    characters += length == 0 || (length > 1 && length <= 4 && read == length) ? character : U'?';
  }
  return characters;
}

}  // namespace engine
