#pragma once

#include <string>

#include "engine/base/callback.h"
#include "engine/base/math.h"

namespace engine {

class SceneObject;

enum class Key { Back, Submit, Left, Right, Up, Down };

// Implemented by a component that wants the pointer events of its object, which needs a BoxCollider
// to get any. Movements are in screen pixels, y up.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  virtual void OnHover(bool /*isOver*/) {}
  // After the pointer has rested on the object, and when it goes on.
  virtual void OnTooltip(bool /*show*/) {}
  virtual void OnPress(bool /*isPressed*/) {}
  // The object pressed last is the selected one, and gets the keys and text.
  virtual void OnSelect(bool /*isSelected*/) {}
  // After the release, if the pointer is still on the object and has not dragged a container.
  virtual void OnClick() {}
  virtual void OnDoubleClick() {}
  virtual void OnDragStart() {}
  virtual void OnDrag(Vec2 /*delta*/) {}
  virtual void OnDragEnd() {}
  virtual void OnDragOver(SceneObject& /*dragged*/) {}
  virtual void OnDragOut(SceneObject& /*dragged*/) {}
  virtual void OnDrop(SceneObject& /*dropped*/) {}
  // In notches of the wheel; positive is away from the player.
  virtual void OnScroll(float /*delta*/) {}
  virtual void OnKey(Key /*key*/) {}
  virtual void OnInput(const std::string& /*text*/) {}
  virtual void OnSubmit() {}

  // A container, such as a scroll view, also hears the presses on its descendants and takes over
  // their drags and the wheel.
  virtual bool isDragContainer() const { return false; }
};

// The way in for the mouse, fingers and keys. The window (or a test) reports what happened, and the
// next frame hands it out in Phase::Input. Points are in screen pixels from the bottom left.
namespace Input {

// Pointer 0 is the mouse or the first finger.
void Press(Vec2 point, int pointer = 0);
void Move(Vec2 point, int pointer = 0);
void Release(Vec2 point, int pointer = 0);
// Lets go of everything without a click, as when the window loses focus.
void CancelPointers();
void Scroll(Vec2 point, float delta);
void PressKey(Key key);
void TypeText(std::string text);

// Whether the key went down in this frame.
bool WasPressed(Key key);
// While its receiver lives, the newest of these handlers takes the back key from everything else.
void CaptureBackKey(Callback<> handler);

// How many pointers are down. One that is being released no longer counts.
int pointerCount();
Vec2 PointerPosition(int pointer);
// Where the pointer is whose event is being handed out.
Vec2 currentPosition();

// Gets the events that hit nothing.
void SetFallThrough(SceneObject* receiver);
// The topmost object with a tap area at the point; null without one.
SceneObject* HitTest(Vec2 point);

}  // namespace Input

}  // namespace engine
