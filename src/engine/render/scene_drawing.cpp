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

// Asks memory for the first lines of a component, which hold most of what drawing reads of it.
void PrefetchLines(const void* component) {
  constexpr int kLines = 4, kLine = 64;
  for (int line = 0; line < kLines; ++line) {
    __builtin_prefetch(static_cast<const char*>(component) + line * kLine);
  }
}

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

// The objects that bear something for drawing, in the order of the tree, with what they bear: a
// still frame gathers from these lists alone, without visiting every object and component, each of
// which is a cache miss after the frame's sleep. Whatever may change from frame to frame (an
// alpha, a layer, a queue, a depth) is read when gathering; only the shape of the tree is kept.
class TreeWalk {
 public:
  struct Node {
    const SceneObject* object;
    // Past the last of the nodes below this one.
    uint32_t end;
    uint32_t firstRect, rectCount;
    uint32_t firstDrawable, drawableCount;
  };

  // The one kept for the tree as it is now.
  static const TreeWalk& Kept() {
    static TreeWalk kept;
    if (kept.version != Scenes::treeVersion()) kept = TreeWalk();
    return kept;
  }

  TreeWalk() : version(Scenes::treeVersion()) {
    for (const SceneObject* root : Scenes::roots()) Add(*root);
  }

  std::vector<Node> nodes;
  std::vector<const WidgetRect*> rects;
  std::vector<Drawable*> drawables;

 private:
  // Every widget rectangle of an active object counts, and every drawable that is running. An
  // object with neither leaves its children at its own level, since it passes nothing on to them.
  void Add(const SceneObject& object) {
    if (!object.activeInHierarchy()) return;
    Node node{
        &object, 0, static_cast<uint32_t>(rects.size()), 0, static_cast<uint32_t>(drawables.size()),
        0};
    for (const Component* component : object.components()) {
      if (const WidgetRect* rect = component->asWidgetRect()) rects.push_back(rect);
    }
    for (Component* component : object.components()) {
      Drawable* drawable = component->asDrawable();
      if (drawable && component->isActiveAndEnabled()) drawables.push_back(drawable);
    }
    node.rectCount = static_cast<uint32_t>(rects.size()) - node.firstRect;
    node.drawableCount = static_cast<uint32_t>(drawables.size()) - node.firstDrawable;
    const bool bears = node.rectCount > 0 || node.drawableCount > 0;
    const size_t at = nodes.size();
    if (bears) nodes.push_back(node);
    for (const SceneObject* child : object.children()) Add(*child);
    if (bears) nodes[at].end = static_cast<uint32_t>(nodes.size());
  }

  uint64_t version;
};

class Gathering {
 public:
  Gathering(Canvas& canvas, Camera& camera, PixelRect viewport, const TreeWalk& walk)
      : camera(camera), context(canvas, camera), viewport(viewport), walk(walk) {}

  std::vector<DrawItem> Run() && {
    // At most one for each drawable, which saves growing the list a few times in every frame.
    items.reserve(walk.drawables.size());
    for (uint32_t node = 0; node < walk.nodes.size(); node = walk.nodes[node].end) {
      Collect(node, {.clip = viewport});
    }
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

  void Collect(uint32_t index, Inherited state) {
    Prefetch(index + kLookAhead);
    const TreeWalk::Node& node = walk.nodes[index];
    for (uint32_t i = 0; i < node.rectCount; ++i) Inherit(*walk.rects[node.firstRect + i], state);
    if (state.alpha <= 0) return;
    if (node.drawableCount > 0 && camera.Sees(node.object->layer)) {
      for (uint32_t i = 0; i < node.drawableCount; ++i) {
        Drawable* drawable = walk.drawables[node.firstDrawable + i];
        const std::optional<int> queue = drawable->ownRenderQueue();
        // Drawn soon after; it reads what the component points at, which is not near it.
        drawable->PrefetchParts();
        node.object->PrefetchPlacement();
        items.push_back({drawable, drawable->drawDepth(),
                         queue ? Inherited{*queue, state.alpha, viewport} : state});
      }
    }
    for (uint32_t child = index + 1; child < node.end; child = walk.nodes[child].end) {
      Collect(child, state);
    }
  }

  // The things that a node a few steps on will read, asked of memory while this one is worked on
  // rather than one after the other when their turn comes.
  static constexpr uint32_t kLookAhead = 4;
  void Prefetch(uint32_t index) const {
    if (index >= walk.nodes.size()) return;
    const TreeWalk::Node& node = walk.nodes[index];
    __builtin_prefetch(&node.object->layer);
    for (uint32_t i = 0; i < node.rectCount; ++i) PrefetchLines(walk.rects[node.firstRect + i]);
    for (uint32_t i = 0; i < node.drawableCount; ++i) {
      PrefetchLines(walk.drawables[node.firstDrawable + i]);
    }
  }

  Camera& camera;
  DrawContext context;
  PixelRect viewport;
  const TreeWalk& walk;
  std::vector<DrawItem> items;
};

}  // namespace

struct ScenePicture::Pass {
  Camera* camera;
  PixelRect viewport;
  std::vector<DrawItem> items;
};

ScenePicture::ScenePicture() : ScenePicture(Camera::All(), Walk::Kept) {}

ScenePicture::ScenePicture(const std::vector<Camera*>& cameras, Walk walk)
    : width(Screen::width()),
      height(Screen::height()),
      clearsFirst(cameras.empty() || !cameras[0]->clears ||
                  cameras[0]->viewport != Rect{0, 0, 1, 1}) {
  NoTrace none;
  Canvas sized(width, height, none);
  std::optional<TreeWalk> afresh;
  const TreeWalk& tree = walk == Walk::Kept ? TreeWalk::Kept() : afresh.emplace();
  // The first clear.
  size_t stepCount = 1;
  for (Camera* camera : cameras) {
    const Rect area = camera->pixelRect();
    const auto round = [](float value) { return static_cast<int>(std::lround(value)); };
    const PixelRect viewport{round(area.x), height - round(area.max().y), round(area.width),
                             round(area.height)};
    passes.push_back({camera, viewport, Gathering(sized, *camera, viewport, tree).Run()});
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
  std::vector<PixelRect> changed = changes.Finish();
  // The trace works out what each step reached and covered only when something changed.
  tracedSteps = !changed.empty();
  return changed;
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
  std::vector<PixelRect> painted, due;
  size_t step = 0;
  // Whether the step is to be painted, and the canvas limited for it.
  const auto begin = [&] {
    Step& current = steps[step++];
    if (tracing) {
      current.reach = {};
      current.covers.clear();
      tracing->GatherInto(&current.reach, &current.covers);
      tracing->BeginStep();
      return true;
    }
    if (only.empty()) return true;
    due.clear();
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
  ScenePicture(cameras, ScenePicture::Walk::Afresh).Draw(canvas);
  return picture;
}

}  // namespace engine
