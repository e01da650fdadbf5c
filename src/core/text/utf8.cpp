/*
 * Walks UTF-8 character by character to repair, convert and measure it. First sizes up the
 * character or malformed stretch at the front of a text, and Repair and both UTF-16 functions step
 * by its answer, so they agree on where characters end. Decode repairs the bytes before the
 * engine's decoder gets them.
 */
#include "core/text/utf8.h"

#include <cstdint>

#include "engine/text/font.h"

namespace Jorvu::Utf8 {
namespace {

struct Character {
  size_t bytes;
  bool wellFormed;

  // A malformed stretch has at most 3 bytes and so counts as one unit, just like the U+FFFD that
  // Repair puts in its place.
  size_t utf16Units() const { return bytes == 4 ? 2 : 1; }
};

// The text must not be empty. The answer covers at least one byte, so loops that step by it always
// advance.
Character First(std::string_view text) {
  const auto lead = static_cast<uint8_t>(text[0]);
  if (lead < 0xc2 || lead > 0xf4) return {1, lead < 0x80};
  const size_t length = lead < 0xe0 ? 2 : (lead < 0xf0 ? 3 : 4);
  // The second byte's range rules out overlong forms, surrogates and what lies past U+10FFFF.
  uint8_t low = lead == 0xe0 ? 0xa0 : (lead == 0xf0 ? 0x90 : 0x80);
  uint8_t high = lead == 0xed ? 0x9f : (lead == 0xf4 ? 0x8f : 0xbf);
  size_t read = 1;
  // The narrowed range holds for the second byte only; the loop's step widens it again. For e2 82
  // 41 the third byte fails, so the first two form one malformed stretch and 41 is read afresh as
  // "A".
  for (; read < length && read < text.size(); ++read, low = 0x80, high = 0xbf) {
    const auto next = static_cast<uint8_t>(text[read]);
    if (next < low || next > high) break;
  }
  return {read, read == length};
}

}  // namespace

std::string Repair(std::string_view bytes) {
  std::string text;
  while (!bytes.empty()) {
    const Character character = First(bytes);
    text += character.wellFormed ? bytes.substr(0, character.bytes) : "\xef\xbf\xbd";
    bytes.remove_prefix(character.bytes);
  }
  return text;
}

std::u32string Decode(std::string_view text) { return engine::DecodeUtf8(Repair(text)); }

std::string Encode(std::u32string_view characters) {
  constexpr uint8_t kLeadMarks[] = {0, 0xc0, 0xe0, 0xf0};
  std::string text;
  for (const char32_t c : characters) {
    // Counts the bytes after the lead: U+20AC has 2, so the lead is e0 | 2 = e2, and the remaining
    // groups of six bits give 82 and ac.
    int trailing = (c >= 0x80) + (c >= 0x800) + (c >= 0x10000);
    text += static_cast<char>(kLeadMarks[trailing] | c >> 6 * trailing);
    while (trailing-- > 0) text += static_cast<char>(0x80 | (c >> 6 * trailing & 0x3f));
  }
  return text;
}

bool IsWhiteSpace(char32_t character) {
  constexpr std::u32string_view kSingles = U" \x85\xa0\u1680\u2028\u2029\u202f\u205f\u3000";
  return (character >= '\t' && character <= '\r') || (character >= 0x2000 && character <= 0x200a) ||
         kSingles.find(character) != std::u32string_view::npos;
}

bool IsControl(char32_t character) {
  return character < 0x20 || (character >= 0x7f && character < 0xa0);
}

size_t CountUtf16Units(std::string_view text) {
  size_t units = 0;
  for (; !text.empty(); text.remove_prefix(First(text).bytes)) units += First(text).utf16Units();
  return units;
}

std::optional<size_t> BytesOfUtf16Units(std::string_view text, size_t units) {
  size_t bytes = 0;
  size_t counted = 0;
  // A four-byte character adds 2 units, so asking for 1 at its start overshoots and gives nothing.
  // So does asking for more units than the text has.
  while (counted < units && bytes < text.size()) {
    const Character character = First(text.substr(bytes));
    bytes += character.bytes;
    counted += character.utf16Units();
  }
  return counted == units ? std::optional(bytes) : std::nullopt;
}

}  // namespace Jorvu::Utf8
