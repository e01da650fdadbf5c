/*
 * Evaluates table-based trigonometry, easing curves, springs and Bezier points. An angle is folded
 * into one turn, mirrored into the first quadrant and read from a sine table that is built on
 * first use. The sine curves and the punch go through that table, while the other curves use the
 * engine's formula. The spring overloads for values, vectors and rotations share one blend factor.
 */
#include "core/math/easing.h"

#include <array>
#include <cmath>
#include <glm/ext/quaternion_common.hpp>

#include "core/math/math_util.h"

namespace Jorvu {

namespace SinLookup {
namespace {

using Table = std::array<float, 9001>;

// Entry k is the sine of k / 100 degrees, so the last index, 9000, is 90 degrees.
Table BuildTable() {
  Table table;
  for (size_t k = 0; k < table.size(); ++k) {
    // The nudge keeps the exact half at 30 degrees from being cut to 0.499999.
    const double millionths = std::sin(static_cast<double>(k) * M_PI / 18000) * 1e6 + 1e-6;
    table[k] = static_cast<float>(std::trunc(millionths) / 1e6);
  }
  return table;
}

float FirstQuadrant(float deg) {
  static const Table SIN90 = BuildTable();
  // Not-a-number has to return first, because FloorToInt throws for it. Adding 0.5 picks the
  // nearest step: 30.004 reads entry 3000.
  return std::isnan(deg) ? deg : SIN90.at(FloorToInt(deg * 100 + 0.5f));
}

float Fold(float deg) {
  const float rest = std::fmod(deg + 720, 360.0f);
  return rest < 0 ? rest + 360 : rest;
}

}  // namespace

float Sin(float deg) {
  const float a = Fold(deg);
  if (a <= 180) return FirstQuadrant(a <= 90 ? a : 180 - a);
  return -FirstQuadrant(a <= 270 ? a - 180 : 360 - a);
}

float Cos(float deg) {
  const float a = Fold(deg);
  // The cosine is the sine of the distance to 90 or 270: 120 reads 30 and becomes -0.5.
  const float magnitude = FirstQuadrant(std::abs(a - (a <= 180 ? 90 : 270)));
  return a > 90 && a <= 270 ? -magnitude : magnitude;
}

float Tan(float deg) {
  float a = Fold(deg);
  if (std::floor(a) == 90 || std::floor(a) == 270) a = std::floor(a * 100) * 0.01f;
  return Sin(a) / Cos(a);
}

float SinWithRadian(float radian) { return Sin(radian * 57.29578f); }
float CosWithRadian(float radian) { return Cos(radian * 57.29578f); }
float TanWithRadian(float radian) { return Tan(radian * 57.29578f); }

}  // namespace SinLookup

namespace EasingUtil {

using engine::Ease;
using engine::Vec3;

float Curve::operator()(float t, float b, float c, float d) const {
  const float u = t / d;
  switch (ease) {
    case Ease::InSine: return c - c * SinLookup::CosWithRadian(u * PI_HALF) + b;
    case Ease::OutSine: return c * SinLookup::SinWithRadian(u * PI_HALF) + b;
    case Ease::InOutSine: return -c / 2 * (SinLookup::CosWithRadian(engine::kPi * t / d) - 1) + b;
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
      // Ends exactly on the target, whatever the formula would round to.
      if (u == 1) return b + c;
      [[fallthrough]];
    default: return c * engine::EaseFormula(ease, u) + b;
  }
}

float OutInCurve::operator()(float t, float b, float c, float d) const {
  // With d = 2, t = 1.5 asks second for time 1, starting from b + c / 2.
  return t < d / 2 ? first(2 * t, b, c / 2, d) : second(2 * t - d, b + c / 2, c / 2, d);
}

float Punch(float t, float, float c, float d) {
  const float u = t / d;
  if (u == 0 || u == 1) return 1;
  return 1 + c * std::exp2(-10 * u) * SinLookup::SinWithRadian(u * 2 * engine::kPi / 0.3f);
}

float SpringLerp(float strength, float deltaTime) {
  const int steps = RoundToInt(deltaTime * 1000);
  if (steps <= 0) return 0;
  // Each millisecond leaves 1 - strength / 1000 of the way, so two calls of 8 ms cover as much as
  // one of 16 ms. Strength 8 over 16 ms gives 1 - 0.992^16, about 0.12.
  return static_cast<float>(1 - std::pow(1.0 - engine::Clamp01(strength * 0.001f), steps));
}

float SpringLerp(float from, float to, float strength, float deltaTime) {
  return engine::Lerp(from, to, SpringLerp(strength, deltaTime));
}

Vec3 SpringLerp(Vec3 from, Vec3 to, float strength, float deltaTime) {
  return engine::Lerp(from, to, SpringLerp(strength, deltaTime));
}

engine::Quat SpringLerp(engine::Quat from, engine::Quat to, float strength, float deltaTime) {
  return glm::slerp(from, to, SpringLerp(strength, deltaTime));
}

Vec3 Bezier2(Vec3 p1, Vec3 p2, Vec3 c1, float t) {
  return (1 - t) * (1 - t) * p1 + 2 * t * (1 - t) * c1 + t * t * p2;
}

Vec3 Bezier3(Vec3 p1, Vec3 p2, Vec3 c1, Vec3 c2, float t) {
  // The cubic's coefficients in Horner form; at t = 1 they add up to p2.
  const Vec3 cubic = -p1 + 3.0f * (c1 - c2) + p2;
  return ((cubic * t + (3.0f * (p1 + c2) - 6.0f * c1)) * t + 3.0f * (c1 - p1)) * t + p1;
}

}  // namespace EasingUtil
}  // namespace Jorvu
