/*
 * Recolours objects by swapping the material on their renderers for a cached copy. Apply registers
 * a shader, which makes the copy when needed, and puts it on; the setters then write its colour.
 * An entry holds the original, the copy and the renderers found at registration, so that the
 * object can be reverted later. Asking for another shader reverts first and drops the earlier copy
 * with its colour.
 */
#include "presentation/render/material_cache_manager.h"

namespace Jorvu {

using engine::Material;
using engine::SceneObject;

void MaterialCacheManager::SetGray(SceneObject& target) { Apply(target, SHADER_GRAY_SCALE_VERT); }

void MaterialCacheManager::SetBrightness(SceneObject& target, float rate) {
  if (Material* clone = Apply(target, SHADER_UNLIT_ALPHA)) {
    // Alpha stays as the copy has it, so a change of brightness does not undo a fade.
    clone->color = {rate, rate, rate, clone->color.a};
  }
}

void MaterialCacheManager::SetWhite(SceneObject& target, float alpha) {
  if (Material* clone = Apply(target, SHADER_WHITE)) clone->color.a = alpha;
}

void MaterialCacheManager::SetAlpha(SceneObject& target, float alpha) {
  if (!Find(target) && !RegisterMaterial(target, SHADER_GRAY_ALPHA)) return;
  const Entry& entry = *Find(target);
  if (alpha < 1) entry.clone->color.a = alpha;
  SetMaterial(target, alpha < 1 ? entry.clone : entry.origin);
}

void MaterialCacheManager::SetTint(SceneObject& target, engine::Color color) {
  if (Material* clone = Apply(target, SHADER_TINT)) clone->color = color;
}

bool MaterialCacheManager::RegisterMaterial(SceneObject& target, std::string_view shaderName) {
  // The manager outlives scenes, and few objects are reverted before they go.
  std::erase_if(entries, [](const auto& entry) { return !*entry.first; });
  const engine::Shader* shader = engine::Shader::Find(shaderName);
  // The same shader keeps its copy, colour included, so repeated calls with a changing value
  // create no new material.
  if (const Entry* entry = Find(target); entry && entry->clone->shader == shader) return false;
  // Must come before the material is read below, or the old copy would be taken for the original.
  RevertMaterial(&target);

  const std::vector<engine::Renderer*> renderers = target.GetAllInChildren<engine::Renderer>();
  if (renderers.empty() || !renderers.front()->sharedMaterial) return false;
  const std::shared_ptr<Material> origin = renderers.front()->sharedMaterial;
  const auto clone = std::make_shared<Material>(*origin);
  clone->name += "_Clone";
  clone->shader = shader;
  entries[target.lifeline()] = {origin, clone, {renderers.begin(), renderers.end()}};
  return true;
}

void MaterialCacheManager::SetMaterial(SceneObject& target,
                                       const std::shared_ptr<Material>& material) {
  const Entry* entry = Find(target);
  if (!entry) return;
  // The list is never empty, as registration refuses an object without renderers. The first one
  // stands for all; once it is gone, the material is written to the rest on each call.
  const engine::Renderer* first = entry->renderers.front();
  if (first && first->sharedMaterial == material) return;
  for (engine::Renderer* renderer : entry->renderers) {
    if (renderer) renderer->sharedMaterial = material;
  }
}

void MaterialCacheManager::RevertMaterial(SceneObject* target) {
  const Entry* entry = target ? Find(*target) : nullptr;
  if (!entry) return;
  SetMaterial(*target, entry->origin);
  entries.erase(target->lifeline());
}

MaterialCacheManager::Entry* MaterialCacheManager::Find(const SceneObject& target) {
  const auto found = entries.find(target.lifeline());
  return found == entries.end() ? nullptr : &found->second;
}

Material* MaterialCacheManager::Apply(SceneObject& target, std::string_view shaderName) {
  RegisterMaterial(target, shaderName);
  const Entry* entry = Find(target);
  if (!entry) return nullptr;
  SetMaterial(target, entry->clone);
  return entry->clone.get();
}

}  // namespace Jorvu
