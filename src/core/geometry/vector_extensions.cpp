/*
 * Compares, rounds and prints vectors and rotations, with vectors often read as Euler angles in
 * degrees. Much of the two-dimensional set adds a z of 0 and calls the three-dimensional one,
 * while most quaternion functions go through ToEuler first. The text functions share the templates
 * at the top, which loop over the vector's own length and so serve both sizes.
 */
#include "core/geometry/vector_extensions.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "core/math/math_util.h"
#include "core/text/number_text.h"

namespace Jorvu {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {

template <class Vector, class Change>
Vector EachComponent(Vector v, Change change) {
  for (int axis = 0; axis < Vector::length(); ++axis) v[axis] = change(v[axis]);
  return v;
}

template <class Vector, class Print>
std::string Code(Vector v, std::string_view separator, Print print) {
  std::vector<std::string> parts;
  for (int axis = 0; axis < Vector::length(); ++axis) parts.push_back(print(v[axis], axis));
  return JoinTexts(parts, separator);
}

template <class Vector>
std::string PlainCode(Vector v, std::string_view separator) {
  return Code(v, separator, [](float c, int) { return ToText(c); });
}

// Each component is printed in the fixed style, parsed back to a float and printed again by
// PlainCode, so the text has ToText's form and not the style's own. A precision of 2 makes the
// style F2.
template <class Vector>
std::string FixedCode(Vector v, int precision, std::string_view separator) {
  const std::string style = "F" + ToText(precision);
  const auto cut = [&](float c) { return ParseFloat(engine::FormatArg(c).ToText(style)); };
  return PlainCode(EachComponent(v, cut), separator);
}

template <class Vector>
std::string RoundCode(Vector v, glm::ivec3 offset, std::string_view separator) {
  // The sum is taken in 64 bits, so a large offset cannot overflow an int. A Vec2 never reads the
  // offset's z.
  return Code(v, separator,
              [&](float c, int axis) { return ToText(int64_t{offset[axis]} + RoundToInt(c)); });
}

template <class Vector>
std::string CompactCode(Vector v, std::string_view separator, bool zeroIsNull) {
  // Rounding to thousandths comes before the zero tests, so tiny leftovers count as zero. With
  // zeroIsNull and a comma, (0.0004, 2, 0) gives ",2,": blank parts keep their separators, but an
  // all-zero vector gives an empty text.
  v = EachComponent(v, [](float c) { return std::nearbyint(c * 1000) * 0.001f; });
  if (zeroIsNull && v == Vector()) return {};
  return Code(v, separator, [&](float c, int) { return zeroIsNull && c == 0 ? "" : ToText(c); });
}

}  // namespace

namespace Vector2Extension {

float DistanceSquared(Vec2 a, Vec2 b) { return glm::dot(b - a, b - a); }
bool IsZero(Vec2 v) { return Vector3Extension::IsZero({v, 0}); }
bool SafeEquals(Vec2 a, Vec2 b, float threshold) {
  return MathUtil::IsSame({a, 0}, {b, 0}, threshold);
}

int To90Y(Vec2 v) { return Vector3Extension::To90Y({v, 0}); }
Vec2 ToRound(Vec2 v) { return Vector3Extension::ToRound({v, 0}); }
Vec2 ToPositive(Vec2 v) { return Vector3Extension::ToPositive({v, 0}); }

std::string ToStringCode(Vec2 v, std::string_view separator) { return PlainCode(v, separator); }
std::string ToStringCode(Vec2 v, int precision, std::string_view separator) {
  return FixedCode(v, precision, separator);
}
std::string ToStringCodeRound(Vec2 v, std::string_view separator) {
  return RoundCode(v, {}, separator);
}
std::string ToStringCodeRound(Vec2 v, int x, int y, std::string_view separator) {
  return RoundCode(v, {x, y, 0}, separator);
}
std::string ToStringCodeCompact(Vec2 v, std::string_view separator, bool zeroIsNull) {
  return CompactCode(v, separator, zeroIsNull);
}

Quat ToQuaternion(Vec2 v, COORDINATE_SYSTEM type) {
  return Vector3Extension::ToQuaternion({v, 0}, type);
}

}  // namespace Vector2Extension

namespace Vector3Extension {

float DistanceSquared(Vec3 a, Vec3 b) { return glm::dot(b - a, b - a); }
// The limit applies to the squared length, so vectors up to about 0.032 long count as zero.
bool IsZero(Vec3 v) { return glm::dot(v, v) <= 0.001f; }
bool SafeEquals(Vec3 a, Vec3 b, float threshold) { return MathUtil::IsSame(a, b, threshold); }

// The plane holds the points where dot(point, normal) + distance is 0. For normal (0, 1, 0) and
// distance -2, a ray from (0, 5, 0) along (0, -1, 0) has approach -1 and travels 3, to (0, 2, 0).
// On failure intersectionPos is zero.
bool RayIntersectionPoint(const Plane& plane, const engine::Ray& ray, Vec3& intersectionPos) {
  intersectionPos = {};
  const float approach = glm::dot(ray.direction, plane.normal);
  // A ray almost parallel to the plane would divide by nearly zero.
  if (std::abs(approach) < 1e-6f) return false;
  const float distance = -(glm::dot(ray.origin, plane.normal) + plane.distance) / approach;
  // Refuses a plane behind the ray or exactly at its origin; written this way round, the test
  // refuses NaN as well.
  if (!(distance > 0)) return false;
  intersectionPos = ray.origin + ray.direction * distance;
  return true;
}

Vec3 Flattened(Vec3 v, Vec3 planeNormal) {
  const float squaredLength = glm::dot(planeNormal, planeNormal);
  // Dividing by the squared length lets the normal have any length: (3, 4, 0) against (0, 2, 0)
  // loses (0, 4, 0) and leaves (3, 0, 0).
  return squaredLength == 0 ? v : v - planeNormal * (glm::dot(v, planeNormal) / squaredLength);
}

// Gives whole degrees, from 0 to 359 for angles of -720 and up: -90 becomes 630 % 360 = 270. The
// 64-bit sum keeps large angles from overflowing.
int To90Y(Vec3 v) { return static_cast<int>((int64_t{RoundToInt(v.y)} + 720) % 360); }
// The last modulo folds a fourth quarter back to 0: 350 / 90 rounds to 4, which gives 0.
int ToDirIndex(Vec3 v) { return RoundToInt(To90Y(v) / 90.0) % 4; }

// Works only along an axis, by exact comparison, with x tested first. Equal points give 2, and a
// diagonal gives -1.
int ToDirIndex(Vec3 v, Vec3 towards) {
  if (v.x == towards.x) return v.z > towards.z ? 0 : 2;
  if (v.z == towards.z) return v.x > towards.x ? 1 : 3;
  return -1;
}

Quat To90(Vec3 v) { return engine::FromEuler({0, 90 * ToDirIndex(v), 0}); }

Vec3 ToRound(Vec3 v) {
  // In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
  return EachComponent(v, [](float c) { return std::nearbyint(c); });
}

Vec3 ToPositive(Vec3 v) {
  // fmod keeps the sign of its input, so adding 720 first is what makes -90 come out as 270.
  // Angles below -720 can still come out negative.
  return EachComponent(v, [](float c) { return std::fmod(c + 720, 360.0f); });
}

std::string ToStringCode(Vec3 v, std::string_view separator) { return PlainCode(v, separator); }
std::string ToStringCode(Vec3 v, int precision, std::string_view separator) {
  return FixedCode(v, precision, separator);
}
std::string ToStringCodeRound(Vec3 v, std::string_view separator) {
  return RoundCode(v, {}, separator);
}
std::string ToStringCodeRound(Vec3 v, int x, int y, int z, std::string_view separator) {
  return RoundCode(v, {x, y, z}, separator);
}
std::string ToStringCodeCompact(Vec3 v, std::string_view separator, bool zeroIsNull) {
  return CompactCode(v, separator, zeroIsNull);
}

Vec3 LookRotationY(Vec3 pos, Vec3 rot, Vec3 lookPos) {
  // Only the y angle comes from the look direction, which runs from lookPos to pos; x and z are
  // kept from rot.
  return {rot.x, engine::ToEuler(engine::LookRotation(pos - lookPos)).y, rot.z};
}

// The two conversions undo each other on the angles: x is negated twice, and the 180 added to y is
// taken off again.
Quat ToQuaternion(Vec3 v, COORDINATE_SYSTEM type) {
  switch (type) {
    case COORDINATE_SYSTEM::toJorvu: return engine::FromEuler({-v.x, v.y + 180, v.z});
    case COORDINATE_SYSTEM::toNormal: return engine::FromEuler({-v.x, v.y - 180, v.z});
    default: return engine::FromEuler(v);
  }
}

}  // namespace Vector3Extension

namespace QuaternionExtension {

using engine::ToEuler;

int ToDirIndex(Quat r) { return Vector3Extension::ToDirIndex(ToEuler(r)); }
int ToDirIndex(Quat r, Quat towards) {
  return Vector3Extension::ToDirIndex({r.x, 0, r.z}, {towards.x, 0, towards.z});
}
int To90Y(Quat r) { return Vector3Extension::To90Y(ToEuler(r)); }
Quat To90(Quat r) { return Vector3Extension::To90(ToEuler(r)); }
Quat ToRound(Quat r) { return engine::FromEuler(Vector3Extension::ToRound(ToEuler(r))); }

std::string ToStringCodeCompact(Quat r) {
  const std::string code = CompactCode(Vector3Extension::ToPositive(ToEuler(r)), ",", true);
  // 0.001f is slightly more than a thousandth, so CompactCode's 90000 * 0.001f lands on the float
  // just above 90, hence the second spelling.
  if (code == ",90," || code == ",90.00001,") return "1";
  if (code == ",180,") return "2";
  return code == ",270," ? "3" : code;
}

Quat ToQuaternion(Quat r, COORDINATE_SYSTEM type) {
  const bool converts = type == COORDINATE_SYSTEM::toJorvu || type == COORDINATE_SYSTEM::toNormal;
  // Other types return r itself, which spares it the trip through Euler angles.
  return converts ? Vector3Extension::ToQuaternion(ToEuler(r), type) : r;
}

}  // namespace QuaternionExtension
}  // namespace Jorvu
