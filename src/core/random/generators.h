#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string_view>

namespace Jorvu {

// A seedable source of floats in [0, 1). A generator ignores the kinds of seeding it does not
// override.
class IRandomNumberGenerator {
 public:
  virtual ~IRandomNumberGenerator() = default;
  virtual void Seed(uint32_t /*seed*/) {}
  virtual void Seed(std::string_view /*seed*/) {}
  virtual float Next() = 0;

  // Narrowing a generator's largest words to a float would round them up to 1.
  static constexpr float BelowOne(float draw) { return draw < 1 ? draw : 0x1.fffffep-1f; }
};

// MT19937.
class MersenneTwister : public IRandomNumberGenerator {
 public:
  explicit MersenneTwister(int seed);
  float Next() override;
  uint32_t NextWord();

 private:
  std::array<uint32_t, 624> mt;
  size_t index = 0;
};

// Marsaglia's xorshift128. The numeric seed 0 gives nothing but zeros.
class Xor128 : public IRandomNumberGenerator {
 public:
  explicit Xor128(uint32_t seed) { Xor128::Seed(seed); }
  void Seed(uint32_t seed) override;
  // By the xor of the text's UTF-16 units. An empty text stands for eight random letters.
  void Seed(std::string_view seed) override;
  float Next() override;
  void Reset() { x = y = z = w = 0; }

 private:
  uint32_t x = 0, y = 0, z = 0, w = 0;
};

// xorshift128+. The seed 0 counts as 1.
class XorshiftPlus : public IRandomNumberGenerator {
 public:
  explicit XorshiftPlus(int seed);
  float Next() override;

 private:
  uint64_t A = 181353, B = 7;
};

// A generator of the standard library.
class SystemRandom : public IRandomNumberGenerator {
 public:
  using IRandomNumberGenerator::Seed;

  explicit SystemRandom(uint32_t seed) : rng(seed) {}
  void Seed(uint32_t seed) override { rng.seed(seed); }
  float Next() override;

 private:
  std::minstd_rand rng;
};

// The engine's shared generator. Seeding it, as the constructor does, affects all its users.
class EngineRandom : public IRandomNumberGenerator {
 public:
  using IRandomNumberGenerator::Seed;

  explicit EngineRandom(uint32_t seed) { EngineRandom::Seed(seed); }
  void Seed(uint32_t seed) override;
  float Next() override;
};

}  // namespace Jorvu
