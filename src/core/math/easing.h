#pragma once

#include "engine/base/math.h"
#include "engine/tween/ease.h"

namespace Jorvu {

// Sine, cosine and tangent from a table in steps of 0.01 degree, cut off after six decimals. An
// angle that is not finite gives not-a-number.
namespace SinLookup {

float Sin(float deg);
float Cos(float deg);
float Tan(float deg);
float SinWithRadian(float radian);
float CosWithRadian(float radian);
float TanWithRadian(float radian);

}  // namespace SinLookup

// Easing curves, springs and Bezier points. A curve is called as `QuadIn(t, b, c, d)`: the value at
// time t of a motion that starts at b and changes by c within the duration d. Time is not clamped.
namespace EasingUtil {

inline constexpr float PI_HALF = engine::kPi / 2;

struct Curve {
  float operator()(float t, float b, float c, float d) const;

  engine::Ease ease;
};

// One curve over the first half of the time and of the change, another over the second.
struct OutInCurve {
  float operator()(float t, float b, float c, float d) const;

  Curve first, second;
};

inline constexpr Curve Linear{engine::Ease::Linear};

inline constexpr Curve SineIn{engine::Ease::InSine};
inline constexpr Curve SineOut{engine::Ease::OutSine};
inline constexpr Curve SineInOut{engine::Ease::InOutSine};
inline constexpr OutInCurve SineOutIn{SineOut, SineIn};

inline constexpr Curve QuadIn{engine::Ease::InQuad};
inline constexpr Curve QuadOut{engine::Ease::OutQuad};
inline constexpr Curve QuadInOut{engine::Ease::InOutQuad};
inline constexpr OutInCurve QuadOutIn{QuadOut, QuadIn};

inline constexpr Curve CubicIn{engine::Ease::InCubic};
inline constexpr Curve CubicOut{engine::Ease::OutCubic};
inline constexpr Curve CubicInOut{engine::Ease::InOutCubic};
inline constexpr OutInCurve CubicOutIn{CubicOut, CubicIn};

inline constexpr Curve QuartIn{engine::Ease::InQuart};
inline constexpr Curve QuartOut{engine::Ease::OutQuart};
inline constexpr Curve QuartInOut{engine::Ease::InOutQuart};
inline constexpr OutInCurve QuartOutIn{QuartOut, QuartIn};

inline constexpr Curve QuintIn{engine::Ease::InQuint};
inline constexpr Curve QuintOut{engine::Ease::OutQuint};
inline constexpr Curve QuintInOut{engine::Ease::InOutQuint};
inline constexpr OutInCurve QuintOutIn{QuintOut, QuintIn};

inline constexpr Curve ExpoIn{engine::Ease::InExpo};
inline constexpr Curve ExpoOut{engine::Ease::OutExpo};
inline constexpr Curve ExpoInOut{engine::Ease::InOutExpo};
inline constexpr OutInCurve ExpoOutIn{ExpoOut, ExpoIn};

inline constexpr Curve CircIn{engine::Ease::InCirc};
inline constexpr Curve CircOut{engine::Ease::OutCirc};
inline constexpr Curve CircInOut{engine::Ease::InOutCirc};
inline constexpr OutInCurve CircOutIn{CircOut, CircIn};

inline constexpr Curve ElasticIn{engine::Ease::InElastic};
inline constexpr Curve ElasticOut{engine::Ease::OutElastic};
inline constexpr Curve ElasticInOut{engine::Ease::InOutElastic};
inline constexpr OutInCurve ElasticOutIn{ElasticOut, ElasticIn};

inline constexpr Curve BackIn{engine::Ease::InBack};
inline constexpr Curve BackOut{engine::Ease::OutBack};
inline constexpr Curve BackInOut{engine::Ease::InOutBack};
inline constexpr OutInCurve BackOutIn{BackOut, BackIn};

inline constexpr Curve BounceIn{engine::Ease::InBounce};
inline constexpr Curve BounceOut{engine::Ease::OutBounce};
inline constexpr Curve BounceInOut{engine::Ease::InOutBounce};
inline constexpr OutInCurve BounceOutIn{BounceOut, BounceIn};

// A wobble around 1 that dies away; b takes no part.
float Punch(float t, float b, float c, float d);

// The share of the remaining way that a spring covers in deltaTime, in steps of a millisecond.
float SpringLerp(float strength, float deltaTime);
float SpringLerp(float from, float to, float strength, float deltaTime);
engine::Vec3 SpringLerp(engine::Vec3 from, engine::Vec3 to, float strength, float deltaTime);
engine::Quat SpringLerp(engine::Quat from, engine::Quat to, float strength, float deltaTime);

// From p1 to p2, drawn towards the control points.
engine::Vec3 Bezier2(engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 c1, float t);
engine::Vec3 Bezier3(engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 c1, engine::Vec3 c2, float t);

}  // namespace EasingUtil

}  // namespace Jorvu
