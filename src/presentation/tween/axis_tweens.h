#pragma once

#include "engine/tween/tweener.h"

namespace Jorvu {

// The base of the tweeners that move an object along one axis and leave the others to whoever else
// moves it. By itself it tweens a plain number.
class TweenPositionProp : public engine::ValueTweener<float> {
 public:
  float value() const override { return stored; }
  void SetValue(float newValue) override { stored = newValue; }

  bool worldSpace = false;

 protected:
  float Coordinate(int axis) const;
  // An anchored widget takes its anchors along, or they would pull it back.
  void SetCoordinate(int axis, float coordinate);
  void AimAt(float end);

 private:
  float stored = 0;
};

template <int kAxis>
class TweenPositionAxis : public TweenPositionProp {
 public:
  // From where the object is now; without a duration it jumps there.
  static TweenPositionAxis& Begin(engine::SceneObject& object, float duration, float pos) {
    auto& tween = Tweener::Begin<TweenPositionAxis>(object, duration);
    tween.AimAt(pos);
    return tween;
  }
  static TweenPositionAxis& Begin(engine::SceneObject& object, float duration, float pos,
                                  bool inWorldSpace) {
    object.GetOrAdd<TweenPositionAxis>().worldSpace = inWorldSpace;
    return Begin(object, duration, pos);
  }

  float value() const override { return Coordinate(kAxis); }
  void SetValue(float newValue) override { SetCoordinate(kAxis, newValue); }
};

using TweenPositionX = TweenPositionAxis<0>;
using TweenPositionY = TweenPositionAxis<1>;

}  // namespace Jorvu
