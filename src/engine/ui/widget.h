#pragma once

#include <optional>

#include "engine/base/math.h"
#include "engine/scene/scene_object.h"

namespace engine {

class BoxCollider;

// The top of a scene's widgets. It scales its object so that the screen's height spans -1 to 1 in
// world units, and so that the layout is always at least kLayoutSize large, with y up and (0, 0) in
// the middle.
class UIRoot : public Component {
 public:
  static inline const Vec2 kLayoutSize{1080, 1920};

  // The screen in layout units.
  static Rect screenRect();

 protected:
  void OnCreate() override;

 private:
  void Fit();
};

// Points of a rectangle as fractions of its size.
namespace Pivot {
inline const Vec2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
inline const Vec2 Left{0, 0.5f}, Center{0.5f, 0.5f}, Right{1, 0.5f};
inline const Vec2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};
}  // namespace Pivot

// Ties a rectangle's bottom left and top right corners to points of another's, plus offsets.
struct Anchors {
  // Covers the target, and `overhang` more on every side.
  static Anchors Fill(float overhang = 0) {
    return {{0, 0}, {1, 1}, Vec2(-overhang), Vec2(overhang)};
  }
  // Keeps the size, with its middle at an offset from one point of the target.
  static Anchors Pin(Vec2 point, Vec2 offset, Vec2 size) {
    return {point, point, offset - size / 2.0f, offset + size / 2.0f};
  }

  Vec2 minPoint, maxPoint;
  Vec2 minOffset, maxOffset;
};

// What widgets and panels share: a rectangle that can be anchored, and an alpha that all beneath it
// inherit.
class WidgetRect : public Component {
 public:
  virtual float alpha() const = 0;
  virtual void SetAlpha(float value) = 0;
  // In the object's own space.
  virtual Rect localRect() const = 0;

  // Follows the target (by default the parent) from now on. A target without a rectangle of its own
  // counts as the screen.
  void SetAnchors(const Anchors& value, SceneObject* target = nullptr);
  bool isAnchored() const { return anchors.has_value(); }
  void UpdateAnchors();
  // Moves the object, and the anchors with it.
  void MoveRect(Vec2 delta);

 protected:
  void OnEnable() override { UpdateAnchors(); }
  void OnLateFrame() override { UpdateAnchors(); }
  // Takes this rectangle of the parent's space.
  virtual void Occupy(const Rect& area) = 0;

 private:
  std::optional<Anchors> anchors;
  Ref<SceneObject> anchorTarget;
};

// A drawing layer. All that is under a panel of higher depth is drawn over, and tapped before, all
// that is under a lower one, however the two are nested. It may clip what it holds.
class Panel : public WidgetRect {
 public:
  float alpha() const override { return opacity; }
  void SetAlpha(float value) override { opacity = Clamp01(value); }
  // The clip area; without one, a rectangle of the screen's size.
  Rect localRect() const override;

  bool clips() const { return clipSize.has_value(); }
  int renderQueue() const;

  int depth = 0;
  std::optional<Vec2> clipSize;
  // The middle of the clip area. A scroll view moves the object one way and this the other.
  Vec2 clipOffset;

 protected:
  void Occupy(const Rect& area) override;

 private:
  float opacity = 1;
};

// A rectangle with a colour and a depth inside its panel. By itself it shows nothing, and serves as
// a group, an anchor or a tap area.
class Widget : public WidgetRect {
 public:
  float alpha() const override { return color.a; }
  void SetAlpha(float value) override { color.a = Clamp01(value); }
  Rect localRect() const override {
    return Rect::Between(-pivot * extent, (1.0f - pivot) * extent);
  }

  Vec2 size() const { return extent; }
  float width() const { return extent.x; }
  float height() const { return extent.y; }
  void SetSize(Vec2 value);

  // Makes the widget take taps, through a collider that follows its size. Set the pivot first.
  BoxCollider& AddTapArea();
  // The nearest panel on or above the object; null without one.
  Panel* panel() const { return object().GetInParents<Panel>(); }

  Color color;
  // The point of the rectangle that lies on the object's position.
  Vec2 pivot = Pivot::Center;
  int depth = 0;

 protected:
  void Occupy(const Rect& area) override;

 private:
  Vec2 extent{100, 100};
  Ref<BoxCollider> tapArea;
};

}  // namespace engine
