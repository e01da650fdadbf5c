/*
 * Computes easing curves from ten "in" formulas, deriving the "out" and "in-out" forms by
 * mirroring. An Ease value is split by arithmetic into family and form, and FindEase counts
 * through the same two arrays, so their order must match that of the enum.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/base/math.h"

namespace engine {
namespace {

float Elastic(float t, float period) {
  return -std::exp2(10 * (t - 1)) * std::sin((t - 1 - period / 4) * 2 * kPi / period);
}

// Dips below 0 until t reaches overshoot / (overshoot + 1), about 0.63 for 1.70158, and ends at 1.
float Back(float t, float overshoot) { return t * t * ((overshoot + 1) * t - overshoot); }

// Runs backwards from t = 1, where x is 0 and the result 1. The parabolas meet at 0 where x is 1,
// 2 and 2.5, and the last returns to 0 at x = 2.75, which is t = 0.
float Bounce(float t) {
  const float x = (1 - t) * 2.75f;
  const auto hop = [x](float middle, float base) { return 1 - (x - middle) * (x - middle) - base; };
  if (x < 1) return hop(0, 0);
  if (x < 2) return hop(1.5f, 0.75f);
  if (x < 2.5f) return hop(2.25f, 0.9375f);
  return hop(2.625f, 0.984375f);
}

// Each family is given by its "in" curve; "out" and "in-out" are mirror images of it.
struct Family {
  const char* name;
  float (*in)(float t);
  // Set where the halves of "in-out" are tuned differently from the whole curve.
  float (*half)(float t) = nullptr;
};

constexpr std::array<Family, 10> kFamilies{{
    {"Sine", [](float t) { return 1 - std::cos(t * kPi / 2); }},
    {"Quad", [](float t) { return t * t; }},
    {"Cubic", [](float t) { return t * t * t; }},
    {"Quart", [](float t) { return t * t * t * t; }},
    {"Quint", [](float t) { return t * t * t * t * t; }},
    {"Expo", [](float t) { return std::exp2(10 * (t - 1)); }},
    {"Circ", [](float t) { return 1 - std::sqrt(1 - t * t); }},
    {"Elastic", [](float t) { return Elastic(t, 0.3f); },
     [](float t) { return Elastic(t, 0.45f); }},
    {"Back", [](float t) { return Back(t, 1.70158f); },
     [](float t) { return Back(t, 2.5949095f); }},
    {"Bounce", Bounce},
}};
constexpr std::array<const char*, 3> kForms{"in", "out", "inOut"};
constexpr auto kFirstCurve = static_cast<size_t>(Ease::InSine);

}  // namespace

// The ends are answered directly because some formulas miss them: Expo gives about 0.001 at t = 0.
float Eased(Ease ease, float t) {
  t = Clamp01(t);
  return t == 0 || t == 1 ? t : EaseFormula(ease, t);
}

// Takes t as it is, without clamping; Circ, for one, has no real value beyond 1.
float EaseFormula(Ease ease, float t) {
  if (ease == Ease::Unset) ease = Ease::OutQuad;
  if (ease < Ease::InSine || ease > Ease::InOutBounce) return t;
  // Curve 7, for example, is family 7 / 3 = 2, Cubic, in form 7 % 3 = 1, "out".
  const size_t curve = static_cast<size_t>(ease) - kFirstCurve;
  const Family& family = kFamilies[curve / kForms.size()];
  switch (curve % kForms.size()) {
    case 0: return family.in(t);
    case 1: return 1 - family.in(1 - t);
    default:
      const auto half = family.half ? family.half : family.in;
      // Each half is the curve at half size, and they meet at 0.5. For InOutQuad, t = 0.75 gives 1
      // - 0.5 * 0.5 / 2 = 0.875.
      return t < 0.5f ? half(2 * t) / 2 : 1 - half(2 - 2 * t) / 2;
  }
}

std::optional<Ease> FindEase(std::string_view name) {
  if (name == "linear") return Ease::Linear;
  size_t value = kFirstCurve;
  for (const Family& family : kFamilies) {
    for (const char* form : kForms) {
      // Names match exactly, case included, as in "inOutSine".
      if (name == std::string(form) + family.name) return static_cast<Ease>(value);
      ++value;
    }
  }
  return std::nullopt;
}

}  // namespace engine
