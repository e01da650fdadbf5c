/*
 * Turns anchors into rectangles and rectangles into positions and sizes. UpdateAnchors works out
 * an area in the parent's space and hands it to Occupy, which panels and widgets each carry out
 * their own way. It runs on enabling and on every late frame.
 */
#include "engine/ui/widget.h"

#include <algorithm>

#include "engine/loop/application.h"
#include "engine/physics/collider.h"
#include "engine/render/drawable.h"

namespace engine {

Rect UIRoot::screenRect() {
  const Vec2 unitsPerPixel = kLayoutSize / Screen::size();
  // The larger ratio wins: a 1440 by 1920 screen has ratios 0.75 and 1, so it measures 1440 by
  // 1920 units and neither side falls below kLayoutSize.
  const Vec2 size = Screen::size() * std::max(unitsPerPixel.x, unitsPerPixel.y);
  return Rect::Between(-size / 2.0f, size / 2.0f);
}

void UIRoot::OnCreate() {
  Fit();
  Screen::onResize().Add({this, &UIRoot::Fit});
}

void UIRoot::Fit() { object().SetLocalScale(2 / screenRect().height); }

void WidgetRect::SetAnchors(const Anchors& value, SceneObject* target) {
  anchors = value;
  anchorTarget = target;
  UpdateAnchors();
}

void WidgetRect::UpdateAnchors() {
  if (!anchors) return;
  SceneObject* parent = object().parent();
  if (!parent) return;
  SceneObject& target = anchorTarget ? *anchorTarget : *parent;
  Rect area = UIRoot::screenRect();
  if (auto* rect = target.Get<WidgetRect>()) {
    // Bringing the target up to date first makes the result independent of which object updates
    // earlier. Targets must not form a ring, or this recursion would not end.
    rect->UpdateAnchors();
    area = rect->localRect();
  }
  // Occupy expects the parent's space, so the corners of any other target travel there through
  // world space.
  if (&target != parent) {
    area = Rect::Between(parent->ToLocal(target.ToWorld({area.min(), 0})),
                         parent->ToLocal(target.ToWorld({area.max(), 0})));
  }
  Occupy(Rect::Between(area.min() + area.size() * anchors->minPoint + anchors->minOffset,
                       area.min() + area.size() * anchors->maxPoint + anchors->maxOffset));
}

void WidgetRect::MoveRect(Vec2 delta) {
  object().MoveTo(Vec2(object().localPosition()) + delta);
  if (!anchors) return;
  // Without this the next UpdateAnchors would put the rectangle back.
  anchors->minOffset += delta;
  anchors->maxOffset += delta;
}

Rect Panel::localRect() const {
  if (!clipSize) return UIRoot::screenRect();
  return Rect::Between(clipOffset - *clipSize / 2.0f, clipOffset + *clipSize / 2.0f);
}

int Panel::renderQueue() const { return Drawable::kDefaultQueue + depth; }

void Panel::Occupy(const Rect& area) {
  if (clipSize) clipSize = area.size();
  object().MoveTo(area.center() - clipOffset);
}

void Widget::SetSize(Vec2 value) {
  extent = value;
  if (!tapArea) return;
  tapArea->center = {localRect().center(), 0};
  tapArea->size = {extent, 1};
}

BoxCollider& Widget::AddTapArea() {
  tapArea = object().GetOrAdd<BoxCollider>();
  SetSize(extent);
  return *tapArea;
}

void Widget::Occupy(const Rect& area) {
  SetSize(area.size());
  // An area from 0 to 100 with a pivot of 0.5 puts the object at 50.
  object().MoveTo(area.min() + area.size() * pivot);
}

}  // namespace engine
