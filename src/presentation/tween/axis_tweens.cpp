/*
 * Reads and writes a single coordinate of an object, in world or local space, for tweeners that
 * fix the axis.
 */
#include "presentation/tween/axis_tweens.h"

#include "engine/ui/widget.h"

namespace Jorvu {

float TweenPositionProp::Coordinate(int axis) const {
  return (worldSpace ? object().position() : object().localPosition())[axis];
}

void TweenPositionProp::SetCoordinate(int axis, float coordinate) {
  auto* rect = object().Get<engine::WidgetRect>();
  if (rect && rect->isAnchored() && !worldSpace) {
    engine::Vec2 delta;
    delta[axis] = coordinate - Coordinate(axis);
    rect->MoveRect(delta);
    return;
  }
  // The whole position is read back first, so the other two coordinates are written unchanged.
  engine::Vec3 position = worldSpace ? object().position() : object().localPosition();
  position[axis] = coordinate;
  worldSpace ? object().SetPosition(position) : object().SetLocalPosition(position);
}

void TweenPositionProp::AimAt(float end) {
  // In an axis tweener this virtual call gives the object's present coordinate.
  from = value();
  to = end;
  if (duration <= 0) SkipToEnd();
}

}  // namespace Jorvu
