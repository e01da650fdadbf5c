#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "core/scene/singletons.h"
#include "engine/render/renderer.h"

namespace Jorvu {

// Moves all renderers on and under an object to one copy of their material with another shader, and
// back. An object has one copy at a time; one without renderers is left alone.
class MaterialCacheManager : public SingletonMB<MaterialCacheManager> {
 public:
  static constexpr std::string_view SHADER_GRAY_ALPHA = "JORVU/MobileGrayAlpha";
  static constexpr std::string_view SHADER_GRAY_SCALE_VERT = "JORVU/MobileGrayscaleVert";
  static constexpr std::string_view SHADER_WHITE = "JORVU/MobileWhite";
  static constexpr std::string_view SHADER_UNLIT_ALPHA = "JORVU/UnlitAlpha";
  static constexpr std::string_view SHADER_TINT = "JORVU/UnlitTint";

  void SetGray(engine::SceneObject& target);
  void SetBrightness(engine::SceneObject& target, float rate);
  void SetWhite(engine::SceneObject& target, float alpha);
  // Fades whichever copy the object has, or else a gray one. From 1 up it shows the original.
  void SetAlpha(engine::SceneObject& target, float alpha);
  void SetTint(engine::SceneObject& target, engine::Color color);

  // True when it made a new copy. The renderers keep their material until SetMaterial.
  bool RegisterMaterial(engine::SceneObject& target, std::string_view shaderName);
  // On the renderers found when the object was registered.
  void SetMaterial(engine::SceneObject& target, const std::shared_ptr<engine::Material>& material);
  // Puts the original back and forgets the object.
  void RevertMaterial(engine::SceneObject* target);

 private:
  struct Entry {
    std::shared_ptr<engine::Material> origin;
    std::shared_ptr<engine::Material> clone;
    std::vector<engine::Ref<engine::Renderer>> renderers;
  };

  Entry* Find(const engine::SceneObject& target);
  // Registers the shader and puts its copy on; null without renderers.
  engine::Material* Apply(engine::SceneObject& target, std::string_view shaderName);

  std::map<engine::Lifeline, Entry> entries;
};

}  // namespace Jorvu
