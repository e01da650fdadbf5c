/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen. A
 * world point is turned into the camera's own axes, divided by the size visible at its depth and
 * shifted so that the centre is 0.5; the way back undoes these steps in reverse. Screen points go
 * through viewport points both ways.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/per_run.h"
#include "engine/loop/application.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

std::vector<Camera*>& Running() { return PerRun<std::vector<Camera*>>(); }

}  // namespace

void Camera::OnEnable() { Running().push_back(this); }
void Camera::OnDisable() { std::erase(Running(), this); }

std::vector<Camera*> Camera::All() {
  std::vector<Camera*> cameras = Running();
  // Stable, so that cameras of equal depth keep the order in which they were enabled.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

Camera* Camera::main() {
  const std::vector<Camera*> cameras = All();
  for (Camera* camera : cameras) {
    if (camera->object().tag == "MainCamera") return camera;
  }
  return cameras.empty() ? nullptr : cameras.front();
}

Camera* Camera::ForLayer(int layer) {
  Camera* topmost = nullptr;
  for (Camera* camera : All()) {
    // Later cameras draw over earlier ones, so the last match wins.
    if (camera->Sees(layer)) topmost = camera;
  }
  return topmost;
}

Rect Camera::pixelRect() const {
  const Vec2 screen = Screen::size();
  return Rect::Between(viewport.min() * screen, viewport.max() * screen);
}

Vec2 Camera::HalfSizeAt(float distance) const {
  // A point at or behind a perspective camera is measured at this distance, so that its depth
  // cannot make WorldToViewport divide by zero.
  constexpr float kNearest = 1e-4f;
  const float halfHeight =
      orthographic ? orthographicSize
                   : std::max(distance, kNearest) * std::tan(fieldOfView * kDegToRad / 2);
  const Rect area = pixelRect();
  return {halfHeight * area.width / area.height, halfHeight};
}

Vec3 Camera::WorldToViewport(Vec3 world) const {
  const Vec3 seen = glm::conjugate(object().rotation()) * (world - object().position());
  // With orthographicSize 5, a point 5 units above the centre gives 5 / 5 / 2 + 0.5 = 1, the top
  // edge.
  return {Vec2(seen) / HalfSizeAt(seen.z) / 2.0f + 0.5f, seen.z};
}

Vec3 Camera::ViewportToWorld(Vec3 point) const {
  const Vec3 seen((Vec2(point) * 2.0f - 1.0f) * HalfSizeAt(point.z), point.z);
  return object().position() + object().rotation() * seen;
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
  const Rect area = pixelRect();
  const Vec3 point = WorldToViewport(world);
  return {area.min() + Vec2(point) * area.size(), point.z};
}

Vec3 Camera::ScreenToWorld(Vec3 point) const {
  const Rect area = pixelRect();
  return ViewportToWorld({(Vec2(point) - area.min()) / area.size(), point.z});
}

}  // namespace engine
