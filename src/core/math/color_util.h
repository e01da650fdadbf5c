#pragma once

#include "engine/base/math.h"

namespace Jorvu {

// Hue in degrees; saturation and lightness from 0 to 1.
struct ColorHSL {
  float h = 0, s = 0, l = 0;
};

// Makes, mixes and converts colours.
namespace ColorUtil {

inline constexpr engine::Color WHITE_ALPHA_ZERO{1, 1, 1, 0};

// The channels run to 255, but the alpha to 1.
constexpr engine::Color GetColor(float r, float g, float b, float a = 1) {
  return {r / 255, g / 255, b / 255, a};
}
constexpr engine::Color GetColor(float v, float a = 1) { return GetColor(v, v, v, a); }

// The weight is the share of c1. It may lie outside 0 to 1; the channels are clamped.
engine::Color MixColor(engine::Color c1, engine::Color c2, float weight);

// The hue runs from -60 to 300: it is negative for a colour whose red leads and whose blue
// exceeds its green, such as -30 for (1, 0, 0.5).
ColorHSL RGBToHSL(engine::Color color);
void RGBToHSL(engine::Color color, float& h, float& s, float& l);
// Any hue wraps around. The colour is opaque.
engine::Color HSLToRGB(float h, float s, float l);
inline engine::Color HSLToRGB(ColorHSL hsl) { return HSLToRGB(hsl.h, hsl.s, hsl.l); }

}  // namespace ColorUtil

namespace ColorExtension {

engine::Color Darken(engine::Color c, float rate);
engine::Color Lighten(engine::Color c, float rate);
constexpr engine::Color WithA(engine::Color c, float alpha) { return c.WithAlpha(alpha); }

}  // namespace ColorExtension

}  // namespace Jorvu
