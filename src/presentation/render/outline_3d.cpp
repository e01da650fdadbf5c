/*
 * Keeps one enabled outline per run and draws its shapes after the camera has drawn. The static
 * calls edit its target list and mark it dirty; Rebuild then copies the list and materials into
 * commands, which Draw reads. Enabling records at once, and disabling takes away the camera hook
 * and the commands.
 */
#include "presentation/render/outline_3d.h"

#include <algorithm>

#include "engine/base/per_run.h"

namespace Jorvu {
namespace {

struct EnabledOutline {
  engine::Ref<Outline3D> outline;
};

}  // namespace

Outline3D* Outline3D::instance() { return engine::PerRun<EnabledOutline>().outline; }

bool Outline3D::AddRenderer(engine::Renderer& renderer) {
  Outline3D* outline = instance();
  // A renderer already listed counts as no change, so it is not drawn twice.
  if (!outline || std::count(outline->targets.begin(), outline->targets.end(), &renderer) > 0) {
    return false;
  }
  outline->targets.emplace_back(renderer);
  outline->isDirty = true;
  return true;
}

bool Outline3D::RemoveRenderer(engine::Renderer& renderer) {
  Outline3D* outline = instance();
  if (!outline || std::erase(outline->targets, &renderer) == 0) return false;
  outline->isDirty = true;
  return true;
}

bool Outline3D::ClearAll() {
  Outline3D* outline = instance();
  if (!outline || outline->targets.empty()) return false;
  outline->targets.clear();
  outline->isDirty = true;
  return true;
}

bool Outline3D::Rebuild(bool force) {
  Outline3D* outline = instance();
  // Replacing a material or the camera, or editing targets directly, does not set the dirty flag,
  // so such changes need force.
  if (!outline || !(outline->isDirty || force)) return false;
  outline->Record();
  return true;
}

void Outline3D::OnEnable() {
  engine::PerRun<EnabledOutline>().outline = this;
  if (!targetCamera) targetCamera = object().Get<engine::Camera>();
  Record();
}

void Outline3D::OnDisable() {
  // Another outline enabled since then has taken the place and must keep it.
  if (instance() == this) engine::PerRun<EnabledOutline>().outline = nullptr;
  if (targetCamera) targetCamera->onAfterDraw.Remove({this, &Outline3D::Draw});
  commands.reset();
}

void Outline3D::Record() {
  isDirty = false;
  commands.reset();
  if (!targetCamera || !meshMaterial || !effectMaterial) return;
  targetCamera->onAfterDraw.Add({this, &Outline3D::Draw});
  commands = Commands{targets, meshMaterial, visualizeRenderTarget ? nullptr : effectMaterial};
}

void Outline3D::Draw(engine::DrawContext& context) {
  if (!commands) return;
  engine::Texture shapes(context.canvas.bounds().width, context.canvas.bounds().height);
  engine::Canvas canvas(shapes);
  canvas.Clear(engine::kBlack);
  engine::DrawContext offscreen(canvas, context.camera);
  for (engine::Renderer* renderer : commands->renderers) {
    // A renderer can go away after the recording, so its reference is tested on each draw.
    if (renderer) renderer->DrawWith(offscreen, *commands->mesh);
  }
  engine::Blit(shapes, context.canvas, commands->effect.get());
}

}  // namespace Jorvu
