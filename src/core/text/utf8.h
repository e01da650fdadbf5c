#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Jorvu::Utf8 {

// Replaces each stretch that is not well-formed with U+FFFD.
std::string Repair(std::string_view bytes);

// Repairs the text as it reads.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);

// By Unicode's classification.
bool IsWhiteSpace(char32_t character);
bool IsControl(char32_t character);

// Stored formats count text in UTF-16 units.
size_t CountUtf16Units(std::string_view text);
// How many bytes the text's first units take; nothing when no character ends there.
std::optional<size_t> BytesOfUtf16Units(std::string_view text, size_t units);

}  // namespace Jorvu::Utf8
