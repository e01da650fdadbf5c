#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace Jorvu {

// Draws one outline around chosen renderers, over all that a camera has drawn. The static
// operations act on the enabled outline and answer whether they changed anything; a change to the
// list shows after the next Rebuild.
class Outline3D : public engine::Component {
 public:
  static Outline3D* instance();
  static bool AddRenderer(engine::Renderer& renderer);
  static bool RemoveRenderer(engine::Renderer& renderer);
  static bool ClearAll();
  static bool Rebuild(bool force = false);

  // Shows the renderers' shapes on black instead of the outline.
  bool visualizeRenderTarget = false;
  // By default the camera on the same object.
  engine::Ref<engine::Camera> targetCamera;
  // The first turns the shapes into the outline and the second draws them. Nothing shows without
  // both; assets/settings/Materials.json has a pair.
  std::shared_ptr<engine::Material> effectMaterial;
  std::shared_ptr<engine::Material> meshMaterial;
  std::vector<engine::Ref<engine::Renderer>> targets;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // What the last rebuild found.
  struct Commands {
    std::vector<engine::Ref<engine::Renderer>> renderers;
    std::shared_ptr<engine::Material> mesh;
    std::shared_ptr<engine::Material> effect;
  };

  void Record();
  void Draw(engine::DrawContext& context);

  std::optional<Commands> commands;
  bool isDirty = false;
};

}  // namespace Jorvu
