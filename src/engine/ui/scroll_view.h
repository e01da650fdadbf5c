#pragma once

#include <optional>

#include "engine/ui/controls.h"

namespace engine {

// A thumb (the foreground) that slides along a track and can be dragged. It belongs on the object
// that takes the taps. The track and its thumb vanish while there is nothing to scroll.
class ScrollBar : public ProgressBar, public PointerHandler {
 public:
  // The share of the content that is in view.
  float barSize() const { return thumbShare; }
  void SetBarSize(float value);

  void OnPress(bool isPressed) override;
  void OnDrag(Vec2 delta) override;

  // Both come after the value has followed the pointer.
  Event<bool> onPress;
  Event<> onDrag;

 protected:
  void ShowValue() override;

 private:
  float ThumbLength() const;
  float PointerAlongTrack() const;
  void FollowPointer();

  float thumbShare = 1;
  // Where the thumb is held, from its start, as a share of the track.
  float grip = 0;
};

// Implemented by a child of a scroll view that stands for more than the widgets it holds.
class ScrollContent {
 public:
  virtual ~ScrollContent() = default;
  // In the child's own space.
  virtual std::optional<Rect> contentExtent() const = 0;
};

// Scrolls the children of its clipping Panel by drag and wheel, with momentum and a rubber band at
// both ends. It moves its object one way and the clip area the other, so the window stays put.
// Its geometry is all local, and so holds while a dialog around it is still scaled to nothing.
class ScrollView : public Component, public PointerHandler {
 public:
  enum class Movement { Horizontal, Vertical };

  Panel& panel() const;
  bool canMoveVertically() const { return movement == Movement::Vertical; }
  // The part of a vector that lies on the axis of movement.
  float Along(Vec2 vector) const { return canMoveVertically() ? vector.y : vector.x; }
  Vec2 OnAxis(float amount) const;

  // In the view's own space.
  Rect contentBounds() const;
  // The clip area in the space of one of the view's children.
  Rect ClipAreaIn(const SceneObject& child) const;
  // The shift that brings the content back into the clip area, were it first moved by `after`.
  Vec2 ConstrainOffset(Vec2 after = {}) const;

  void MoveRelative(Vec2 delta);
  void RestrictWithinBounds(bool instant);
  // Stops a SpringPanel, the momentum and the wheel.
  void DisableSpring();

  bool isDragContainer() const override { return true; }
  void OnPress(bool isPressed) override;
  void OnDragStart() override;
  void OnDrag(Vec2 delta) override;
  void OnDragEnd() override;
  void OnScroll(float delta) override;

  Movement movement = Movement::Vertical;
  // Where content that is smaller than the clip area rests.
  Vec2 contentPivot = Pivot::TopLeft;
  bool restrictWithinPanel = true;
  bool disableDragIfFits = false;
  // Local units for each notch of the wheel.
  float wheelStep = 160;
  // The parent's widget, when the clip area is to follow its size.
  Ref<Widget> frame;
  // A bar that shows the position and drives it.
  Ref<ScrollBar> scrollBar;

  Event<> onMoved;
  Event<> onDragStarted, onDragFinished;
  // Each frame that it coasts after a drag or a turn of the wheel, and once when it comes to rest.
  Event<> onMomentumMove, onStoppedMoving;

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnLateFrame() override;

 private:
  void FitWindow();
  void Coast(float seconds);
  // How far the content can move; 0 when it fits.
  float ScrollRange() const;
  bool IsLocked() const { return disableDragIfFits && ScrollRange() == 0; }
  float Overshoot(float after = 0) const;
  float ScrolledDistance() const;
  void FollowScrollBar();

  bool pressed = false;
  bool dragging = false;
  bool coasting = false;
  float draggedThisFrame = 0;
  float velocity = 0;
  float wheelDistance = 0;
};

// Eases the ScrollView on its object to a local position, on unscaled time.
class SpringPanel : public Component {
 public:
  // Takes over from any motion in progress. A higher strength arrives sooner.
  static SpringPanel& Begin(SceneObject& object, Vec2 target, float strength);

  Vec2 target;
  float strength = 10;
  // Runs once, on arrival; the next Begin drops it.
  Callback<> onFinished;

 protected:
  void OnFrame() override;
};

}  // namespace engine
