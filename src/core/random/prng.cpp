/*
 * Maps a generator's draws in [0, 1) to ranges, choices, texts and shaped distributions, and times
 * the generators against each other. Choices and texts pick an index through the integer range. A
 * two-part range makes one draw over the joined lengths and shifts it past the gap. Gauss keeps
 * half of its work for the next call, so the results depend on earlier calls as well as on the
 * generator.
 */
#include "core/random/prng.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

#include "core/math/math_util.h"
#include "engine/base/format.h"
#include "engine/base/log.h"

namespace Jorvu {

int RandomDraws::Range(int min, int max) {
  // Equal ends return without a draw, so the generator does not advance.
  if (min == max) return min;
  if (min > max) std::swap(min, max);
  // The width is taken in 64 bits because max - min + 1 can overflow an int. For 1 to 6, a draw of
  // 0.5 gives 1 + 6 * 0.5 = 4.
  const float drawn =
      static_cast<float>(min) + static_cast<float>(int64_t{max} - min + 1) * value();
  // Rounding, or cutting a negative draw towards zero, can pass the upper end.
  return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(drawn), min, max));
}

float RandomDraws::Range(float min, float max) {
  if (min == max) return min;
  if (min > max) std::swap(min, max);
  // Rounding in the sum could pass max, hence the cap.
  return std::min(min + (max - min) * value(), max);
}

int RandomDraws::Range(int min1, int max1, int min2, int max2) {
  // For 1..3 and 10..12 the draw covers 0..4, so r is 1..5. An r of 3 stays, while 4 becomes 4 +
  // 10 - 3 = 11 and 5 becomes 12.
  const int64_t r = int64_t{min1} + Range(static_cast<int>(int64_t{max1} - min1 + max2 - min2));
  return static_cast<int>(r > max1 ? r + min2 - max1 : r);
}

float RandomDraws::Range(float min1, float max1, float min2, float max2) {
  const float r = min1 + Range((max1 - min1) + max2 - min2);
  return r > max1 ? (min2 - max1) + r : r;
}

int RandomDraws::Choice(std::span<const int> nums) {
  if (nums.empty()) throw std::out_of_range("There is nothing to choose from.");
  // Range includes its upper end, so the last index is passed, not the size.
  return nums[Range(static_cast<int>(nums.size()) - 1)];
}

int RandomDraws::Choice(std::span<const int> weight, int max) {
  return MathUtil::WeightedIndex(weight, Range(max));
}

std::string RandomDraws::RandomString(int length) {
  // A negative length gives an empty text.
  std::string text(std::max(length, 0), ' ');
  for (char& symbol : text) {
    symbol = AVAILABLE_CHARS[Range(static_cast<int>(AVAILABLE_CHARS.size()) - 1)];
  }
  return text;
}

float RandomDraws::Triangular(float low, float high, std::optional<float> mode) {
  const float u = value();
  // The share of the range below the mode. For 0 to 10 with mode 2 it is 0.2: u = 0.05 gives 10 *
  // sqrt(0.01) = 1, and u = 0.8 gives 10 - 10 * sqrt(0.16) = 6. Equal ends would divide by zero.
  const float c = mode && high != low ? (*mode - low) / (high - low) : 0.5f;
  if (u > c) return high + (low - high) * std::sqrt((1 - u) * (1 - c));
  return low + (high - low) * std::sqrt(u * c);
}

float RandomDraws::Gauss(float mu, float sigma) {
  // Taking the stored value also empties it. It is kept unscaled, so the next call can apply its
  // own mu and sigma.
  std::optional<float> z = std::exchange(gaussNext, {});
  if (!z) {
    const float angle = value() * engine::kPi * 2;
    // 1 - value() lies in (0, 1], which keeps the logarithm away from zero.
    const float radius = std::sqrt(-2 * std::log(1 - value()));
    z = radius * std::cos(angle);
    gaussNext = radius * std::sin(angle);
  }
  return *z * sigma + mu;
}

void TestPRNG::OnFirstFrame() {
  // The baseline has to run first, since the other percentages are relative to its time.
  maxTime = Benchmark(EngineRandom(1));
  Benchmark(SystemRandom(1));
  Benchmark(MersenneTwister(1));
  Benchmark(Xor128(1));
  Benchmark(XorshiftPlus(1));
}

int64_t TestPRNG::Benchmark(IRandomNumberGenerator&& generator) {
  using Clock = std::chrono::steady_clock;
  const std::string name = engine::ShortTypeName(typeid(generator));
  std::unordered_set<float> distinct;
  int64_t elapsed = 0;
  for (int i = 0; i < count; ++i) {
    const Clock::time_point start = Clock::now();
    const float drawn = generator.Next();
    // The clock covers the draw alone; filling the set stays outside it.
    elapsed += std::chrono::nanoseconds(Clock::now() - start).count();
    if (!(drawn > 0)) {
      engine::Log::Info(name);
      break;
    }
    distinct.insert(drawn);
  }
  if (maxTime < 0) maxTime = elapsed;
  engine::Log::Info(
      engine::Format(" - {0}: {1:0.00}% / repeat={2:0.00}%", name,
                     100.0 * static_cast<double>(elapsed) / static_cast<double>(maxTime),
                     100 * (1 - static_cast<double>(distinct.size()) / count)));
  return elapsed;
}

}  // namespace Jorvu
