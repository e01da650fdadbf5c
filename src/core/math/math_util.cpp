/*
 * Supplies checked integer conversion, random draws, sample statistics and angle and direction
 * geometry. The ordinary draws take their bits from one shared generator, so an added or dropped
 * draw shifts the results of the later ones. The SeedRandomRange functions keep a separate state
 * beside it, which the other draws leave alone. The statistics and the geometry keep no state.
 */
#include "core/math/math_util.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <stdexcept>

#include "engine/base/per_run.h"
#include "engine/base/random.h"

namespace Jorvu {

using engine::Vec3;

int TruncateToInt(double value) {
  // The limits lie just outside the int range because the cast drops the fraction: 2147483647.5
  // still fits. Written as a negation, the test also catches not-a-number, and it must come before
  // the cast, which is undefined for values out of range.
  if (!(value > -2147483649.0 && value < 2147483648.0)) {
    throw std::overflow_error("The number does not fit an integer.");
  }
  return static_cast<int>(value);
}

int RoundToInt(double value) { return TruncateToInt(std::nearbyint(value)); }
// Unlike a plain cast this goes down for negative values: -0.5 gives -1, not 0.
int FloorToInt(double value) { return TruncateToInt(std::floor(value)); }
int CeilToInt(double value) { return TruncateToInt(std::ceil(value)); }

namespace MathUtil {
namespace {

struct Generators {
  engine::Rng rnd{engine::Random::FreshSeed() & 0xFFFF};
  // The state of SeedRandomRange, which starts at 6 unless a caller sets a seed. It is 64 bits
  // wide so that the multiplication there cannot overflow.
  int64_t seed = 6;
};

uint64_t NextBits() { return engine::PerRun<Generators>().rnd.Next(); }

// The top 53 bits fill a double's precision exactly, so the result is in [0, 1) without rounding.
double NextDouble() { return static_cast<double>(NextBits() >> 11) * 0x1p-53; }

// Takes wide bounds, so that no sum of two ints overflows.
int64_t DrawInclusive(int64_t a, int64_t b) {
  if (a == b) return a;
  // The ends may be swapped: 5 and 2 give a count of 4 and values from 2 to 5.
  const auto count = static_cast<uint64_t>(std::abs(b - a)) + 1;
  return std::min(a, b) + static_cast<int64_t>(NextBits() % count);
}

// The ratio of two polynomials of degree seven, the lowest coefficients first.
struct Rational {
  // Horner's scheme, from the highest coefficient down to the first.
  float At(float x) const {
    float top = 0, bottom = 0;
    for (int i = 7; i >= 0; --i) {
      top = top * x + numerator[i];
      bottom = bottom * x + denominator[i];
    }
    return top / bottom;
  }

  std::array<float, 8> numerator, denominator;
};

// Wichura's algorithm AS 241.
float StandardNormalQuantile(float p) {
  constexpr Rational kCentral{{3.3871328728f, 133.14166789f, 1971.5909503f, 13731.693766f,
                               45921.953932f, 67265.770927f, 33430.575584f, 2509.0809287f},
                              {1, 42.313330702f, 687.18700749f, 5394.1960214f, 21213.794302f,
                               39307.895800f, 28729.085736f, 5226.4952789f}};
  constexpr Rational kIntermediate{
      {1.4234371107f, 4.6303378462f, 5.7694972215f, 3.6478483248f, 1.2704582525f, 0.24178072518f,
       2.2723844989e-2f, 7.7454501428e-4f},
      {1, 2.0531916266f, 1.6763848302f, 0.68976733499f, 0.14810397643f, 1.5198666564e-2f,
       5.4759380850e-4f, 1.0507500716e-9f}};
  constexpr Rational kTail{{6.6579046435f, 5.4637849112f, 1.7848265399f, 0.29656057183f,
                            2.6532189527e-2f, 1.2426609474e-3f, 2.7115555687e-5f, 2.0103343993e-7f},
                           {1, 0.59983220656f, 0.13692988092f, 1.4875361291e-2f, 7.8686913115e-4f,
                            1.8463183175e-5f, 1.4215117583e-7f, 2.0442631034e-15f}};
  const float q = p - 0.5f;
  if (std::abs(q) <= 0.425f) return q * kCentral.At(0.180625f - q * q);
  const float r = std::sqrt(-std::log(std::min(p, 1 - p)));
  return std::copysign(r <= 5 ? kIntermediate.At(r - 1.6f) : kTail.At(r - 5), q);
}

}  // namespace

float Random() {
  // Narrowing could round a draw up to 1.
  return std::min(static_cast<float>(NextDouble()), std::nextafter(1.0f, 0.0f));
}

int Random(int max) {
  if (max < 0) throw std::out_of_range("The upper bound must not be negative.");
  // A max of 0 is raised to 1 to avoid a modulo by zero, and it still uses up a draw.
  return static_cast<int>(NextBits() % static_cast<uint64_t>(std::max(max, 1)));
}

int RandomRange(int min, int max) { return static_cast<int>(DrawInclusive(min, max)); }
int RandomRange(int max) { return RandomRange(0, max); }

int RandomRange(int min1, int max1, int min2, int max2) {
  // One draw covers both ranges laid end to end. For 1, 3, 10, 12 r runs from 1 to 5; 4 and 5 lie
  // past max1 and become 11 and 12.
  const int64_t r = min1 + DrawInclusive(0, int64_t{max1} - min1 + max2 - min2);
  return static_cast<int>(r > max1 ? r + min2 - max1 : r);
}

float RandomRangeFloat(float min, float max) {
  return min == max ? min : Uniform(std::min(min, max), std::max(min, max));
}

float RandomRangeFloat(float max) { return RandomRangeFloat(0, max); }

float RandomRangeFloat(float min1, float max1, float min2, float max2) {
  const float r = min1 + ((max1 - min1) + max2 - min2) * Random();
  // For 0, 1, 5, 7 the joined length is 3, and an r of 2 moves across the gap to 6.
  return r > max1 ? (min2 - max1) + r : r;
}

bool RandomBool() { return RandomRange(0, 1) == 1; }
// A prob of 0 or less returns without a draw, and a prob of 1 or more always succeeds because the
// draw stays below 1.
bool RandomBool(float prob) { return prob > 0 && NextDouble() <= prob; }
int RandomPN() { return RandomBool() ? 1 : -1; }

int RandomChoice(std::span<const int> nums) {
  if (nums.empty()) throw std::out_of_range("There is nothing to choose from.");
  return nums[Random(static_cast<int>(nums.size()))];
}

int RandomChoice(std::span<const int> weight, int max) {
  return WeightedIndex(weight, RandomRange(0, max));
}

// With weights 1, 0 and 3, draw 0 picks index 0 and draws 1 to 3 pick index 2. A draw at or beyond
// the total runs off the loop and keeps the last positive weight; a negative draw picks the first
// one.
int WeightedIndex(std::span<const int> weight, int draw) {
  int chosen = -1;
  int64_t sum = 0;
  for (int i = 0; i < std::ssize(weight); ++i) {
    if (weight[i] < 1) continue;
    chosen = i;
    sum += weight[i];
    if (sum > draw) break;
  }
  if (chosen < 0) throw std::out_of_range("No weight is positive.");
  return chosen;
}

float Uniform(float min, float max) { return (max - min) * Random() + min; }

float Triangular(float p, float min, float max, float center) {
  // The rising side holds (center - min) / (max - min) of the probability, and each side inverts
  // its own square. From 0 to 10 with the peak at 4, p = 0.1 gives 2 and p = 0.85 gives 7.
  if (p <= (center - min) / (max - min)) return min + std::sqrt((max - min) * (center - min) * p);
  return max - std::sqrt((1 - p) * (max - min) * (max - center));
}

float Triangular(float min, float max, float center) {
  return Triangular(Uniform(0, 1), min, max, center);
}

// The triangular value is a fraction of the range, so tmin and tmax are normally 0 and 1. Over 1
// to 6 a value of 0.55 gives the floor of 3.3 + 1, which is 4.
int TriangularRandomRange(int min, int max, float center, float tmin, float tmax) {
  const auto count = static_cast<float>(int64_t{max} - min + 1);
  return FloorToInt(Triangular(tmin, tmax, center) * count + static_cast<float>(min));
}

int SeedRandomRange(int min, int max) {
  constexpr int64_t kModulus = 233280;
  int64_t& seed = engine::PerRun<Generators>().seed;
  // The second modulo brings a negative seed back into 0 to 233279. From 6 the state becomes
  // 105103, and a range of 0 to 9 then yields 4.
  seed = ((seed * 9301 + 49297) % kModulus + kModulus) % kModulus;
  const auto count = static_cast<float>(int64_t{max} - min + 1);
  return FloorToInt(min + static_cast<double>(static_cast<float>(seed) / kModulus * count));
}

int SeedRandomRange(int max) { return SeedRandomRange(0, max); }

int SeedRandomRange(int min, int max, int seed) {
  // Replaces the shared state, so later calls without a seed continue from here too.
  engine::PerRun<Generators>().seed = seed;
  return SeedRandomRange(min, max);
}

float Mean(std::span<const float> values) {
  float sum = 0;
  for (const float value : values) sum += value;
  // No values give 0 / 0, which is not-a-number.
  return sum / static_cast<float>(values.size());
}

float Median(std::span<const float> values) {
  if (values.empty()) throw std::out_of_range("No values have no median.");
  std::vector<float> sorted(values.begin(), values.end());
  // Sorting needs a total order, so not-a-number counts as the smallest value.
  std::sort(sorted.begin(), sorted.end(),
            [](float a, float b) { return a < b || (std::isnan(a) && !std::isnan(b)); });
  // Four values give index 1, the lower of the two in the middle.
  return sorted[(sorted.size() - 1) / 2];
}

float Variance(std::span<const float> values, float mean) {
  float sum = 0;
  for (const float value : values) sum += (mean - value) * (mean - value);
  // Divides by one less than the count, as for a sample: 2, 4 and 6 around 4 give 8 / 2 = 4. A
  // single value around itself gives not-a-number.
  return sum / static_cast<float>(std::ssize(values) - 1);
}

float Variance(std::span<const float> values) { return Variance(values, Mean(values)); }
float StdDev(float variance) { return std::sqrt(variance); }
float StdDev(std::span<const float> values, float mean) { return StdDev(Variance(values, mean)); }
float StdDev(std::span<const float> values) { return StdDev(Variance(values)); }

float NormsInv(float p, float mu, float sigma) {
  if (p < 0 || p > 1) {
    throw std::invalid_argument("The probality p must be bigger than 0 and smaller than 1");
  }
  if (sigma < 0) throw std::invalid_argument("The standard deviation sigma must be positive");
  // The ends come before the sigma test below, so they are infinite even for a sigma of 0.
  if (p == 0) return -std::numeric_limits<float>::infinity();
  if (p == 1) return std::numeric_limits<float>::infinity();
  return sigma == 0 ? mu : StandardNormalQuantile(p) * sigma + mu;
}

int AddDirectionIndex(int currDir, int offset) {
  // The 8 keeps the remainder from going negative for sums down to -8: direction 0 with offset -1
  // gives 7 % 4 = 3.
  return static_cast<int>((int64_t{currDir} + offset + 8) % 4);
}

Vec3 MoveByDirectionIndex(int currDir, float dist) {
  return MoveByDirectionIndex(currDir, Vec3(), dist);
}

Vec3 MoveByDirectionIndex(int currDir, Vec3 from, float dist) {
  switch (currDir) {
    case 0: return from - Vec3(0, 0, dist);
    case 1: return from - Vec3(dist, 0, 0);
    case 2: return from + Vec3(0, 0, dist);
    case 3: return from + Vec3(dist, 0, 0);
    // An unknown direction, such as the -1 of a failed lookup, does not move the point.
    default: return from;
  }
}

bool IsPast(int dirIndex, Vec3 pos, Vec3 target) {
  // Projects the way from target to pos onto a unit step in the direction. Standing level with the
  // target does not count as past it.
  return glm::dot(pos - target, MoveByDirectionIndex(dirIndex, 1)) > 0;
}

Vec3 CalcPostionOnCircle(float radius, float deg, float cx, float cy) {
  const float angle = deg * engine::kDegToRad;
  return {std::cos(angle) * radius + cx, std::sin(angle) * radius + cy, 0};
}

float ToPositiveAngle(float angle) {
  const float rest = std::fmod(angle, 360.0f);
  return rest < 0 || (rest == 0 && angle > 0) ? rest + 360 : rest;
}

float Angle(Vec3 a, Vec3 b) {
  // Works for vectors of different lengths without normalizing them. Adding 0.0f turns a dot
  // product of -0 into +0; otherwise a zero vector could give 180 instead of 0.
  return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b) + 0.0f) * engine::kRadToDeg;
}

float AngleY(Vec3 a, Vec3 b) { return Angle(a, {a.x, b.y, a.z}); }

float BetweeenAngle(float a, float b) {
  const float difference = std::abs(a - b);
  // Both angles must come from the same turn: 350 and 10 differ by 340, so the result is 20.
  return std::min(difference, 360 - difference);
}

bool IsAngleBetween(float x, float a, float b) {
  // The signed offset of an angle from x, in [-180, 180). The ends enclose x when their offsets
  // have opposite signs and lie less than 180 apart: for x = 0, 350 and 20 become -10 and 20. An x
  // on either end gives a product of 0 and so false.
  const auto seenFromX = [x](float angle) {
    return std::fmod(std::fmod(angle - x + 180, 360.0f) + 360, 360.0f) - 180;
  };
  const float c = seenFromX(a);
  const float d = seenFromX(b);
  return c * d < 0 && std::abs(c - d) < 180;
}

float RoundToNearest(float v, float roundToNearest) {
  // Halves go to the even multiple: with a step of 5, 2.5 gives 0 and 7.5 gives 10. A step of 0
  // gives not-a-number.
  return std::nearbyint(v / roundToNearest) * roundToNearest;
}

bool IsSame(float a, float b, float threshold) { return std::abs(a - b) <= threshold; }

bool IsSame(Vec3 a, Vec3 b, float threshold) {
  // Compares axis by axis, so the tolerance is a cube and not a sphere.
  return IsSame(a.x, b.x, threshold) && IsSame(a.y, b.y, threshold) && IsSame(a.z, b.z, threshold);
}

float CalcJumpDistance(float velocityX, float velocityY, float gravity) {
  const float timeUp = velocityY / gravity;
  const float height = velocityY * timeUp - 0.5f * gravity * timeUp * timeUp;
  // Adds the time to fall back from the peak to the starting height. Speeds 3 and 10 with gravity
  // 10 rise for 1, reach 5 and fall for 1, so the distance is 6.
  return (timeUp + std::sqrt(2 * height / gravity)) * velocityX;
}

std::vector<Vec3> GetJumpTrajectory(float velocityX, float velocityY, float gravity, int length,
                                    Vec3 initialPos) {
  if (length < 0) throw std::overflow_error("The length must not be negative.");
  std::vector<Vec3> points;
  for (int i = 0; i < length; ++i) {
    // Both ends of the second are included: five points fall at 0, 0.25, 0.5, 0.75 and 1. The
    // lower limit of 1 avoids 0 / 0 for a single point.
    const float t = static_cast<float>(i) / static_cast<float>(std::max(1, length - 1));
    points.push_back(initialPos + Vec3(velocityX * t, velocityY * t - 0.5f * gravity * t * t, 0));
  }
  return points;
}

}  // namespace MathUtil
}  // namespace Jorvu
