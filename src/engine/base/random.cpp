/*
 * Produces repeatable random numbers from the run's seed. Generators lives in PerRun, so its
 * streams start over with each run, and draws from shared leave cosmetic undisturbed.
 */
#include "engine/base/random.h"

#include <cmath>

#include "engine/base/per_run.h"
#include "engine/base/run_config.h"

namespace engine {
namespace {

struct Generators {
  // Must stay first: members are initialised in this order, and the other two draw their seeds
  // from it.
  Rng seeds{CurrentRun().seed};
  Rng shared{seeds.Next()};
  Rng cosmetic{seeds.Next()};
};

}  // namespace

// The SplitMix64 sequence.
uint64_t Rng::Next() {
  uint64_t bits = state += 0x9e3779b97f4a7c15;
  bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
  bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
  return bits ^ (bits >> 31);
}

// Twenty-four bits fit a float exactly, so the result stays below 1.
float Rng::Value() { return static_cast<float>(Next() >> 40) / (1 << 24); }

int Rng::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<uint64_t>(int64_t{max} - min);
  return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

float Rng::Range(float min, float max) { return min + (max - min) * Value(); }

Vec2 Rng::InsideUnitCircle() {
  const float angle = Value() * 2 * kPi;
  // The square root spreads points evenly over the area; without it they would crowd the centre.
  return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

Rng& Random::shared() { return PerRun<Generators>().shared; }
Rng& Random::cosmetic() { return PerRun<Generators>().cosmetic; }
uint64_t Random::FreshSeed() { return PerRun<Generators>().seeds.Next(); }

}  // namespace engine
