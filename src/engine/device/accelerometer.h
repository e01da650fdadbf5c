#pragma once

#include "engine/base/math.h"
#include "engine/base/per_run.h"

// The device's acceleration, in multiples of gravity. A desktop has no such sensor, so it reads as
// a device held upright and still until something feeds it.
namespace engine::Accelerometer {

namespace detail {
struct Reading {
  Vec3 value{0, -1, 0};
};
}  // namespace detail

inline Vec3 acceleration() { return PerRun<detail::Reading>().value; }
inline void Feed(Vec3 value) { PerRun<detail::Reading>().value = value; }

}  // namespace engine::Accelerometer
