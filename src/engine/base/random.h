#pragma once

#include <cstdint>

#include "engine/base/math.h"

namespace engine {

// A small generator that gives the same numbers for a seed on every platform.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state(seed) {}

  uint64_t Next();
  // Uniform in [0, 1).
  float Value();
  // Uniform in [min, max); min when the range is empty.
  int Range(int min, int max);
  float Range(float min, float max);
  Vec2 InsideUnitCircle();

 private:
  uint64_t state;
};

// All chance comes from the run's seed, so that a seed and a list of inputs replay a game.
namespace Random {

// The generator that the game's rules share. Assign to it to reseed.
Rng& shared();
// For chance that only changes the look of things, so that an effect never shifts the rules' draws.
Rng& cosmetic();
// A seed for a further generator, in place of the clock.
uint64_t FreshSeed();

}  // namespace Random

}  // namespace engine
