/*
 * Reads fonts drawn as rows of text and bakes each into an atlas with a JSON table of its glyphs.
 * ParseFont takes the lines in order and passes each block of rows to ReadStrip, which needs the
 * height to know how many rows make a glyph. Glyphs are kept by code point, and that number
 * becomes the sprite name when WriteFont hands them to Pack.
 */
#include "baker/font.h"

#include <fmt/core.h>

#include <bit>
#include <charconv>
#include <nlohmann/json.hpp>
#include <span>

#include "baker/atlas.h"

namespace baker {
namespace {

constexpr Color kInk{255, 255, 255, 255};

// `name` is one UTF-8 character, or U+ and its number.
char32_t CodePoint(const std::string& name, const SourceLine& line) {
  uint32_t code = 0;
  if (name.starts_with("U+")) {
    const char* end = name.data() + name.size();
    const auto parsed = std::from_chars(name.data() + 2, end, code, 16);
    // The number must use up the whole name. Otherwise the name falls through and is refused below
    // for having more than one character, while a plain "U" never comes here.
    if (parsed.ec == std::errc() && parsed.ptr == end) return code;
  }
  const auto lead = static_cast<uint8_t>(name.front());
  // The leading one bits of the first UTF-8 byte give the length in bytes; ASCII has none and
  // counts as one.
  const int marks = std::countl_one(lead);
  if (std::ssize(name) != std::max(marks, 1)) {
    line.Fail(fmt::format("'{}' is not one character", name));
  }
  // Keeps the payload bits of the first byte, then adds six from each further one. For the bytes
  // C3 A9, 3 shifted by six and joined with 29 hex gives E9.
  code = lead & (0x7F >> marks);
  for (const char next : name.substr(1)) code = code << 6 | (next & 0x3F);
  return code;
}

void ReadStrip(const SourceLine& header, std::span<const SourceLine> rows, Font& font) {
  const size_t count = header.words.size() - 1;
  for (size_t column = 0; column < count; ++column) {
    const std::string& name = header.words[column + 1];
    // The first row sets the glyph's width, and the rows below must match it. The rows have no
    // keyword, so their words start at 0 where the header's names start at 1.
    Image glyph(static_cast<int>(rows.front().Word(column).size()), font.height);
    for (int y = 0; y < font.height; ++y) {
      rows[y].ExpectEnd(count);
      const std::string& pixels = rows[y].Word(column);
      if (std::ssize(pixels) != glyph.width() || pixels.find_first_not_of("X.") != pixels.npos) {
        rows[y].Fail(fmt::format("a row of '{}' needs {} of X or .", name, glyph.width()));
      }
      for (int x = 0; x < glyph.width(); ++x) {
        if (pixels[x] == 'X') glyph.Set(x, y, kInk);
      }
    }
    // The key is the code point, so "A" and "U+41" count as the same glyph.
    if (!font.glyphs.emplace(CodePoint(name, header), std::move(glyph)).second) {
      header.Fail(fmt::format("'{}' is drawn twice", name));
    }
  }
}

void WriteFont(const Font& font, const Path& folder, const std::string& name) {
  Sprites sprites;
  for (const auto& [code, glyph] : font.glyphs) sprites[std::to_string(code)].image = glyph;
  const Atlas atlas = Pack(sprites);

  nlohmann::json json{{"height", font.height}, {"baseline", font.baseline}};
  // No glyph height is written, since each is as tall as the font. A glyph 5 wide with a spacing
  // of 1 advances by 6.
  for (const auto& [code, place] : atlas.places) {
    json["glyphs"][code] = {
        {"x", place.x}, {"y", place.y}, {"w", place.w}, {"advance", place.w + font.spacing}};
  }
  atlas.image.SavePng(folder / (name + ".png"));
  WriteFile(folder / (name + ".json"), json.dump());
}

}  // namespace

Font ParseFont(const std::vector<SourceLine>& source) {
  Font font;
  for (std::span<const SourceLine> rest = source; !rest.empty();) {
    const SourceLine& line = rest.front();
    rest = rest.subspan(1);
    // A second height line fails this test and ends as unexpected, so the height cannot change
    // once glyphs are drawn.
    if (line.keyword() == "height" && font.height == 0) {
      font.height = line.Int(1, 1, 64);
    } else if (font.height == 0) {
      line.Fail("a font starts with its height");
    } else if (line.keyword() == "baseline") {
      font.baseline = line.Int(1, 0, font.height);
    } else if (line.keyword() == "spacing") {
      font.spacing = line.Int(1, 0, 8);
    } else if (line.keyword() == "glyphs") {
      // Checked first because taking more rows than remain from a span is undefined.
      if (std::ssize(rest) < font.height) line.Fail(fmt::format("expected {} rows", font.height));
      ReadStrip(line, rest.first(font.height), font);
      rest = rest.subspan(font.height);
    } else {
      line.Fail(fmt::format("unexpected '{}'", line.keyword()));
    }
  }
  return font;
}

void BakeFonts(const Path& sources, const Path& build) {
  const Path folder = build / "assets" / "fonts";
  // Clears earlier results, so a font whose source is gone leaves nothing behind.
  std::filesystem::remove_all(folder);
  for (const Path& file : ListFiles(sources / "fonts", ".font")) {
    WriteFont(ParseFont(ReadSource(file)), folder, file.stem().string());
  }
}

}  // namespace baker
