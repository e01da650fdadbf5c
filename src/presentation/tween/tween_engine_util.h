#pragma once

#include "engine/tween/tween.h"

namespace engine {
class ProgressBar;
class Widget;
class WidgetRect;
}  // namespace engine

namespace Jorvu {

// Tweens of widgets and objects. Each starts from the value it finds and ends with its target.
namespace TweenEngineExtension {

engine::Tween ColorTo(engine::Widget& widget, engine::Color end, float duration);
engine::Tween FadeTo(engine::WidgetRect& widget, float end, float duration);
engine::Tween ProgressTo(engine::ProgressBar& bar, float end, float duration);
// Every step turns from the pose at the call, so rounding never adds up. With checkLast the object
// is switched off and on again at the end; that takes the tween's OnComplete.
engine::Tween RotateAroundTo(engine::SceneObject& object, engine::Vec3 pivot, engine::Vec3 axis,
                             float degree, float duration, bool checkLast);

}  // namespace TweenEngineExtension

namespace TweenEngineUtil {

// Runs on real time, or it would stall on its way to or from a scale of 0.
engine::Tween TimeScaleTo(float timeScale, float duration);

// Once, after that much real time. Killing the tween or destroying the receiver cancels the call.
engine::Tween DelayCall(float delay, engine::Callback<> callback);
engine::Tween DelayedCall(float delay, engine::Callback<> callback);

// Ease codes run from 0, linear, to 30, bounce in-out. Anything unknown counts as linear.
int ConvertEaseType(engine::Ease ease);
engine::Ease ConvertEaseType(int code);

}  // namespace TweenEngineUtil

}  // namespace Jorvu
