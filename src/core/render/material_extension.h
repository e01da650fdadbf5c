#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

namespace Jorvu {

// Changes to a material's main colour.
namespace MaterialExtension {

inline void SetColor(engine::Material& material, engine::Color color) { material.color = color; }
inline void SetAlpha(engine::Material& material, float alpha) { material.color.a = alpha; }
// A gray of that level, with the alpha as it was.
inline void SetBrightness(engine::Material& material, float rate) {
  material.color = {rate, rate, rate, material.color.a};
}

}  // namespace MaterialExtension

namespace TextureUtil {

// Each new pixel is the source's bilinear sample at that pixel's lower left corner.
engine::Texture ScaleTexture(const engine::Texture& source, int targetWidth, int targetHeight);
// Gives the renderers of the target and its active descendants one gray copy of the first one's
// material. Null when there is no renderer.
std::shared_ptr<engine::Material> ChangeColorIntoGray(engine::SceneObject& target);

}  // namespace TextureUtil

}  // namespace Jorvu
