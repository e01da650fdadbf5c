/*
 * Cuts texts by character count and reads vectors, rotations, number lists and colours from them.
 * Vector and rotation texts go to ReadParts, which looks in a per-run cache, one for each result
 * type, before it parses. The forms without a default pass through ReadCode first, which handles
 * the one-digit codes. Colours take a path of their own, by hex digits or by name, and use no
 * cache.
 */
#include "core/text/string_extension.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <type_traits>

#include "core/collections/lru_cache.h"
#include "core/geometry/vector_extensions.h"
#include "core/text/string_util.h"
#include "core/text/utf8.h"
#include "engine/base/per_run.h"

namespace Jorvu::StringExtension {

using engine::Color;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {

template <class Value>
struct Lookup : LRUCache<std::string, Value> {
  Lookup() : LRUCache<std::string, Value>(100) {}
};

template <class Value>
Value FromVector(Vec3 vector) {
  if constexpr (std::is_same_v<Value, Quat>) {
    return Vector3Extension::ToQuaternion(vector);
  } else {
    return Value(vector);
  }
}

template <class Value>
Value ReadParts(const std::string& str, Vec3 vector) {
  // Answered ahead of the cache, so an empty text follows each caller's own default and is never
  // remembered.
  if (str.empty()) return FromVector<Value>(vector);
  auto& lookup = engine::PerRun<Lookup<Value>>();
  if (lookup.Has(str)) return lookup.Get(str);
  const std::vector<std::string> parts = StringUtil::Split(str, ',');
  const int axes = std::is_same_v<Value, Vec2> ? 2 : 3;
  // "1,,3" over a default of (7, 8, 9) gives (1, 8, 3). Parts beyond the last axis are not even
  // parsed. A part that is no number throws before the result is stored, so a failure leaves no
  // entry behind.
  for (int axis = 0; axis < axes && axis < std::ssize(parts); ++axis) {
    if (!parts[axis].empty()) vector[axis] = ParseFloat(parts[axis]);
  }
  return lookup.Add(str, FromVector<Value>(vector));
}

template <class Value>
Value ReadCode(const std::string& str) {
  const bool quarterTurns = str.size() == 1 && str[0] >= '0' && str[0] <= '3';
  // A remembered reading wins over the quarter turn: while (2, 6, 7) from ToVector3("2", {5, 6,
  // 7}) is in the cache, ToVector3("2") answers that and not (0, 180, 0). The text "0" skips the
  // lookup and gives zero.
  if (quarterTurns && (str == "0" || !engine::PerRun<Lookup<Value>>().Has(str))) {
    return FromVector<Value>({0, 90 * (str[0] - '0'), 0});
  }
  return ReadParts<Value>(str, {});
}

// The count never exceeds the text's length, so the subtraction in Right cannot go below zero.
// llabs works in a wider type than int, so the lowest int has a magnitude too.
size_t KeptCount(const std::u32string& characters, int length) {
  return std::min<size_t>(characters.size(), std::llabs(length));
}

Color NamedColor(const std::string& name) {
  static constexpr std::pair<const char*, uint32_t> kNames[] = {
      {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
      {"cyan", 0x00ffff},    {"darkblue", 0x00008b}, {"fuchsia", 0xff00ff},   {"gray", 0x808080},
      {"green", 0x008000},   {"grey", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
      {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
      {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
      {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00}};
  for (const auto& [known, rgb] : kNames) {
    if (strcasecmp(name.c_str(), known) == 0) return Color::FromRgb(rgb);
  }
  return engine::kClear;
}

}  // namespace

std::string Left(std::string_view str, int length) {
  const std::u32string characters = Utf8::Decode(str);
  return Utf8::Encode(characters.substr(0, KeptCount(characters, length)));
}

std::string Right(std::string_view str, int length) {
  const std::u32string characters = Utf8::Decode(str);
  return Utf8::Encode(characters.substr(characters.size() - KeptCount(characters, length)));
}

// Drops one copy of the prefix at most: "//a" without "/" is "/a".
std::string EnsureNotStartWith(std::string_view str, std::string_view start) {
  return std::string(str.substr(str.starts_with(start) ? start.size() : 0));
}

Vec3 ToVector3(const std::string& str) { return ReadCode<Vec3>(str); }
Vec2 ToVector2(const std::string& str) { return ReadCode<Vec2>(str); }
Quat ToQuaternion(const std::string& str) { return ReadCode<Quat>(str); }

Vec3 ToVector3(const std::string& str, Vec3 defaultValue) {
  return ReadParts<Vec3>(str, defaultValue);
}

Vec2 ToVector2(const std::string& str, Vec2 defaultValue) {
  return ReadParts<Vec2>(str, {defaultValue, 0});
}

// An empty text throws, because Split answers one empty part and that is not a number.
std::vector<float> ToFloatArray(std::string_view str) {
  std::vector<float> numbers;
  for (const std::string& part : StringUtil::Split(str, ',')) numbers.push_back(ParseFloat(part));
  return numbers;
}

std::vector<int> ToIntArray(std::string_view str) {
  std::vector<int> numbers;
  // "120" gives 1, 2 and 0, but "12,0" gives 12 and 0. An empty text gives an empty list here,
  // whereas an empty part between commas throws.
  if (str.find(',') == std::string_view::npos) {
    for (size_t i = 0; i < str.size(); ++i) numbers.push_back(ParseInt(str.substr(i, 1)));
  } else {
    for (const std::string& part : StringUtil::Split(str, ',')) numbers.push_back(ParseInt(part));
  }
  return numbers;
}

Color ToColor(std::string_view color) {
  if (!color.starts_with('#')) return NamedColor(std::string(color));
  std::string digits;
  // The size includes the "#", so up to 5 means a short form whose digits are doubled: "#f80"
  // becomes "ff8800", and the line after the loop adds an opaque alpha to make "ff8800ff".
  const size_t repeats = color.size() <= 5 ? 2 : 1;
  for (const char digit : color.substr(1)) digits.append(repeats, digit);
  if (color.size() == 4 || color.size() == 7) digits += "ff";
  // Only eight hex digits get past this, so stoul below cannot throw and the value fits 32 bits.
  if (digits.size() != 8 || digits.find_first_not_of("0123456789abcdefABCDEF") != digits.npos) {
    return engine::kClear;
  }
  const auto rgba = static_cast<uint32_t>(std::stoul(digits, nullptr, 16));
  // The upper 24 bits are the colour and the lowest byte is the alpha, scaled so that 255 gives 1.
  return Color::FromRgb(rgba >> 8, static_cast<float>(rgba & 255) / 255);
}

}  // namespace Jorvu::StringExtension
