#include "engine/render/scene_drawing.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/loop/application.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/scene/scenes.h"
#include "engine/ui/widget.h"

namespace engine {
namespace {

// What an object inherits from the panels and widgets above it.
struct Inherited {
  int queue = Drawable::kDefaultQueue;
  float alpha = 1;
  PixelRect clip;
};

struct DrawItem {
  Drawable* drawable;
  int depth;
  Inherited state;
};

class CameraPass {
 public:
  CameraPass(Canvas& canvas, Camera& camera) : camera(camera), context(canvas, camera) {
    const Rect area = camera.pixelRect();
    const auto round = [](float value) { return static_cast<int>(std::lround(value)); };
    viewport = {round(area.x), canvas.bounds().height - round(area.max().y), round(area.width),
                round(area.height)};
  }

  void Run() {
    for (const SceneObject* root : Scenes::roots()) Collect(*root, {.clip = viewport});
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
      return std::tie(a.state.queue, a.depth) < std::tie(b.state.queue, b.depth);
    });
    Use({.clip = viewport});
    if (camera.clears) context.canvas.Clear(camera.background);
    for (const DrawItem& item : items) {
      Use(item.state);
      Guarded([&] { item.drawable->Draw(context); });
    }
    Use({.clip = viewport});
    camera.onAfterDraw(context);
  }

 private:
  void Use(const Inherited& state) {
    context.canvas.SetClip(state.clip);
    context.alpha = state.alpha;
  }

  void Inherit(const WidgetRect& rect, Inherited& state) const {
    state.alpha *= rect.alpha();
    const auto* panel = dynamic_cast<const Panel*>(&rect);
    if (!panel) return;
    state.queue = panel->renderQueue();
    if (panel->clips()) {
      state.clip =
          state.clip.Intersection(context.ProjectArea(panel->object(), panel->localRect()));
    }
  }

  void Collect(const SceneObject& object, Inherited state) {
    if (!object.activeInHierarchy()) return;
    for (const Component* component : object.components()) {
      if (const auto* rect = dynamic_cast<const WidgetRect*>(component)) Inherit(*rect, state);
    }
    if (state.alpha <= 0) return;
    for (Component* component : object.components()) {
      auto* drawable = dynamic_cast<Drawable*>(component);
      if (!drawable || !component->isActiveAndEnabled() || !camera.Sees(object.layer)) continue;
      const std::optional<int> queue = drawable->ownRenderQueue();
      items.push_back({drawable, drawable->drawDepth(),
                       queue ? Inherited{*queue, state.alpha, viewport} : state});
    }
    for (const SceneObject* child : object.children()) Collect(*child, state);
  }

  Camera& camera;
  DrawContext context;
  PixelRect viewport;
  std::vector<DrawItem> items;
};

void DrawCameras(Canvas& canvas, const std::vector<Camera*>& cameras) {
  if (cameras.empty() || !cameras[0]->clears || cameras[0]->viewport != Rect{0, 0, 1, 1}) {
    canvas.SetClip(canvas.bounds());
    canvas.Clear(kBlack);
  }
  for (Camera* camera : cameras) CameraPass(canvas, *camera).Run();
}

}  // namespace

void DrawScene(Canvas& canvas) { DrawCameras(canvas, Camera::All()); }

void DrawScene(Canvas& canvas, std::vector<PixelRect> only) {
  if (only.empty()) return;
  canvas.LimitTo(std::move(only));
  DrawScene(canvas);
  canvas.Unlimit();
}

std::vector<PixelRect> FindSceneChanges(FrameChanges& changes) {
  changes.Begin(Screen::width(), Screen::height());
  Canvas trace(Screen::width(), Screen::height(), changes);
  DrawScene(trace);
  return changes.Finish();
}

Texture CaptureScreen() { return CaptureScreen(Camera::All()); }

Texture CaptureScreen(const std::vector<Camera*>& cameras) {
  Texture picture(Screen::width(), Screen::height());
  Canvas canvas(picture);
  DrawCameras(canvas, cameras);
  return picture;
}

}  // namespace engine
