#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/canvas.h"

namespace engine {

// A named effect on the pixels of whatever is drawn with it. The set is fixed; see material.cpp.
struct Shader {
  enum class Effect {
    // "_FlashColor" covers the picture as far as "_FlashAmount" says.
    Flash,
    None,
    Gray,
    White,
    // A rim of "_OutlineColor" around a sprite, "_OutlineSize" of its pixels wide.
    Outline,
    // For Blit: only such a rim, around all that is not black in the copied picture.
    Edges,
  };

  // Null for an unknown name.
  static const Shader* Find(std::string_view name);
  static const Shader& standard();

  std::string_view name;
  Effect effect;
  // False where the material's colour tints but cannot fade.
  bool usesAlpha;
};

// Named settings of a shader. An unset number is 0 and an unset colour white.
struct ShaderProperties {
  float GetFloat(const std::string& name) const;
  Color GetColor(const std::string& name) const;
  // Takes over every setting that the other has.
  void Override(const ShaderProperties& other);

  std::map<std::string, float> floats;
  std::map<std::string, Color> colors;
};

// How a renderer draws: a shader with its settings. Renderers share one through a shared_ptr.
struct Material {
  // The run's one copy of an entry of assets/settings/Materials.json. Throws AssetError.
  static std::shared_ptr<Material> Load(const std::string& path);

  // For a picture drawn in the renderer's own colour.
  Paint PaintFor(Color own) const;

  std::string name = "Default";
  const Shader* shader = &Shader::standard();
  Color color;
  ShaderProperties properties;
  // Without one, a renderer is drawn among the widgets of its panel.
  std::optional<int> renderQueue;
};

// Lays a picture over the canvas's clip area, through a material if one is given.
void Blit(const Texture& source, Canvas& canvas, const Material* material);

}  // namespace engine
