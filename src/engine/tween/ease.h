#pragma once

#include <optional>
#include <string_view>

namespace engine {

// How a motion speeds up and slows down. The values are stored in templates, so they are fixed.
enum class Ease {
  // What a tween has until it is given another; it moves as OutQuad.
  Unset = 0,
  Linear = 1,
  // clang-format off
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  // clang-format on
};

// Exactly 0 at t <= 0 and exactly 1 at t >= 1. In between, the elastic and back curves overshoot.
float Eased(Ease ease, float t);
// The bare formula: t is not clamped, and the expo and elastic curves just miss their ends.
float EaseFormula(Ease ease, float t);

// By the name that assets use: "linear", "inSine", "outBack", "inOutBounce" and so on.
std::optional<Ease> FindEase(std::string_view name);

}  // namespace engine
