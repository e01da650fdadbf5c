/*
 * Reads materials from settings and turns them into the Paint that the canvas draws with. Load
 * keeps one shared copy for each path, and PaintFor folds the renderer's colour, the material's
 * colour and the shader's effect into one tint. Blit lays a whole picture over the clip area with
 * that paint; for the Edges effect it first works out a new picture, pixel by pixel.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/data_node.h"
#include "engine/base/per_run.h"

namespace engine {
namespace {

using Effect = Shader::Effect;

// The first entry is what standard() gives, so it must stay first. Find hands out pointers into
// this table, which stay valid while the program runs.
constexpr Shader kShaders[] = {
    {"Standard", Effect::Flash, true},
    {"SpriteOutline", Effect::Outline, true},
    {"Edges", Effect::Edges, true},
    {"JORVU/MobileGrayAlpha", Effect::Gray, true},
    {"JORVU/MobileGrayscaleVert", Effect::Gray, false},
    {"JORVU/MobileWhite", Effect::White, true},
    {"JORVU/UnlitAlpha", Effect::None, true},
    {"JORVU/UnlitTint", Effect::None, false},
};

struct LoadedMaterials {
  std::map<std::string, std::shared_ptr<Material>> byPath;
};

Material ReadMaterial(const std::string& path) {
  const DataNode node = DataNode::FromAsset("settings/Materials.json")[path];
  // Without a slash, rfind gives npos and adding one wraps to 0, so the whole path is the name;
  // "UI/Glow" becomes "Glow".
  Material material{path.substr(path.rfind('/') + 1)};
  material.shader = Shader::Find(node["shader"].As<std::string>());
  if (!material.shader) node["shader"].Fail("there is no such shader");
  node.Read("color", material.color);
  for (const auto& [name, value] : node.Fields()) {
    if (!name.starts_with('_')) continue;
    if (value.isText()) {
      material.properties.colors[name] = value.As<Color>();
    } else {
      material.properties.floats[name] = value.As<float>();
    }
  }
  return material;
}

// White on the black pixels that have another colour within reach, and clear elsewhere.
Texture FindEdges(const Texture& source, int reach) {
  const auto isLit = [&](int x, int y) { return (source.Row(y)[x] & 0xffffff) != 0; };
  Texture edges(source.width(), source.height());
  for (int y = 0; y < source.height(); ++y) {
    for (int x = 0; x < source.width(); ++x) {
      if (!isLit(x, y)) continue;
      // Cut to the picture, so that nothing outside it is read: with a reach of 2 the window is 5
      // pixels wide, but 3 at the left edge.
      const PixelRect near =
          source.bounds().Intersection({x - reach, y - reach, 2 * reach + 1, 2 * reach + 1});
      for (int row = near.y; row < near.y + near.height; ++row) {
        for (int column = near.x; column < near.x + near.width; ++column) {
          if (!isLit(column, row)) edges.Row(row)[column] = 0xffffffff;
        }
      }
    }
  }
  return edges;
}

}  // namespace

const Shader* Shader::Find(std::string_view name) {
  for (const Shader& shader : kShaders) {
    if (shader.name == name) return &shader;
  }
  return nullptr;
}

const Shader& Shader::standard() { return kShaders[0]; }

float ShaderProperties::GetFloat(const std::string& name) const {
  const auto found = floats.find(name);
  return found == floats.end() ? 0 : found->second;
}

Color ShaderProperties::GetColor(const std::string& name) const {
  const auto found = colors.find(name);
  return found == colors.end() ? kWhite : found->second;
}

void ShaderProperties::Override(const ShaderProperties& other) {
  for (const auto& [name, value] : other.floats) floats[name] = value;
  for (const auto& [name, value] : other.colors) colors[name] = value;
}

std::shared_ptr<Material> Material::Load(const std::string& path) {
  // When reading the entry throws, the pointer stays empty and the next Load of the path tries
  // again.
  std::shared_ptr<Material>& loaded = PerRun<LoadedMaterials>().byPath[path];
  if (!loaded) loaded = std::make_shared<Material>(ReadMaterial(path));
  return loaded;
}

Paint Material::PaintFor(Color own) const {
  const Shader& used = shader ? *shader : Shader::standard();
  // An own alpha of 0.5 and a material alpha of 0.4 give 0.2, or 0.5 where the shader does not use
  // the material's.
  const Color tint = own * (used.usesAlpha ? color : color.WithAlpha(1));
  if (used.effect == Effect::White) return {.whiten = 1, .tint = kWhite.WithAlpha(tint.a)};
  if (used.effect != Effect::Gray) return {.tint = tint};
  // The weights add up to 1, so a white tint stays white; pure red becomes a gray of 0.299.
  const float luma = 0.299f * tint.r + 0.587f * tint.g + 0.114f * tint.b;
  return {.gray = true, .tint = {luma, luma, luma, tint.a}};
}

void Blit(const Texture& source, Canvas& canvas, const Material* material) {
  const PixelRect area = canvas.currentClip();
  const Quad quad{{area.x, area.y}, {area.width, 0}, {0, area.height}};
  if (material && material->shader && material->shader->effect == Effect::Edges) {
    // A size that rounds to 0 leaves only the lit pixel itself in the window, and so no rim.
    const auto reach = static_cast<int>(std::lround(material->properties.GetFloat("_OutlineSize")));
    canvas.DrawImage(FindEdges(source, reach), area, quad,
                     material->PaintFor(material->properties.GetColor("_OutlineColor")));
  } else {
    canvas.DrawImage(source, area, quad, material ? material->PaintFor(kWhite) : Paint{});
  }
}

}  // namespace engine
