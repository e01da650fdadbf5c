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

}  // namespace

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
  const int shift =
      side == RoomSide::kBefore ? std::min(firstInk - room, 0) : std::max(firstInk - 1, 0);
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
  bold.advance =
      side == RoomSide::kAfter ? std::max(thin.advance - shift, lastInk + 1 + room) : lastInk + 2;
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
  const std::string path = "fonts/" + entry["sheet"].As<std::string>();
  const Texture sheet = Texture::FromAsset(path + ".png");
  const DataNode metrics = DataNode::FromAsset(path + ".json");
  height = metrics["height"].As<int>();
  if (height <= 0) metrics["height"].Fail("must be positive");
  baseline = metrics["baseline"].As<int>();
  for (const auto& [code, node] : metrics["glyphs"].Fields()) {
    glyphs[std::stoul(code)] =
        CutGlyph(sheet, {node["x"].As<int>(), node["y"].As<int>(), node["w"].As<int>(), height},
                 node["advance"].As<int>());
  }
}

const Glyph& Font::GlyphOf(char32_t character) {
  const auto found = glyphs.find(character);
  if (found != glyphs.end()) return found->second;
  return glyphs.emplace(character, LoadFallback(character)).first->second;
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
  // Full-width punctuation is drawn at one side of a wide cell, whose clear side parts it from the
  // next character as a space would: cut to its ink, "され、どこ" would read as one word. A closing
  // mark stays close to the word that it ends, an opening one to the word that it begins.
  constexpr std::u32string_view kClosing = U"、。，．！？」』）】〕〉》〗〙〟｝］｠";
  constexpr std::u32string_view kOpening = U"「『（【〔〈《〖〘〝｛［｟";
  const RoomSide side = kClosing.find(character) != kClosing.npos   ? RoomSide::kAfter
                        : kOpening.find(character) != kOpening.npos ? RoomSide::kBefore
                                                                    : RoomSide::kNone;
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
