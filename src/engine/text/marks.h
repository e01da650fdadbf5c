#pragma once

namespace engine {

// How a punctuation mark of the wide scripts stands in its cell: at one side of it, or in its
// middle, with the rest clear so that it parts the words beside it as a space would.
enum class RoomSide { kNone, kAfter, kBefore, kBoth };

// The one list of marks that both the fonts and the line breaks go by.
namespace LineEdges {
// No line ends with opening punctuation, nor begins with closing punctuation.
bool IsOpening(char32_t character);
bool IsClosing(char32_t character);
// Neither closing punctuation, nor a small kana, a prolonged-sound or an iteration mark.
bool MayBegin(char32_t character);
// Ideographs, kana and their punctuation: the scripts that break without spaces.
bool IsUnspaced(char32_t character);
bool IsDigit(char32_t character);
// A no-break space or a word joiner: no line ends on either side of it.
bool Joins(char32_t character);
// Where the mark's glyph keeps the room of its cell; the edge of a line does without it.
RoomSide RoomOf(char32_t character);
}  // namespace LineEdges

}  // namespace engine
