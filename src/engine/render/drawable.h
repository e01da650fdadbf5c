#pragma once

#include <optional>

#include "engine/render/canvas.h"

namespace engine {

class Camera;
class SceneObject;

// What a Drawable draws with: the canvas, clipped for it already, and one camera's view.
class DrawContext {
 public:
  DrawContext(Canvas& canvas, const Camera& camera);

  // In canvas pixels.
  Vec2 Project(Vec3 world) const;
  // Where a rectangle of the object's own space (y up) lands.
  Quad Project(const SceneObject& object, const Rect& local) const;
  // The whole pixels of an upright rectangle of the object's own space.
  PixelRect ProjectArea(const SceneObject& object, const Rect& local) const;
  // Every number that Project goes by for this object, folded into a hash; nothing when the view
  // is not orthographic.
  std::optional<uint64_t> ProjectionKey(const SceneObject& object) const;

  Canvas& canvas;
  const Camera& camera;
  // The product of the alphas of the panels and widgets above the drawable, and on its object.
  float alpha = 1;

 private:
  // An orthographic view is linear, so it is worked out once: pixel = offset + axes · world.
  Vec2 offset, axisX, axisY, axisZ;
};

// A component that shows something. Everything is drawn in the order of its render queue, then its
// depth, then its place in the tree; z plays no part.
class Drawable {
 public:
  // The queue of whatever is under no panel. A panel's queue is this plus the panel's depth.
  static constexpr int kDefaultQueue = 3000;

  virtual ~Drawable() = default;
  virtual void Draw(DrawContext& context) = 0;
  virtual int drawDepth() const = 0;
  // A drawable with a queue of its own leaves its panel's order and clipping.
  virtual std::optional<int> ownRenderQueue() const { return {}; }
  // Asks memory for what Draw reads outside the component, a while before it is drawn.
  virtual void PrefetchParts() const {}
};

}  // namespace engine
