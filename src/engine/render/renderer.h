#pragma once

#include <memory>
#include <vector>

#include "engine/render/atlas.h"
#include "engine/render/drawable.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"

namespace engine {

// Draws something that is not a widget, through a material.
class Renderer : public Component, public Drawable {
 public:
  // This renderer's alone: a copy of the shared one is made and put in its place when need be.
  const std::shared_ptr<Material>& material();
  // With another material than its own; `properties` still apply.
  virtual void DrawWith(DrawContext& context, const Material& with) = 0;

  void Draw(DrawContext& context) final;
  int drawDepth() const final { return sortingOrder; }
  std::optional<int> ownRenderQueue() const final;

  // Nothing is drawn without one.
  std::shared_ptr<Material> sharedMaterial = std::make_shared<Material>();
  // Laid over the material's, for this renderer only.
  ShaderProperties properties;
  // Compared with the depths of widgets and other renderers in the same queue.
  int sortingOrder = 0;

 protected:
  // With the material's flash or outline.
  void DrawSprite(DrawContext& context, const Material& with, const AtlasSprite& sprite,
                  const Quad& target, Color color) const;

 private:
  std::weak_ptr<Material> ownMaterial;
};

// Shows a sprite, centred on its object.
class SpriteRenderer : public Renderer {
 public:
  // In local units; zero without a sprite.
  Vec2 size() const;
  // In the world.
  Bounds bounds() const;
  void DrawWith(DrawContext& context, const Material& with) override;

  const AtlasSprite* sprite = nullptr;
  float pixelsPerUnit = 100;
  Color color;
};

// Shows a line through points of the world.
class LineRenderer : public Renderer {
 public:
  void DrawWith(DrawContext& context, const Material& with) override;

  std::vector<Vec3> positions;
  // In world units.
  float width = 0.02f;
  Color color;
};

}  // namespace engine
