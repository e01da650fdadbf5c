/*
 * Builds the two kinds of scrolling window, a list that recycles its rows and a free area for any
 * content, from the same view and bar. The parts differ in who owns the bar: FillList gives it to
 * the list component and routes drags there, while ScrollArea gives it to the scroll view.
 */
#include "presentation/kit/kit_list.h"

namespace kit {
namespace {

using engine::Anchors;

constexpr int kWindowDepth = 2;

// The view hangs from the top edge, so that the content stays put when the area grows.
engine::ScrollView& AddView(SceneObject& area) {
  engine::Widget& frame = Area(area, "frame");
  frame.pivot = engine::Pivot::Top;
  frame.SetAnchors(Anchors::Fill());
  SceneObject& object = frame.object().AddChild("view");
  auto& panel = object.Add<engine::Panel>();
  // The depth is taken from the nearest enclosing panel when the view is built, so that panel must
  // already be in place with its depth set. Inside a panel of depth 5 the view gets 7; with none
  // above it, 2.
  const auto* outer = area.GetInParents<engine::Panel>();
  panel.depth = (outer ? outer->depth : 0) + kWindowDepth;
  auto& view = object.Add<engine::ScrollView>();
  view.frame = frame;
  view.disableDragIfFits = true;
  return view;
}

engine::ScrollBar& AddBar(SceneObject& area) {
  constexpr float kMargin = 8;
  engine::Widget& grip = Area(area, "scrollbar");
  grip.AddTapArea();
  // Both anchors lie on the right edge, from bottom to top, and the offset widens the strip
  // outwards by 40 units. The whole strip takes touches, though the drawn parts inside it are only
  // 40 - 2 * 8 = 24 wide.
  grip.SetAnchors({{1, 0}, {1, 1}, {}, {kScrollBarWidth, 0}});
  const auto addPart = [&](const char* name, const char* sprite) -> engine::Sprite& {
    engine::Sprite& part = Box(grip.object(), name, sprite, {}, {});
    part.SetAnchors(Anchors::Fill(-kMargin));
    return part;
  };
  auto& bar = grip.object().Add<engine::ScrollBar>();
  bar.background = addPart("track", "scroll-track");
  bar.foreground = addPart("thumb", "scroll-thumb");
  bar.direction = engine::ProgressBar::Direction::TopToBottom;
  return bar;
}

}  // namespace

void FillList(Jorvu::ScrollViewListBase& list, int rowHeight) {
  engine::ScrollView& view = AddView(list.object());
  list.scrollView = view;
  list.uiPanel = view.panel();
  // A row is centred on its object, so starting half a row down puts the first row's top on the
  // window's edge: a height of 120 gives -60. The cast comes before the division so that an odd
  // height keeps its half, 75 giving -37.5.
  list.wrapContent = view.object()
                         .AddChild("rows", {0, static_cast<float>(-rowHeight) / 2})
                         .Add<Jorvu::WrapContentExtend>();
  list.wrapContent->itemSize = rowHeight;
  list.scrollbar = AddBar(list.object());
  list.scrollbar->onDrag.Add({&list, &Jorvu::ScrollViewListBase::OnScrollBarDragged});
}

SceneObject& ScrollArea(SceneObject& parent, std::string name, Vec2 position, Vec2 size) {
  SceneObject& area = Area(parent, std::move(name), position, size).object();
  engine::ScrollView& view = AddView(area);
  view.scrollBar = AddBar(area);
  // Keeps a gap that the layout leaves above its first widget.
  engine::Widget& content = Area(view.object(), "content", {}, {size.x, 1});
  content.pivot = engine::Pivot::Top;
  return content.object();
}

}  // namespace kit
