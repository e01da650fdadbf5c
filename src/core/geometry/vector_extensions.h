#pragma once

#include <string>
#include <string_view>

#include "engine/base/math.h"

// Arithmetic on vectors, rotations and boxes, and their text codes, which StringExtension reads
// back. Angles are in degrees and halves round to even. A direction index counts quarter turns of
// yaw, from 0 to 3.
namespace Jorvu {

// The library's own convention tilts the other way and looks backwards.
enum class COORDINATE_SYSTEM { normal = 1, toJorvu = 11, toNormal = 12 };

// The points p with dot(normal, p) + distance = 0.
struct Plane {
  engine::Vec3 normal{0, 1, 0};
  float distance = 0;
};

namespace Vector2Extension {

using engine::Vec2;

float DistanceSquared(Vec2 a, Vec2 b);
// Within a squared length of 0.001.
bool IsZero(Vec2 v);
bool SafeEquals(Vec2 a, Vec2 b, float threshold);

inline engine::Vec3 WithZ(Vec2 v, float z) { return {v, z}; }
inline engine::Vec3 XY(Vec2 v, float z) { return WithZ(v, z); }
inline engine::Vec3 XZ(Vec2 v, float y) { return {v.x, y, v.y}; }

// The yaw in whole degrees of one turn.
int To90Y(Vec2 v);
Vec2 ToRound(Vec2 v);
inline Vec2 ToIntVector2(Vec2 v) { return ToRound(v); }
// Each angle from -720 on into [0, 360).
Vec2 ToPositive(Vec2 v);

std::string ToStringCode(Vec2 v, std::string_view separator = ",");
std::string ToStringCode(Vec2 v, int precision, std::string_view separator = ",");
std::string ToStringCodeRound(Vec2 v, std::string_view separator = ",");
std::string ToStringCodeRound(Vec2 v, int x, int y, std::string_view separator = ",");
// To three decimals. With zeroIsNull a zero is left out, and the zero vector is the empty text.
std::string ToStringCodeCompact(Vec2 v, std::string_view separator = ",", bool zeroIsNull = true);

engine::Quat ToQuaternion(Vec2 v, COORDINATE_SYSTEM type = COORDINATE_SYSTEM::normal);

}  // namespace Vector2Extension

// What shares its name with a function above does the same over three components.
namespace Vector3Extension {

using engine::Vec3;

float DistanceSquared(Vec3 a, Vec3 b);
bool IsZero(Vec3 v);
bool SafeEquals(Vec3 a, Vec3 b, float threshold);

inline Vec3 WithZ(Vec3 v, float z) { return {v.x, v.y, z}; }
inline engine::Vec2 XY(Vec3 v) { return {v.x, v.y}; }
inline engine::Vec2 XZ(Vec3 v) { return {v.x, v.z}; }

// False, with the zero vector, for a ray that runs along the plane or away from it.
bool RayIntersectionPoint(const Plane& plane, const engine::Ray& ray, Vec3& intersectionPos);
// Without the component along the normal.
Vec3 Flattened(Vec3 v, Vec3 planeNormal);
inline Vec3 FlatX(Vec3 v) { return {0, v.y, v.z}; }
inline Vec3 FlatY(Vec3 v) { return {v.x, 0, v.z}; }
inline Vec3 FlatZ(Vec3 v) { return {v.x, v.y, 0}; }

int To90Y(Vec3 v);
int ToDirIndex(Vec3 v);
// The way from v to a point on the same x or z line, as MathUtil counts directions; else -1.
int ToDirIndex(Vec3 v, Vec3 towards);
// The yaw snapped to a quarter turn.
engine::Quat To90(Vec3 v);
Vec3 ToRound(Vec3 v);
inline Vec3 ToIntVector3(Vec3 v) { return ToRound(v); }
Vec3 ToPositive(Vec3 v);

std::string ToStringCode(Vec3 v, std::string_view separator = ",");
std::string ToStringCode(Vec3 v, int precision, std::string_view separator = ",");
std::string ToStringCodeRound(Vec3 v, std::string_view separator = ",");
std::string ToStringCodeRound(Vec3 v, int x, int y, int z, std::string_view separator = ",");
std::string ToStringCodeCompact(Vec3 v, std::string_view separator = ",", bool zeroIsNull = true);

// The Euler angles rot with the yaw that looks from lookPos to pos.
Vec3 LookRotationY(Vec3 pos, Vec3 rot, Vec3 lookPos);
engine::Quat ToQuaternion(Vec3 v, COORDINATE_SYSTEM type = COORDINATE_SYSTEM::normal);

}  // namespace Vector3Extension

// The vector functions, applied to a rotation's Euler angles.
namespace QuaternionExtension {

using engine::Quat;

int ToDirIndex(Quat r);
// Compares the quaternions' own x and z, not their angles.
int ToDirIndex(Quat r, Quat towards);
int To90Y(Quat r);
Quat To90(Quat r);
Quat ToRound(Quat r);
// Empty for no rotation, and "1" to "3" for the pure quarter turns of yaw.
std::string ToStringCodeCompact(Quat r);
Quat ToQuaternion(Quat r, COORDINATE_SYSTEM type);

}  // namespace QuaternionExtension

// The sides of a box as on a page, where y grows downwards.
namespace BoundsExtension {

inline float Top(const engine::Bounds& box) { return box.min().y; }
inline float Bottom(const engine::Bounds& box) { return box.max().y; }
inline float Left(const engine::Bounds& box) { return box.min().x; }
inline float Right(const engine::Bounds& box) { return box.max().x; }

}  // namespace BoundsExtension

}  // namespace Jorvu
