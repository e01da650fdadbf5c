/*
 * Classifies characters for line breaking and glyph spacing, from one constant table of
 * punctuation and a few code ranges. The table gives both the edge rule and the room of a mark, so
 * a change to a row affects line breaks and widths together. Nothing here keeps state.
 */
#include "engine/text/marks.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace engine {
namespace {

enum class Edge { kOpening, kClosing };

struct Mark {
  std::u32string_view characters;
  Edge edge;
  RoomSide room;
};

// Full-width marks stand at one side of their cell, or in its middle, and keep the rest clear.
// Half-width, Latin and spanning marks take only their ink.
constexpr std::array kMarks = {
    Mark{U"、。，．！？）」』】〕〉》〗〙〟｝］｠", Edge::kClosing, RoomSide::kAfter},
    Mark{U"（「『【〔〈《〖〘〝｛［｟", Edge::kOpening, RoomSide::kBefore},
    Mark{U"・：；", Edge::kClosing, RoomSide::kBoth},
    Mark{U"’”…‥｡､｣,.:;!?)]}%", Edge::kClosing, RoomSide::kNone},
    Mark{U"‘“｢([{", Edge::kOpening, RoomSide::kNone},
};

// The first row that holds the character wins, so a character belongs in one row only. Null means
// that it is no listed mark.
const Mark* Find(char32_t character) {
  const auto found = std::ranges::find_if(kMarks, [&](const Mark& mark) {
    return mark.characters.find(character) != mark.characters.npos;
  });
  return found == kMarks.end() ? nullptr : &*found;
}

}  // namespace

bool LineEdges::IsOpening(char32_t character) {
  const Mark* mark = Find(character);
  return mark && mark->edge == Edge::kOpening;
}

bool LineEdges::IsClosing(char32_t character) {
  const Mark* mark = Find(character);
  return mark && mark->edge == Edge::kClosing;
}

bool LineEdges::MayBegin(char32_t character) {
  // These may not begin a line, yet they are letters rather than closing marks, so they stay out
  // of the table: for ー, IsClosing is false and RoomOf gives kNone.
  constexpr std::u32string_view kSmallAndMarks =
      U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿーヽヾゝゞ"
      U"々〻ｧｨｩｪｫｯｬｭｮｰ";
  return !IsClosing(character) && kSmallAndMarks.find(character) == kSmallAndMarks.npos;
}

bool LineEdges::IsUnspaced(char32_t character) {
  // The second range takes in full-width forms and half-width kana. Hangul syllables, from 0xac00,
  // lie outside both, so Korean counts as spaced.
  return (character >= 0x3000 && character < 0xa000) || (character >= 0xff00 && character < 0xfff0);
}

bool LineEdges::IsDigit(char32_t character) {
  return (character >= '0' && character <= '9') || (character >= U'０' && character <= U'９');
}

bool LineEdges::Joins(char32_t character) {
  return character == U'\u00A0' || character == U'\u202F' || character == U'\u2060' ||
         character == U'\uFEFF';
}

RoomSide LineEdges::RoomOf(char32_t character) {
  const Mark* mark = Find(character);
  return mark ? mark->room : RoomSide::kNone;
}

}  // namespace engine
