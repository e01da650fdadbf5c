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

// Stands in for a canvas while the scene is gathered, which needs only the canvas's size.
class NoTrace : public DrawTrace {
 public:
  void Touch(const PixelRect&, uint64_t) override {}
};

class Gathering {
 public:
  Gathering(Canvas& canvas, Camera& camera, PixelRect viewport)
      : camera(camera), context(canvas, camera), viewport(viewport) {}

  std::vector<DrawItem> Run() && {
    for (const SceneObject* root : Scenes::roots()) Collect(*root, {.clip = viewport});
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
      return std::tie(a.state.queue, a.depth) < std::tie(b.state.queue, b.depth);
    });
    return std::move(items);
  }

 private:
  void Inherit(const WidgetRect& rect, Inherited& state) const {
    state.alpha *= rect.alpha();
    const Panel* panel = rect.asPanel();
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
      if (const WidgetRect* rect = component->asWidgetRect()) Inherit(*rect, state);
    }
    if (state.alpha <= 0) return;
    for (Component* component : object.components()) {
      Drawable* drawable = component->asDrawable();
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

}  // namespace

struct ScenePicture::Pass {
  Camera* camera;
  PixelRect viewport;
  std::vector<DrawItem> items;
};

ScenePicture::ScenePicture() : ScenePicture(Camera::All()) {}

ScenePicture::ScenePicture(const std::vector<Camera*>& cameras)
    : width(Screen::width()),
      height(Screen::height()),
      clearsFirst(cameras.empty() || !cameras[0]->clears ||
                  cameras[0]->viewport != Rect{0, 0, 1, 1}) {
  NoTrace none;
  Canvas sized(width, height, none);
  for (Camera* camera : cameras) {
    const Rect area = camera->pixelRect();
    const auto round = [](float value) { return static_cast<int>(std::lround(value)); };
    const PixelRect viewport{round(area.x), height - round(area.max().y), round(area.width),
                             round(area.height)};
    passes.push_back({camera, viewport, Gathering(sized, *camera, viewport).Run()});
  }
}

ScenePicture::~ScenePicture() = default;

void ScenePicture::Draw(Canvas& canvas) const {
  if (clearsFirst) {
    canvas.SetClip(canvas.bounds());
    canvas.Clear(kBlack);
  }
  for (const Pass& pass : passes) {
    DrawContext context(canvas, *pass.camera);
    const auto use = [&](const Inherited& state) {
      canvas.SetClip(state.clip);
      context.alpha = state.alpha;
    };
    use({.clip = pass.viewport});
    if (pass.camera->clears) canvas.Clear(pass.camera->background);
    for (const DrawItem& item : pass.items) {
      use(item.state);
      Guarded([&] { item.drawable->Draw(context); });
    }
    use({.clip = pass.viewport});
    pass.camera->onAfterDraw(context);
  }
}

void ScenePicture::Draw(Canvas& canvas, std::vector<PixelRect> only) const {
  if (only.empty()) return;
  canvas.LimitTo(std::move(only));
  Draw(canvas);
  canvas.Unlimit();
}

std::vector<PixelRect> ScenePicture::FindChanges(FrameChanges& changes) const {
  changes.Begin(width, height);
  Canvas trace(width, height, changes);
  Draw(trace);
  return changes.Finish();
}

Texture CaptureScreen() { return CaptureScreen(Camera::All()); }

Texture CaptureScreen(const std::vector<Camera*>& cameras) {
  Texture picture(Screen::width(), Screen::height());
  Canvas canvas(picture);
  ScenePicture(cameras).Draw(canvas);
  return picture;
}

}  // namespace engine
