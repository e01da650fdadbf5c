#pragma once

#include "engine/base/random.h"

namespace Jorvu {

// A stretch of numbers.
struct RangeFloat {
  float length() const { return end - start; }
  void SetLength(float value) { end = start + value; }

  float start = 0, end = 0;
};

// A setting that stands for a fresh draw from min up to, but not including, max each time it is
// read.
template <class T>
struct DrawnRange {
  T Get() const { return engine::Random::shared().Range(min, max); }
  operator T() const { return Get(); }

  T min = 0, max = 0;
};

using FloatRange = DrawnRange<float>;
using IntRange = DrawnRange<int>;

}  // namespace Jorvu
