/*
 * Mixes colours, converts them between RGB and HSL and shifts their brightness, all on channels
 * from 0 to 1; the two conversions undo each other up to rounding, except that alpha is lost.
 */
#include "core/math/color_util.h"

#include <algorithm>
#include <cmath>

namespace Jorvu {

using engine::Clamp01;
using engine::Color;

namespace ColorUtil {

Color MixColor(Color c1, Color c2, float weight) {
  const Color mix = engine::Lerp(c2, c1, weight);
  return {Clamp01(mix.r), Clamp01(mix.g), Clamp01(mix.b), Clamp01(mix.a)};
}

ColorHSL RGBToHSL(Color color) {
  const float max = std::max({color.r, color.g, color.b});
  const float min = std::min({color.r, color.g, color.b});
  const float l = (max + min) / 2;
  const float d = max - min;
  // A grey has no hue, and a zero d must not reach the divisions below.
  if (d == 0) return {0, 0, l};
  const float sixths = color.r == max   ? (color.g - color.b) / d
                       : color.g == max ? (color.b - color.r) / d + 2
                                        : (color.r - color.g) / d + 4;
  return {60 * sixths, d / (l < 0.5f ? max + min : 2 - max - min), l};
}

void RGBToHSL(Color color, float& h, float& s, float& l) {
  const ColorHSL hsl = RGBToHSL(color);
  h = hsl.h;
  s = hsl.s;
  l = hsl.l;
}

Color HSLToRGB(float h, float s, float l) {
  if (s == 0) return {l, l, l, 1};
  const float high = l < 0.5f ? l * (1 + s) : l + s - l * s;
  const float low = 2 * l - high;
  // Red reads a third of a turn ahead of green, and blue a third behind. Hue -30 with s = 1 and l
  // = 0.5 reads 1/4, 11/12 and 7/12 of a turn, which gives (1, 0, 0.5).
  const auto channel = [&](float turns) {
    const float t = turns - std::floor(turns);
    if (t < 1 / 6.0f) return low + (high - low) * 6 * t;
    if (t < 0.5f) return high;
    return t < 2 / 3.0f ? low + (high - low) * 6 * (2 / 3.0f - t) : low;
  };
  const float u = h / 360;
  return {channel(u + 1 / 3.0f), channel(u), channel(u + 2 / 3.0f), 1};
}

}  // namespace ColorUtil

// Takes the same amount off each colour channel instead of scaling them; alpha stays.
Color ColorExtension::Darken(Color c, float rate) {
  return {std::max(0.0f, c.r - rate), std::max(0.0f, c.g - rate), std::max(0.0f, c.b - rate), c.a};
}

Color ColorExtension::Lighten(Color c, float rate) {
  return {std::min(1.0f, c.r + rate), std::min(1.0f, c.g + rate), std::min(1.0f, c.b + rate), c.a};
}

}  // namespace Jorvu
