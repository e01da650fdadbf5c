/*
 * Sorts pointer movement into drags and pinches by the number of fingers down, and keeps the flags
 * that tell which is running.
 */
#include "presentation/widgets/fall_through_catcher.h"

#include <glm/geometric.hpp>

namespace Jorvu {

namespace Input = engine::Input;

void FallThroughCatcher::OnPress(bool isPressed) {
  pressing = isPressed;
  onPress(isPressed);
  if (isPressed) return onPressStart();
  onPressEnd();
  if (pinching && Input::pointerCount() <= 1) {
    pinching = false;
    onPinchEnd();
  }
}

void FallThroughCatcher::OnDrag(engine::Vec2 delta) {
  if (!std::exchange(dragging, true)) return;
  Input::pointerCount() < 2 ? onDrag(delta) : Pinch();
}

void FallThroughCatcher::OnDragEnd() {
  dragging = false;
  onDragEnd();
}

void FallThroughCatcher::Pinch() {
  const float distance = glm::distance(Input::PointerPosition(0), Input::PointerPosition(1));
  if (!pinching) {
    // Fingers on one spot give nothing to compare with, so the pinch waits until they part.
    if (distance <= 0) return;
    pinching = true;
    initialDistanceOfPinch = distance;
    onPinchStart();
  }
  // Fingers that started 80 apart and are now 120 apart give 1.5. The starting distance is above 0
  // by the check above, so the division is valid.
  onPinch(distance / initialDistanceOfPinch);
}

}  // namespace Jorvu
