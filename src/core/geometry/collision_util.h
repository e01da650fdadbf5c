#pragma once

#include <cmath>

#include "core/math/math_util.h"
#include "engine/base/math.h"

namespace Jorvu {

// Anything that has the shape of a circle.
class ICircleData {
 public:
  virtual ~ICircleData() = default;
  virtual float x() const = 0;
  virtual void SetX(float value) = 0;
  virtual float y() const = 0;
  virtual void SetY(float value) = 0;
  virtual float radius() const = 0;
  virtual void SetRadius(float value) = 0;
};

// A circle and nothing more.
class CircleData : public ICircleData {
 public:
  float x() const override { return center.x; }
  void SetX(float value) override { center.x = value; }
  float y() const override { return center.y; }
  void SetY(float value) override { center.y = value; }
  float radius() const override { return reach; }
  void SetRadius(float value) override { reach = value; }

 private:
  engine::Vec2 center;
  float reach = 0;
};

// Distances and overlaps in the x-y plane; a vector's z is ignored.
namespace CollisionUtil {

using engine::Vec3;

inline float Squared(float v) { return v * v; }
inline float DistanceSqr(float x1, float y1, float x2, float y2) {
  return Squared(x1 - x2) + Squared(y1 - y2);
}
inline float DistanceSqr(Vec3 a, Vec3 b) { return DistanceSqr(a.x, a.y, b.x, b.y); }
inline float Distance(float x1, float y1, float x2, float y2) {
  return std::sqrt(DistanceSqr(x1, y1, x2, y2));
}

// 1 to 4, counter-clockwise from +x, for the way from the first point to the second.
inline int GetQuadrant(float x1, float y1, float x2, float y2) {
  const float degrees = std::atan2(y2 - y1, x2 - x1) * 57.29578f;
  return FloorToInt(std::fmod(degrees + 360, 360.0f) / 90) + 1;
}
inline int GetQuadrant(Vec3 a, Vec3 b) { return GetQuadrant(a.x, a.y, b.x, b.y); }

// Circles that only touch do not hit.
inline bool IsHitCircleCircle(float x1, float y1, float x2, float y2, float distSqr) {
  return DistanceSqr(x1, y1, x2, y2) < distSqr;
}
inline bool IsHitCircleCircle(float x1, float y1, float r1, float x2, float y2, float r2) {
  return IsHitCircleCircle(x1, y1, x2, y2, Squared(r1 + r2));
}
inline bool IsHitCircleCircle(Vec3 a, Vec3 b, float distSqr) { return DistanceSqr(a, b) < distSqr; }

}  // namespace CollisionUtil

}  // namespace Jorvu
