/*
 * Checks the random generators, the draws that PRNG shapes from them, the benchmark component and
 * the disk sampler. Generators are compared with reference sequences, and PRNG is fed a constant
 * generator so that each result can be worked out by hand or pushed to its limit. Sampled points
 * have no fixed expected positions, so they are tested for bounds, count and spacing.
 */
#include <cmath>
#include <glm/geometric.hpp>
#include <set>

#include "core/math/math_util.h"
#include "core/random/poisson_disk_sampler.h"
#include "core/random/prng.h"
#include "core/random/ranges.h"
#include "support/engine_test.h"

namespace Jorvu {
namespace {

using engine::Vec2;
using RandomTest = EngineTest;

// Returns the same value on every draw and counts the draws, which shows both what an extreme
// value leads to and whether a draw was made at all.
struct Stuck : IRandomNumberGenerator {
  explicit Stuck(float value) : value(value) {}
  float Next() override {
    ++draws;
    return value;
  }

  float value;
  int draws = 0;
};

TEST_F(RandomTest, TheTwistersWordsAreTheStandardLibrarys) {
  for (const int seed : {5489, 0, -1}) {
    MersenneTwister ours(seed);
    std::mt19937 reference(static_cast<uint32_t>(seed));
    // The twister renews its state after 624 words, so 2000 words cover several renewals.
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours.NextWord(), reference()) << i;
  }
}

TEST_F(RandomTest, TheXorshiftsFollowTheirRecurrences) {
  // Worked out separately in unbounded integers.
  EXPECT_FLOAT_EQ(Xor128(3).Next(), 0.27755961f);
  XorshiftPlus plus(5);
  for (int i = 1; i < 20; ++i) plus.Next();
  EXPECT_FLOAT_EQ(plus.Next(), 0.04639521f);
  EXPECT_EQ(XorshiftPlus(0).Next(), XorshiftPlus(1).Next());
}

TEST_F(RandomTest, NoTextSeedSticksAtZero) {
  Xor128 generator(0);
  EXPECT_EQ(generator.Next(), 0);
  // "AB" seeds like 3, which is 65 xor 66. By that rule "AA" would come to 0, the seed that
  // repeats zero, so it has to end up as something else.
  generator.Seed("AB");
  EXPECT_EQ(generator.Next(), Xor128(3).Next());
  for (const char* text : {"AA", ""}) {
    generator.Seed(text);
    EXPECT_GT(generator.Next(), 0);
  }
}

TEST_F(RandomTest, EvenTheHighestDrawStaysInBounds) {
  PRNG prng{Stuck(1)};
  EXPECT_LT(prng.value(), 1);
  EXPECT_EQ(prng.Range(1000, 1003), 1003);
  EXPECT_EQ(prng.Range(-1, -5), -1);
  // The width of this range does not fit an int.
  EXPECT_GT(prng.Range(INT32_MIN, INT32_MAX), 0);
  EXPECT_EQ(prng.Range(0, 9, 27, 36), 36);
  EXPECT_EQ(prng.Choice(std::vector{4, 5, 6}), 6);
  // The highest draw must land on the last positive weight, index 1, and not on the zero after it.
  EXPECT_EQ(prng.Choice(std::vector{4, 5, 0}, 9), 1);
  EXPECT_EQ(prng.RandomString(3),
            "?"
            "??");
  EXPECT_TRUE(std::isfinite(prng.Gauss(0, 1)));
}

TEST_F(RandomTest, ShapedDraws) {
  PRNG prng{Stuck(0.125f)};
  EXPECT_EQ(prng.Range(3, 3), 3);
  EXPECT_FALSE(prng.RandomBool(0));
  EXPECT_EQ(prng.rnd.draws, 0);
  EXPECT_EQ(prng.Range(-5, 5), -3);
  // The peak defaults to the middle, 4, so the draw gives sqrt(0.125 * 8 * 4) = 2.
  EXPECT_EQ(prng.Triangular(0, 8), 2);
  EXPECT_NEAR(prng.Triangular(0, 8, 0), MathUtil::Triangular(0.125f, 0, 8, 0), 1e-5);

  PRNG twister{MersenneTwister(1)};
  std::vector<float> sample(4000);
  for (float& value : sample) value = twister.Gauss(10, 2);
  // The standard error is 2 / sqrt(4000), about 0.03, and the fixed seed makes the outcome
  // repeatable.
  EXPECT_NEAR(MathUtil::Mean(sample), 10, 0.15);
  EXPECT_NEAR(MathUtil::StdDev(sample), 2, 0.15);

  std::set<int> seen;
  for (int i = 0; i < 100; ++i) seen.insert(IntRange{0, 3});
  EXPECT_EQ(seen, (std::set{0, 1, 2}));
}

TEST_F(RandomTest, TheBenchmarkReportsEachGeneratorAgainstTheFirst) {
  // The listener holds its own share of the list, so it stays valid even if called after the test
  // has returned.
  auto lines = std::make_shared<std::vector<std::string>>();
  engine::Log::AddListener(
      [lines](const std::string& line, engine::LogType) { lines->push_back(line); });
  NewObject().Add<TestPRNG>().count = 50;
  Step();
  ASSERT_EQ(lines->size(), 5u);
  EXPECT_EQ(lines->front(), " - EngineRandom: 100.00% / repeat=0.00%");
  EXPECT_TRUE(lines->back().starts_with(" - XorshiftPlus: "));
}

TEST_F(RandomTest, SampledPointsFillTheAreaAndKeepTheirDistance) {
  using namespace PoissonDiskSampler;
  const auto square = SampleRectangle({-3, 2}, {7, 12}, 1), disc = SampleCircle({5, 5}, 6, 1);
  for (const Vec2& p : square) EXPECT_TRUE(p.x >= -3 && p.x <= 7 && p.y >= 2 && p.y <= 12);
  for (const Vec2& p : disc) EXPECT_LE(glm::distance(p, {5, 5}), 6);
  for (const auto& points : {square, disc}) {
    EXPECT_GT(points.size(), 55u);
    for (size_t i = 0; i < points.size(); ++i) {
      for (size_t j = 0; j < i; ++j) ASSERT_GE(glm::distance(points[i], points[j]), 1);
    }
  }
  // The tiny but positive distance is refused too, since filling the circle at that spacing would
  // take an enormous number of points.
  for (const float distance : {0.0f, -1.0f, NAN, 1e-9f}) {
    EXPECT_THROW(SampleCircle({}, 1, distance), std::invalid_argument);
  }
  EXPECT_THROW(SampleRectangle({0, 5}, {5, 0}, 1), std::invalid_argument);
}

}  // namespace
}  // namespace Jorvu
