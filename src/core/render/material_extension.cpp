/*
 * Builds changed copies of render assets and leaves the sources as they are. Scaling resamples a
 * texture pixel by pixel; graying collects renderers first and then points them all at one new
 * material.
 */
#include "core/render/material_extension.h"

#include "core/scene/scene_extensions.h"
#include "engine/render/renderer.h"

namespace Jorvu::TextureUtil {

engine::Texture ScaleTexture(const engine::Texture& source, int targetWidth, int targetHeight) {
  engine::Texture scaled(targetWidth, targetHeight);
  const engine::Vec2 step = 1.0f / engine::Vec2(targetWidth, targetHeight);
  for (int rowFromBottom = 0; rowFromBottom < targetHeight; ++rowFromBottom) {
    for (int column = 0; column < targetWidth; ++column) {
      // Sampling coordinates run from 0 towards 1: in a width of 4, column 1 samples at 0.25.
      const engine::Vec2 at = engine::Vec2(column, rowFromBottom) * step;
      // Sampling counts rows from the bottom and SetPixel from the top, so with a height of 4 the
      // bottom row 0 is written to row 3.
      scaled.SetPixel(column, targetHeight - 1 - rowFromBottom,
                      engine::ToPixel(source.SampleBilinear(at.x, at.y)));
    }
  }
  return scaled;
}

std::shared_ptr<engine::Material> ChangeColorIntoGray(engine::SceneObject& target) {
  std::vector<engine::Renderer*> renderers;
  for (const engine::SceneObject* object : detail::ActiveSearch(target)) {
    const std::vector<engine::Renderer*> own = object->GetAll<engine::Renderer>();
    renderers.insert(renderers.end(), own.begin(), own.end());
  }
  if (renderers.empty()) return nullptr;
  const auto& first = renderers.front()->sharedMaterial;
  // Copying leaves other users of the material untouched. A first renderer without a material gets
  // a default one.
  auto gray = std::make_shared<engine::Material>(first ? *first : engine::Material());
  gray->name += "_Clone";
  gray->shader = engine::Shader::Find("JORVU/MobileGrayscaleVert");
  // The material is shared, so a later change to the returned one shows on all these renderers.
  for (engine::Renderer* renderer : renderers) renderer->sharedMaterial = gray;
  return gray;
}

}  // namespace Jorvu::TextureUtil
