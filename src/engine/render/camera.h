#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

class DrawContext;

// Looks along its object's +z and shows the objects on its layers; taps reach them through it too.
// Viewport points run from (0, 0) at the bottom left of its viewport to (1, 1), screen points count
// pixels from the screen's bottom left, and the z of both is the distance in front of the camera.
class Camera : public Component {
 public:
  // The running cameras in drawing order.
  static std::vector<Camera*> All();
  // The one whose object is tagged "MainCamera", else the first; null without any.
  static Camera* main();
  static Camera* ForLayer(int layer);

  bool Sees(int layer) const { return layer >= 0 && layer < 32 && (layerMask >> layer & 1); }
  // The viewport in screen points.
  Rect pixelRect() const;

  Vec3 WorldToViewport(Vec3 world) const;
  Vec3 ViewportToWorld(Vec3 point) const;
  Vec3 WorldToScreen(Vec3 world) const;
  Vec3 ScreenToWorld(Vec3 point) const;

  bool orthographic = true;
  // Half the viewport's height in world units.
  float orthographicSize = 1;
  // Vertical, in degrees; for a camera that is not orthographic.
  float fieldOfView = 60;
  // In fractions of the screen.
  Rect viewport{0, 0, 1, 1};
  uint32_t layerMask = 0xffffffff;
  // A camera of higher depth draws later and takes taps first.
  int depth = 0;
  bool clears = true;
  Color background = kBlack;
  // Called when the camera has drawn all it sees.
  Event<DrawContext&> onAfterDraw;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec2 HalfSizeAt(float distance) const;
};

}  // namespace engine
