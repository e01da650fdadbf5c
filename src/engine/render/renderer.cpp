/*
 * Turns sprites and lines into canvas calls, with colours and effects taken from a material.
 * `Draw` passes the shared material to the subclass's `DrawWith`, and does nothing when there is
 * none. Sprites go through `DrawSprite`, which adds outline and flash, while lines are built as
 * triangles in canvas coordinates.
 */
#include "engine/render/renderer.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/render/camera.h"

namespace engine {

const std::shared_ptr<Material>& Renderer::material() {
  // The weak pointer remembers which material was copied for this renderer. Once another is
  // assigned to `sharedMaterial`, the two differ and the next call copies again; without a
  // material, the copy is of a default one.
  if (!sharedMaterial || ownMaterial.lock() != sharedMaterial) {
    sharedMaterial = std::make_shared<Material>(sharedMaterial ? *sharedMaterial : Material{});
    ownMaterial = sharedMaterial;
  }
  return sharedMaterial;
}

void Renderer::Draw(DrawContext& context) {
  if (sharedMaterial) DrawWith(context, *sharedMaterial);
}

std::optional<int> Renderer::ownRenderQueue() const {
  return sharedMaterial ? sharedMaterial->renderQueue : std::nullopt;
}

void Renderer::DrawSprite(DrawContext& context, const Material& with, const AtlasSprite& sprite,
                          const Quad& target, Color color) const {
  // A copy, so that this renderer's overrides do not reach others that share the material.
  ShaderProperties settings = with.properties;
  settings.Override(properties);
  const Shader::Effect effect = (with.shader ? *with.shader : Shader::standard()).effect;
  const Paint paint = with.PaintFor(color.WithAlpha(color.a * context.alpha));
  // Draws the sprite's shape in a single colour. Multiplying by the paint's alpha makes outline
  // and flash fade along with the sprite.
  const auto drawShape = [&](Vec2 offset, Color fill, float amount) {
    context.canvas.DrawImage(*sprite.texture, sprite.rect,
                             {target.origin + offset, target.across, target.down},
                             {.whiten = 1, .tint = fill.WithAlpha(fill.a * amount * paint.tint.a)});
  };

  if (const float size = settings.GetFloat("_OutlineSize");
      effect == Shader::Effect::Outline && size > 0) {
    // The outline's size is in the sprite's own pixels: for a sprite 16 wide drawn 64 across, a
    // size of 1 shifts the shape by 4. Eight shifted copies go down first, so that the sprite
    // covers their middle.
    const Vec2 right = target.across * (size / static_cast<float>(sprite.rect.width));
    const Vec2 down = target.down * (size / static_cast<float>(sprite.rect.height));
    for (const Vec2& offset :
         {right, down, -right, -down, right + down, right - down, down - right, -right - down}) {
      drawShape(offset, settings.GetColor("_OutlineColor"), 1);
    }
  }
  context.canvas.DrawImage(*sprite.texture, sprite.rect, target, paint);
  if (const float amount = Clamp01(settings.GetFloat("_FlashAmount"));
      effect == Shader::Effect::Flash && amount > 0) {
    drawShape({}, settings.GetColor("_FlashColor"), amount);
  }
}

Vec2 SpriteRenderer::size() const {
  return sprite ? Vec2(sprite->rect.width, sprite->rect.height) / pixelsPerUnit : Vec2();
}

Bounds SpriteRenderer::bounds() const {
  const Placement& placement = object().placement();
  // The box around the turned sprite, at full size rather than half: one of 2 by 1 turned a
  // quarter about z gives 1 by 2.
  return {placement.origin,
          glm::abs(placement.axisX) * size().x + glm::abs(placement.axisY) * size().y};
}

void SpriteRenderer::DrawWith(DrawContext& context, const Material& with) {
  if (!sprite) return;
  const Quad target = context.Project(object(), Rect::Between(size() / -2.f, size() / 2.f));
  DrawSprite(context, with, *sprite, target, color);
}

void LineRenderer::DrawWith(DrawContext& context, const Material& with) {
  // Lies along the camera's right, so its projection gives the line's half width on the canvas
  // whichever way the line runs.
  const Vec3 halfWidth = context.camera.object().rotation() * Vec3(width / 2, 0, 0);
  std::vector<Vertex> vertices;
  for (size_t i = 1; i < positions.size(); ++i) {
    const Vec2 from = context.Project(positions[i - 1]), to = context.Project(positions[i]);
    // Points that coincide on the canvas have no direction, and normalizing a zero vector would
    // give no usable numbers.
    if (from == to) continue;
    const Vec2 along = glm::normalize(to - from);
    const float reach = glm::distance(context.Project(positions[i] + halfWidth), to);
    // At least half a pixel to either side, so a distant line stays one pixel wide.
    const Vec2 side = Vec2(-along.y, along.x) * std::max(0.5f, reach);
    for (const Vec2& corner :
         {from - side, from + side, to + side, from - side, to + side, to - side}) {
      vertices.push_back({corner});
    }
  }
  context.canvas.DrawTriangles(nullptr, vertices,
                               with.PaintFor(color.WithAlpha(color.a * context.alpha)));
}

}  // namespace engine
