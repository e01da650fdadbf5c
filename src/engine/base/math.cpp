/*
 * Converts between angles and rotations and between colours and pixels, and combines rectangles.
 * FromEuler and ToEuler share one turning order, so a change to one must be matched in the other.
 * The rectangle operations work out two corners and leave the rest to Between.
 */
#include "engine/base/math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

float ToPositiveDegrees(float radians) {
  const float degrees = radians * kRadToDeg;
  constexpr float kRoundingNoise = 1e-4f;
  // -90 becomes 270, but a rounding error such as -0.00005 becomes 0 and not almost 360.
  return degrees < -kRoundingNoise ? degrees + 360 : std::max(0.0f, degrees);
}

uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::lround(Clamp01(channel) * 255)); }

}  // namespace

Quat AngleAxis(float degrees, Vec3 axis) {
  if (axis == Vec3(0)) return {1, 0, 0, 0};
  return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

Quat FromEuler(Vec3 degrees) {
  // The rightmost factor turns first, so z comes before x and x before y.
  return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) *
         AngleAxis(degrees.z, {0, 0, 1});
}

Vec3 ToEuler(Quat rotation) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float sinX = -m[2][1];
  // This branch also keeps a sine rounded slightly above 1 away from asin, which would give
  // not-a-number.
  if (std::abs(sinX) > 0.999999f) {
    // Straight up or down, y and z turn about the same axis; y takes all of it.
    return {sinX > 0 ? 90 : 270, ToPositiveDegrees(std::atan2(-m[0][2], m[0][0])), 0};
  }
  return {ToPositiveDegrees(std::asin(sinX)), ToPositiveDegrees(std::atan2(m[2][0], m[2][2])),
          ToPositiveDegrees(std::atan2(m[0][1], m[1][1]))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  if (forward == Vec3(0)) return {1, 0, 0, 0};
  const Vec3 z = glm::normalize(forward);
  Vec3 x = glm::cross(up, z);
  // When up is parallel to forward the cross product vanishes, so a fixed sideways axis stands in.
  if (glm::dot(x, x) < 1e-10f) x = std::abs(z.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 0, -z.x);
  const Vec3 y = glm::normalize(glm::cross(z, x));
  return glm::quat_cast(glm::mat3(glm::cross(y, z), y, z));
}

Pixel ToPixel(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Color ToColor(Pixel p) { return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f}; }

Rect Rect::Between(Vec2 a, Vec2 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x), std::abs(a.y - b.y)};
}

Rect Rect::Intersection(const Rect& other) const {
  const Vec2 low = glm::max(min(), other.min());
  // Without the outer max, spans 0 to 2 and 5 to 6 would give a width of 3 and not 0, since
  // Between sorts its corners.
  return Between(low, glm::max(low, glm::min(max(), other.max())));
}

Rect Rect::Union(const Rect& other) const {
  return Between(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

}  // namespace engine
