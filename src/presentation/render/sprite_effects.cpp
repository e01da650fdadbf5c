/*
 * Flashes, sizes and outlines sprites. SpriteFlash lowers a shader value frame by frame in a
 * routine, while SpriteOutlineDetail swaps the material for as long as it is enabled. SpriteObject
 * measures its sprite once, at creation, and sizes it from those figures.
 */
#include "presentation/render/sprite_effects.h"

#include "engine/base/time.h"

namespace Jorvu {

void SpriteFlash::Flash() {
  task.Stop();
  task = StartRoutine(Fade());
}

void SpriteFlash::OnCreate() {
  const engine::Ref<engine::SpriteRenderer> renderer = object().Get<engine::SpriteRenderer>();
  mat = renderer->material();
}

// A fade that was cut short would leave the sprite coloured for good.
void SpriteFlash::OnDisable() {
  task.Stop();
  SetAmount(0);
}

engine::Routine SpriteFlash::Fade() {
  // With a duration of 0.5 and frames of 0.1 the first amount is 0.8. A duration of 0 skips the
  // loop and with it the division.
  for (float elapsed = 0; elapsed < duration;) {
    elapsed += engine::Time::deltaTime();
    SetAmount(1 - elapsed / duration);
    co_yield engine::Wait::NextFrame();
  }
  SetAmount(0);
}

void SpriteFlash::SetAmount(float amount) {
  if (mat) mat->properties.floats["_FlashAmount"] = amount;
}

void SpriteObject::SetSize(float value) {
  width = value;
  // A sprite 50 pixels wide and a size of 100 give a scale of 2. Without a sprite only the width
  // is stored.
  if (pixels.x > 0) object().SetLocalScale(value / pixels.x);
}

void SpriteObject::OnCreate() {
  PPU = sprite->pixelsPerUnit;
  UPP = 1 / PPU;
  units = sprite->size();
  if (const engine::AtlasSprite* shown = sprite->sprite) {
    pixels = {shown->rect.width, shown->rect.height};
  }
}

std::shared_ptr<engine::Material> SpriteOutlineDetail::DEFAULT_MATERIAL() {
  return engine::Material::Load("Materials/SpriteOutlineDetail");
}

void SpriteOutlineDetail::UpdateOutline(float outline) {
  // Written to the renderer, as the material is shared. The size is not stored, so enabling again
  // returns to outlineSize.
  spriteRenderer->properties.floats["_OutlineSize"] = outline;
  spriteRenderer->properties.colors["_OutlineColor"] = color;
}

void SpriteOutlineDetail::OnEnable() {
  if (!spriteRenderer) spriteRenderer = object().Get<engine::SpriteRenderer>();
  mat = std::exchange(spriteRenderer->sharedMaterial, DEFAULT_MATERIAL());
  UpdateOutline(outlineSize);
}

void SpriteOutlineDetail::OnDisable() {
  if (spriteRenderer) spriteRenderer->sharedMaterial = std::move(mat);
}

}  // namespace Jorvu
