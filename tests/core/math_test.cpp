/*
 * Checks random draws, statistics, rounding, angles, the sine table, easing curves and colour
 * conversion. Random results are judged by many draws, through the set of values seen or their
 * approximate counts, while a restart brings back the same sequence for exact comparisons. The
 * numeric tests use reference values or closed formulas, plus extreme input such as NaN, infinity
 * and the ends of the int range.
 */
#include <cmath>
#include <map>
#include <set>

#include "core/math/color_util.h"
#include "core/math/easing.h"
#include "core/math/math_util.h"
#include "support/engine_test.h"

namespace Jorvu {
namespace {

using namespace MathUtil;
using engine::Vec3;
using MathTest = EngineTest;

// Counts how often each value comes up in 6000 draws; a bool draw is counted under 0 or 1.
std::map<int, int> Tally(const std::function<int()>& draw) {
  std::map<int, int> counts;
  for (int i = 0; i < 6000; ++i) ++counts[draw()];
  return counts;
}

// With 6000 draws from a handful of values, missing one by chance is practically impossible, so
// callers can compare the set exactly.
std::set<int> Seen(const std::function<int()>& draw) {
  std::set<int> values;
  for (const auto& entry : Tally(draw)) values.insert(entry.first);
  return values;
}

TEST_F(MathTest, DrawsCoverTheirRangesAndNoMore) {
  using Set = std::set<int>;
  // Swapped bounds are accepted and both ends can be drawn, whereas Random(3) leaves out 3.
  EXPECT_EQ(Seen([] { return RandomRange(5, 3); }), (Set{3, 4, 5}));
  EXPECT_EQ(Seen([] { return Random(3); }), (Set{0, 1, 2}));
  // With two ranges the low end of the second, 27, is not drawn.
  EXPECT_EQ(Seen([] { return RandomRange(0, 2, 27, 29); }), (Set{0, 1, 2, 28, 29}));
  // The upper bound plus one would not fit an int here.
  EXPECT_EQ(Seen([] { return RandomRange(INT32_MAX - 1, INT32_MAX); }),
            (Set{INT32_MAX - 1, INT32_MAX}));
  EXPECT_EQ(Seen([] { return FloorToInt(RandomRangeFloat(0, 2, 5, 6)); }), (Set{0, 1, 5}));
  EXPECT_EQ(Seen([] { return TriangularRandomRange(1, 3, 0.5f, 0, 1); }), (Set{1, 2, 3}));
  EXPECT_EQ(Seen(RandomPN), (Set{-1, 1}));
  EXPECT_NEAR(Tally([] { return RandomBool(0.25f); })[1], 1500, 150);
}

TEST_F(MathTest, TheSeedReplaysTheDrawsAndSettledOnesUseNone) {
  const float first = Random();
  Restart();
  // Draws with a settled outcome must not consume a random number, or the Random() after them
  // would differ from the first one.
  EXPECT_EQ(RandomRange(5, 5), 5);
  EXPECT_EQ(RandomRangeFloat(2, 2), 2);
  EXPECT_FALSE(RandomBool(0));
  EXPECT_EQ(Random(), first);
  EXPECT_EQ(SeedRandomRange(233279), 105103);
  EXPECT_EQ(SeedRandomRange(0, 9, 6), 4);
  // The remainder of a negative number is negative in C++, so a negative seed must be shown to
  // stay within the range.
  EXPECT_GE(SeedRandomRange(0, 9, INT32_MIN), 0);
}

TEST_F(MathTest, TheLastPositiveWeightGetsAnExtraShare) {
  auto counts = Tally([] { return RandomChoice(std::vector{2, -4, 3, 0}, 5); });
  EXPECT_EQ(counts.size(), 2u);
  // The result matches six equal outcomes for a total of 5: two go to index 0 and four to index 2,
  // which makes 4000 of 6000. Zero and negative weights are not chosen.
  EXPECT_NEAR(counts[2], 4000, 150);
  EXPECT_THROW(RandomChoice(std::vector{0, -1}, 5), std::out_of_range);
  EXPECT_THROW(RandomChoice({}), std::out_of_range);
}

TEST_F(MathTest, Statistics) {
  using Values = std::vector<float>;
  EXPECT_EQ(Median(Values{5, 1, 4, 2, 3}), 3);
  // An even count gives the lower of the two middle values, not their mean.
  EXPECT_EQ(Median(Values{4, 1, 3, 2}), 2);
  EXPECT_EQ(Median(Values{7}), 7);
  EXPECT_THROW(Median({}), std::out_of_range);
  // The divisor is the count minus one: (4 + 0 + 4) / 2 = 4, whose root is 2.
  EXPECT_EQ(StdDev(Values{1, 3, 5}), 2);
  EXPECT_TRUE(std::isnan(Mean({})));
}

TEST_F(MathTest, InverseNormalMatchesAReference) {
  // From Python's statistics.NormalDist.
  const std::pair<float, double> quantiles[] = {
      {1e-20, -9.262340}, {1e-06, -4.753424}, {0.05, -1.644854}, {0.1, -1.281552},
      {0.5, 0.000000},    {0.7, 0.524400},    {0.975, 1.959964}};
  for (const auto& [p, z] : quantiles) EXPECT_NEAR(NormsInv(p, 10, 2), 10 + 2 * z, 2e-5) << p;
  // Probability 0 yields minus infinity even with zero deviation, where multiplying the two would
  // give NaN.
  EXPECT_EQ(NormsInv(0, 1, 0), -INFINITY);
  EXPECT_EQ(NormsInv(0.3f, 1, 0), 1);
  EXPECT_THROW(NormsInv(1.1f, 0, 1), std::invalid_argument);
  EXPECT_THROW(NormsInv(0.5f, 0, -1), std::invalid_argument);
}

TEST_F(MathTest, RoundingGoesToEvenAndRefusesWhatDoesNotFit) {
  EXPECT_EQ(RoundToInt(2.5), 2);
  EXPECT_EQ(RoundToInt(-3.5), -4);
  // 25 / 10 = 2.5 rounds to the even 2, hence 20.
  EXPECT_EQ(RoundToNearest(25, 10), 20);
  EXPECT_THROW(RoundToInt(NAN), std::overflow_error);
  EXPECT_THROW(FloorToInt(2147483648.0), std::overflow_error);
}

TEST_F(MathTest, AnglesDirectionsAndJumps) {
  // The result runs from 0 to 360 with both ends possible: 720 gives 360, but -360 gives 0.
  for (const auto& [angle, positive] : {std::pair{-90.0f, 270}, {720, 360}, {-360, 0}, {725, 5}}) {
    EXPECT_EQ(ToPositiveAngle(angle), positive);
  }
  // Subtracting 360 again and again would not change a float this large, so a loop of that kind
  // would never end.
  EXPECT_LE(ToPositiveAngle(1e30f), 360);
  EXPECT_TRUE(std::isnan(ToPositiveAngle(INFINITY)));
  EXPECT_EQ(BetweeenAngle(350, 10), 20);
  EXPECT_TRUE(IsAngleBetween(0, 350, 10));
  EXPECT_FALSE(IsAngleBetween(180, 350, 10));
  // Height is ignored; counting the y of 1 would give about 45.18 and miss the tolerance.
  EXPECT_NEAR(AngleY({1, 0, 0}, {9, 1, 9}), 45, 1e-4);

  EXPECT_EQ(MoveByDirectionIndex(AddDirectionIndex(0, -1), 2), Vec3(2, 0, 0));
  EXPECT_TRUE(IsPast(0, {5, 0, -1}, {}));
  EXPECT_FALSE(IsPast(1, {5, 0, -1}, {}));
  EXPECT_FLOAT_EQ(CalcJumpDistance(3, 10, 10), 6);
  // The points are 0.5 apart in time: the height is 2 * 0.5 - 4 * 0.25 = 0, then 2 - 4 = -2. The
  // path therefore goes on below its starting level.
  EXPECT_EQ(GetJumpTrajectory(4, 2, 8, 3, {1, 0, 0}),
            (std::vector<Vec3>{{1, 0, 0}, {3, 0, 0}, {5, -2, 0}}));
}

TEST_F(MathTest, TheSineTableServesEveryAngle) {
  for (float deg = -1500; deg < 1500; deg += 7.25f) {
    ASSERT_NEAR(SinLookup::Sin(deg), std::sin(deg * M_PI / 180), 2e-6) << deg;
    ASSERT_NEAR(SinLookup::Cos(deg), std::cos(deg * M_PI / 180), 2e-6) << deg;
  }
  EXPECT_EQ(SinLookup::Sin(0.01f), 0.000174f);
  // Angles are looked up in steps of a hundredth of a degree, so 30.004 reads the entry for 30.
  EXPECT_EQ(SinLookup::Sin(30.004f), 0.5f);
  EXPECT_LE(std::abs(SinLookup::Sin(-1e30f)), 1);
  EXPECT_TRUE(std::isinf(SinLookup::Tan(90.005f)));
  EXPECT_TRUE(std::isnan(SinLookup::Cos(INFINITY)));
}

TEST_F(MathTest, CurvesFollowTheirEquations) {
  using namespace EasingUtil;
  // A curve takes time, start, change and duration. Here u is time over duration and share the
  // expected part of the change: QuadIn at 0.5 is called with time 2 and must give 2 + 10 * 0.25 =
  // 4.5. Values of u above 1 are not clamped.
  struct Case {
    std::function<float(float, float, float, float)> curve;
    float u;
    double share;
  };
  const Case cases[] = {
      {Linear, 1.5, 1.5},           {QuadIn, 0.5, 0.25},         {QuadIn, 2, 4},
      {CubicOut, 0.5, 0.875},       {QuartInOut, 0.75, 0.96875}, {QuintOutIn, 0.25, 0.484375},
      {QuadOutIn, 0.75, 0.625},     {SineIn, 2 / 3.0, 0.5},      {SineOut, 1 / 3.0, 0.5},
      {SineInOut, 1 / 3.0, 0.25},   {CircOut, 0.4, 0.8},         {ExpoIn, 0, 1 / 1024.0},
      {ExpoOut, 1, 1023 / 1024.0},  {ElasticIn, 0, -0.000488},   {ElasticOut, 1, 1},
      {ElasticOut, 0.3, 0.875},     {ElasticInOut, 1, 1},        {BackIn, 0.5, -0.087698},
      {BackInOut, 0.25, -0.099682}, {BounceOut, 0.5, 0.765625}};
  for (const Case& c : cases)
    EXPECT_NEAR(c.curve(c.u * 4, 2, 10, 4), 2 + 10 * c.share, 1e-4) << &c - cases;
  EXPECT_EQ(Punch(4, 2, 10, 4), 1);
  EXPECT_NEAR(Punch(0.3f, 2, 10, 4), 1 + 10 * std::exp2(-0.75), 1e-4);
  // Time is counted in whole steps of 0.001, so 0.0004 moves nothing, while 0.016 makes 16 steps
  // that each close a tenth of the gap at strength 100.
  EXPECT_EQ(SpringLerp(1000, 0.0004f), 0);
  EXPECT_NEAR(SpringLerp(2.0f, 4.0f, 100, 0.016f), 4 - 2 * std::pow(0.9, 16), 1e-5);
  // The end point comes second and the control points last: at 0.5 the control point weighs a half
  // and each end a quarter.
  EXPECT_EQ(Bezier2({4, 0, 0}, {0, 4, 0}, {0, 0, 4}, 0.5f), Vec3(1, 1, 2));
  EXPECT_EQ(Bezier3({}, {64, 0, 0}, {0, 64, 0}, {0, 0, 64}, 0.25f), Vec3(1, 27, 9));
}

TEST_F(MathTest, HslMatchesAReferenceBothWays) {
  // From Python's colorsys, whose hues past 300 degrees come out here as negative ones.
  const std::pair<engine::Color, ColorHSL> cases[] = {
      {{1, 0, 0}, {0.000, 1.00000, 0.50000}},        {{0, 1, 0}, {120.000, 1.00000, 0.50000}},
      {{1, 0, 0.5}, {-30.000, 1.00000, 0.50000}},    {{0.2, 0.4, 0.9}, {222.857, 0.77778, 0.55000}},
      {{0.9, 0.8, 0.6}, {40.000, 0.60000, 0.75000}}, {{0.1, 0.3, 0.2}, {150.000, 0.50000, 0.20000}},
      {{0.3, 0.3, 0.3}, {0.000, 0.00000, 0.30000}}};
  for (const auto& [rgb, hsl] : cases) {
    const ColorHSL found = ColorUtil::RGBToHSL(rgb);
    EXPECT_TRUE(IsSame({found.h, found.s, found.l}, {hsl.h, hsl.s, hsl.l}, 1e-3f)) << hsl.h;
    // Whole turns added to the hue must not change the colour.
    for (const float turns : {0, -1, 2}) {
      const engine::Color back = ColorUtil::HSLToRGB(hsl.h + 360 * turns, hsl.s, hsl.l);
      EXPECT_TRUE(IsSame({back.r, back.g, back.b}, {rgb.r, rgb.g, rgb.b}, 1e-4f)) << hsl.h;
    }
  }
}

TEST_F(MathTest, ColoursMixWithinTheirLimits) {
  using engine::Color;
  EXPECT_EQ(ColorUtil::GetColor(255, 0.5f), (Color{1, 1, 1, 0.5f}));
  // The ratio is the share of the first colour, limited to 1, so 0.25 of black leaves 0.75 of
  // white.
  EXPECT_EQ(ColorUtil::MixColor(engine::kBlack, engine::kWhite, 0.25f),
            (Color{0.75, 0.75, 0.75, 1}));
  EXPECT_EQ(ColorUtil::MixColor(engine::kBlack, engine::kWhite, 2), engine::kBlack);
  EXPECT_EQ(ColorExtension::Darken({0.1, 0.5, 1, 0.5}, 0.25f), (Color{0, 0.25, 0.75, 0.5}));
  EXPECT_EQ(ColorExtension::Lighten({0, 0.5, 0.9, 0.5}, 0.25f), (Color{0.25, 0.75, 1, 0.5}));
}

}  // namespace
}  // namespace Jorvu
