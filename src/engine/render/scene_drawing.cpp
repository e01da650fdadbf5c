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
  // The first clear.
  size_t stepCount = 1;
  for (Camera* camera : cameras) {
    const Rect area = camera->pixelRect();
    const auto round = [](float value) { return static_cast<int>(std::lround(value)); };
    const PixelRect viewport{round(area.x), height - round(area.max().y), round(area.width),
                             round(area.height)};
    passes.push_back({camera, viewport, Gathering(sized, *camera, viewport).Run()});
    // Its clear, its things and what it draws after them.
    stepCount += passes.back().items.size() + 2;
  }
  steps.resize(stepCount);
}

ScenePicture::~ScenePicture() = default;

void ScenePicture::Draw(Canvas& canvas) const { Paint(canvas, nullptr, {}); }

void ScenePicture::Draw(Canvas& canvas, std::vector<PixelRect> only) const {
  if (only.empty()) return;
  Paint(canvas, nullptr, only);
  canvas.Unlimit();
}

std::vector<PixelRect> ScenePicture::FindChanges(FrameChanges& changes) const {
  changes.Begin(width, height);
  Canvas trace(width, height, changes);
  Paint(trace, &changes, {});
  tracedSteps = true;
  return changes.Finish();
}

void ScenePicture::Paint(Canvas& canvas, FrameChanges* tracing,
                         std::span<const PixelRect> only) const {
  // Each part of a rectangle is painted from the last step that covers it with opaque pixels on,
  // since nothing before that shows; the canvas is limited to the parts whose turn has come.
  struct Part {
    PixelRect area;
    size_t firstStep = 0;
  };
  std::vector<Part> parts;
  std::vector<PixelRect> open(only.begin(), only.end());
  if (tracedSteps && !tracing) {
    // From the last step back: the part of a piece that a step covers starts there, and the
    // rest of it, in up to four bands around that part, looks further back.
    constexpr size_t kMostParts = 64;
    for (size_t step = steps.size(); step-- > 0 && !open.empty();) {
      for (const PixelRect& cover : steps[step].covers) {
        std::vector<PixelRect> left;
        for (const PixelRect& piece : open) {
          const PixelRect hidden = piece.Intersection(cover);
          if (hidden.empty() || parts.size() + left.size() >= kMostParts) {
            left.push_back(piece);
            continue;
          }
          parts.push_back({hidden, step});
          const int right = piece.x + piece.width, bottom = piece.y + piece.height;
          const int hiddenRight = hidden.x + hidden.width, hiddenBottom = hidden.y + hidden.height;
          for (const PixelRect& band :
               {PixelRect{piece.x, piece.y, piece.width, hidden.y - piece.y},
                PixelRect{piece.x, hiddenBottom, piece.width, bottom - hiddenBottom},
                PixelRect{piece.x, hidden.y, hidden.x - piece.x, hidden.height},
                PixelRect{hiddenRight, hidden.y, right - hiddenRight, hidden.height}}) {
            if (!band.empty()) left.push_back(band);
          }
        }
        open = std::move(left);
      }
    }
  }
  for (const PixelRect& piece : open) parts.push_back({piece});
  std::vector<PixelRect> painted;
  size_t step = 0;
  // Whether the step is to be painted, and the canvas limited for it.
  const auto begin = [&] {
    Step& current = steps[step++];
    if (tracing) {
      current.reach = {};
      current.covers.clear();
      tracing->GatherInto(&current.reach, &current.covers);
      return true;
    }
    if (only.empty()) return true;
    std::vector<PixelRect> due;
    for (const Part& part : parts) {
      if (part.firstStep < step) due.push_back(part.area);
    }
    if (due != painted) canvas.LimitTo(painted = due);
    return !painted.empty() &&
           (!tracedSteps || std::any_of(painted.begin(), painted.end(), [&](const PixelRect& rect) {
             return !current.reach.Intersection(rect).empty();
           }));
  };
  if (clearsFirst && begin()) {
    canvas.SetClip(canvas.bounds());
    canvas.Clear(kBlack);
  }
  for (const Pass& pass : passes) {
    DrawContext context(canvas, *pass.camera);
    const auto use = [&](const Inherited& state) {
      canvas.SetClip(state.clip);
      context.alpha = state.alpha;
    };
    if (begin() && pass.camera->clears) {
      use({.clip = pass.viewport});
      canvas.Clear(pass.camera->background);
    }
    for (const DrawItem& item : pass.items) {
      if (!begin()) continue;
      use(item.state);
      Guarded([&] { item.drawable->Draw(context); });
    }
    if (begin()) {
      use({.clip = pass.viewport});
      pass.camera->onAfterDraw(context);
    }
  }
  if (tracing) tracing->GatherInto(nullptr, nullptr);
}

Texture CaptureScreen() { return CaptureScreen(Camera::All()); }

Texture CaptureScreen(const std::vector<Camera*>& cameras) {
  Texture picture(Screen::width(), Screen::height());
  Canvas canvas(picture);
  ScenePicture(cameras).Draw(canvas);
  return picture;
}

}  // namespace engine
