/*
 * Builds the table from symbols to colours and looks symbols up in it, failing in either case at
 * the source line that is to blame.
 */
#include "baker/palette.h"

#include <fmt/core.h>

namespace baker {
namespace {

Color ParseColor(const SourceLine& line) {
  const std::string& hex = line.Word(1);
  // std::stoi would accept a sign or stop early at a bad digit, so the characters are checked
  // first.
  if ((hex.size() != 6 && hex.size() != 8) ||
      hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    line.Fail(fmt::format("'{}' is neither RRGGBB nor RRGGBBAA", hex));
  }
  // Two digits each: in ff8000, channel(1) reads 80, which is 128.
  const auto channel = [&](size_t index) {
    return static_cast<uint8_t>(std::stoi(hex.substr(2 * index, 2), nullptr, 16));
  };
  return {channel(0), channel(1), channel(2), hex.size() == 8 ? channel(3) : uint8_t{255}};
}

}  // namespace

Palette::Palette(const std::vector<SourceLine>& source) {
  for (const SourceLine& line : source) {
    if (line.keyword().size() != 1) line.Fail("a colour is named by one character");
    if (!colors_.emplace(line.keyword().front(), ParseColor(line)).second) {
      line.Fail(fmt::format("'{}' is already a colour", line.keyword()));
    }
  }
}

Color Palette::Find(char symbol, const SourceLine& user) const {
  const auto found = colors_.find(symbol);
  if (found == colors_.end()) user.Fail(fmt::format("'{}' is not in the palette", symbol));
  return found->second;
}

}  // namespace baker
