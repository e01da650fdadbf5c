#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

// Flag sets and conversions for enumerations over an int.
namespace Jorvu::EnumExtension {

// The integer need not name a member.
template <class Enum>
constexpr Enum ConvertTo(int value) {
  return static_cast<Enum>(value);
}

// Throws std::invalid_argument when none of the members has the name.
template <class Enum>
Enum ConvertTo(std::string_view name,
               std::initializer_list<std::pair<std::string_view, Enum>> members) {
  for (const auto& member : members) {
    if (member.first == name) return member.second;
  }
  throw std::invalid_argument("No member is named '" + std::string(name) + "'.");
}

template <class Enum>
constexpr Enum SetFlag(Enum flags, Enum flag) {
  return ConvertTo<Enum>(static_cast<int>(flags) | static_cast<int>(flag));
}

template <class Enum>
constexpr Enum UnsetFlag(Enum flags, Enum flag) {
  return ConvertTo<Enum>(static_cast<int>(flags) & ~static_cast<int>(flag));
}

template <class Enum>
constexpr Enum ToggleFlag(Enum flags, Enum flag) {
  return ConvertTo<Enum>(static_cast<int>(flags) ^ static_cast<int>(flag));
}

// True when every bit of flag is set.
template <class Enum>
constexpr bool HasFlag(Enum flags, Enum flag) {
  return SetFlag(flags, flag) == flags;
}

}  // namespace Jorvu::EnumExtension
