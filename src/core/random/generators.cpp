/*
 * Steps integer generators and scales their words to floats, which BelowOne keeps under 1. Each
 * object holds its own state, except EngineRandom, which reads and replaces the engine's shared
 * generator. An empty text seed for Xor128 also draws from that one.
 */
#include "core/random/generators.h"

#include <string>
#include <utility>

#include "core/text/utf8.h"
#include "engine/base/random.h"

namespace Jorvu {

MersenneTwister::MersenneTwister(int seed) {
  mt[0] = static_cast<uint32_t>(seed);
  for (uint32_t i = 1; i < mt.size(); ++i) mt[i] = 1812433253 * (mt[i - 1] ^ mt[i - 1] >> 30) + i;
}

uint32_t MersenneTwister::NextWord() {
  // Renewing each word just before its use equals renewing all of them at the start of a round.
  const size_t next = (index + 1) % mt.size();
  // The top bit comes from this word and the rest from the next. From index 227 on, the word 397
  // places ahead wraps round to one already renewed.
  uint32_t y = (mt[index] & 0x80000000) | (mt[next] & 0x7fffffff);
  y = mt[index] = mt[(index + 397) % mt.size()] ^ y >> 1 ^ (y & 1 ? 0x9908b0df : 0);
  index = next;
  // Scrambles the output only; mt keeps the plain word.
  y ^= y >> 11;
  y ^= y << 7 & 0x9d2c5680;
  y ^= y << 15 & 0xefc60000;
  return y ^ y >> 18;
}

float MersenneTwister::Next() { return BelowOne(static_cast<float>(NextWord()) * 0x1p-32f); }

void Xor128::Seed(uint32_t seed) {
  // Clears the old state so that equal seeds repeat the same numbers; the draws then spread x into
  // the other words.
  Reset();
  x = seed;
  for (int i = 0; i < 64; ++i) Xor128::Next();
}

void Xor128::Seed(std::string_view seed) {
  std::u32string text = Utf8::Decode(seed);
  while (seed.empty() && text.size() < 8) {
    text += static_cast<char32_t>(engine::Random::shared().Range(+'A', 'Z' + 1));
  }
  uint32_t hash = 0;
  for (const char32_t c : text) {
    hash ^= c < 0x10000 ? c : (0xd800 | (c - 0x10000) >> 10) ^ (0xdc00 | (c & 0x3ff));
  }
  // Zero would stick. No text hashes to its stand-in.
  Seed(hash == 0 ? 0x10000 : hash);
}

float Xor128::Next() {
  const uint32_t t = x ^ x << 11;
  x = y;
  y = z;
  z = w;
  w ^= w >> 19 ^ t ^ t >> 8;
  return BelowOne(static_cast<float>(w) * 0x1p-32f);
}

XorshiftPlus::XorshiftPlus(int seed) {
  const uint32_t factor = seed == 0 ? 1 : seed;
  A *= factor;
  B *= factor;
}

float XorshiftPlus::Next() {
  uint64_t s1 = std::exchange(A, B);
  s1 ^= s1 << 23;
  B = s1 ^ A ^ s1 >> 17 ^ A >> 26;
  return BelowOne(static_cast<float>(static_cast<double>(B + A)) * 0x1p-64f);
}

// minstd_rand yields 1 to 2147483646, and its top values round to 1 as floats.
float SystemRandom::Next() { return BelowOne(static_cast<float>(rng()) / 2147483647.0f); }

void EngineRandom::Seed(uint32_t seed) { engine::Random::shared() = engine::Rng(seed); }
float EngineRandom::Next() { return engine::Random::shared().Value(); }

}  // namespace Jorvu
