#pragma once

#include <memory>

#include "engine/render/renderer.h"

namespace Jorvu {

// Flashes the sprite renderer on its object with a colour that fades out in game time.
class SpriteFlash : public engine::Component {
 public:
  // Starts over when a flash is in progress.
  void Flash();

  engine::Color color;
  float duration = 0;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override { mat->properties.colors["_FlashColor"] = color; }
  void OnDisable() override;

 private:
  engine::Routine Fade();
  void SetAmount(float amount);

  std::shared_ptr<engine::Material> mat;
  engine::RoutineHandle task;
};

// Measures and sizes a sprite renderer in the pixels of its sprite.
class SpriteObject : public engine::Component {
 public:
  // Local, in units.
  engine::Vec3 position() const { return object().localPosition(); }
  void SetPosition(engine::Vec3 value) { object().SetLocalPosition(value); }
  float x() const { return position().x * PPU; }
  float y() const { return position().y * PPU; }

  engine::Vec2 pixelSize() const { return pixels; }
  engine::Vec2 unitSize() const { return units; }
  // The width as last set, and half of it.
  float size() const { return width; }
  float radius() const { return width / 2; }
  void SetSize(float value);
  void SetRadius(float value) { SetSize(2 * value); }

  void SetColor(engine::Color color) { sprite->color = color; }
  void Dispose() { object().DestroyNow(); }

  engine::Ref<engine::SpriteRenderer> sprite;
  // Pixels per unit and its inverse, taken from the renderer at creation.
  float PPU = 0;
  float UPP = 0;

 protected:
  void OnCreate() override;

 private:
  engine::Vec2 pixels;
  engine::Vec2 units;
  float width = 0;
};

// Draws a rim around a sprite renderer while it is enabled.
class SpriteOutlineDetail : public engine::Component {
 public:
  // Shared by all; each renderer lays its own size and colour over it.
  static std::shared_ptr<engine::Material> DEFAULT_MATERIAL();

  // Also takes up a changed colour.
  void UpdateOutline(float outline);

  // By default the one on the same object.
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  float outlineSize = 1;
  engine::Color color;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<engine::Material> mat;
};

}  // namespace Jorvu
