#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

// Cuts texts and reads values from them. A part that should be a number and is not throws
// std::invalid_argument.
namespace Jorvu::StringExtension {

// At most that many characters, whatever the sign of the length.
std::string Left(std::string_view str, int length);
std::string Right(std::string_view str, int length);
std::string EnsureNotStartWith(std::string_view str, std::string_view start);

// From "x,y,z", where an empty or absent part is 0; "1" to "3" stand for that many quarter turns of
// yaw. The last hundred texts of each kind are remembered and not parsed again.
engine::Vec3 ToVector3(const std::string& str);
engine::Vec2 ToVector2(const std::string& str);
engine::Quat ToQuaternion(const std::string& str);
// An empty or absent part comes from the default, and no text is special. These share the memory of
// the forms above, so a remembered text keeps the default that it was first read with.
engine::Vec3 ToVector3(const std::string& str, engine::Vec3 defaultValue);
engine::Vec2 ToVector2(const std::string& str, engine::Vec2 defaultValue);

std::vector<float> ToFloatArray(std::string_view str);
// A text without a comma gives one number for each digit.
std::vector<int> ToIntArray(std::string_view str);

// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or an HTML colour name. Anything else gives clear black.
engine::Color ToColor(std::string_view color);

}  // namespace Jorvu::StringExtension
