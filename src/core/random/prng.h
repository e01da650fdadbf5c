#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/random/generators.h"
#include "engine/scene/component.h"

namespace Jorvu {

// Turns a generator's floats into ranges, coin flips, choices, texts and shaped draws.
class RandomDraws {
 public:
  static constexpr std::string_view AVAILABLE_CHARS =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
      "`~!@#$%^&*()-_=+|[]{};:',./<>?";
  static constexpr std::string_view AVAILABLE_ALPHA_CHARS = AVAILABLE_CHARS.substr(0, 52);
  static constexpr std::string_view AVAILABLE_ALPHANUM_CHARS = AVAILABLE_CHARS.substr(0, 62);

  virtual ~RandomDraws() = default;

  // In [0, 1), whatever the generator gives.
  float value() { return IRandomNumberGenerator::BelowOne(generator().Next()); }

  // Both ends are included and may come in either order. The draw is cut towards zero, so in a
  // range across zero the 0 gets the lowest value's share too.
  int Range(int min, int max);
  int Range(int max) { return Range(0, max); }
  float Range(float min, float max);
  float Range(float max) { return Range(0.0f, max); }
  // From min1..max1 or from above min2 up to max2.
  int Range(int min1, int max1, int min2, int max2);
  float Range(float min1, float max1, float min2, float max2);

  bool RandomBool() { return Range(0, 1) == 1; }
  bool RandomBool(float chance) { return chance > 0 && chance >= value(); }
  int RandomPN() { return RandomBool() ? 1 : -1; }
  int RandomPN(float chance) { return RandomBool(chance) ? 1 : -1; }
  // As the two forms of MathUtil::RandomChoice.
  int Choice(std::span<const int> nums);
  int Choice(std::span<const int> weight, int max);
  std::string RandomString(int length);

  // Peaks at the mode, or else in the middle.
  float Triangular(float low, float high, std::optional<float> mode = {});
  // Every other call uses no draw.
  float Gauss(float mu, float sigma);

 private:
  virtual IRandomNumberGenerator& generator() = 0;

  std::optional<float> gaussNext;
};

// The draws over a generator of its own.
template <class T>
class PRNG : public RandomDraws {
 public:
  explicit PRNG(T rngImplementation) : rnd(std::move(rngImplementation)) {}

  T rnd;

 private:
  IRandomNumberGenerator& generator() override { return rnd; }
};

// Times each generator against the engine's, and logs that with the share of repeated values. It
// reseeds the engine's generator.
class TestPRNG : public engine::Component {
 public:
  int count = 1'000'000;

 private:
  void OnFirstFrame() override;
  int64_t Benchmark(IRandomNumberGenerator&& generator);

  // The first generator's time in nanoseconds, once measured.
  int64_t maxTime = -1;
};

}  // namespace Jorvu
