/*
 * Places the children of an object, mostly inside a ScrollView. The grid computes fixed cells,
 * while the wrapping row reassigns its few children to slots whenever the view moves and reports
 * each child that changes slot. Centring measures how far a child is from the middle of the clip
 * area and starts a spring on the view to close that gap.
 */
#include "engine/ui/arrangers.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

ScrollView& ViewAbove(const Component& component) {
  return *Ref<ScrollView>(component.object().GetInParents<ScrollView>());
}

// Filters a copy, so the parent's own list is left alone.
std::vector<SceneObject*> ActiveChildren(const SceneObject& parent) {
  std::vector<SceneObject*> children = parent.children();
  std::erase_if(children, [](const SceneObject* child) { return !child->activeSelf(); });
  return children;
}

}  // namespace

void Grid::Reposition() {
  const std::vector<SceneObject*> cells = ActiveChildren(object());
  const int count = static_cast<int>(cells.size());
  if (count == 0) return;
  // Capped by the count, so that the pivot is applied to the cells that are there and not to a
  // full line.
  const int perLine = maxPerLine > 0 ? std::min(maxPerLine, count) : count;
  const auto offset = [&](int place, int line) {
    return cellSize *
           (arrangement == Arrangement::Horizontal ? Vec2(place, -line) : Vec2(line, -place));
  };
  // The far corner's offset, scaled by the pivot and negated. Five cells of 200 by 200, three to a
  // line, reach (400, -200); a pivot of (0.5, 0.5) makes the origin (-200, 100), which centres the
  // block.
  const Vec2 origin = -offset(perLine - 1, (count - 1) / perLine) * Vec2(pivot.x, 1 - pivot.y);
  for (int i = 0; i < count; ++i) cells[i]->MoveTo(origin + offset(i % perLine, i / perLine));
}

ScrollView& WrapContent::scrollView() const { return ViewAbove(*this); }

// The children are listed here once; one added later joins the row only when a sort runs again.
void WrapContent::OnFirstFrame() {
  scrollView().onMoved.Add({this, &WrapContent::Wrap});
  SortBasedOnScrollMovement();
}

template <class SortKey>
void WrapContent::TakeChildren(SortKey key) {
  std::vector<SceneObject*> sorted = object().children();
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](const SceneObject* a, const SceneObject* b) { return key(*a) < key(*b); });
  children.clear();
  // An empty slot equals no number, so the Wrap below places and reports every living child, even
  // one that has not moved.
  for (SceneObject* child : sorted) children.push_back({child, std::nullopt});
  Wrap();
}

void WrapContent::SortAlphabetically() {
  TakeChildren([](const SceneObject& child) { return child.name; });
}

void WrapContent::SortBasedOnScrollMovement() {
  TakeChildren([this](const SceneObject& child) {
    // In a vertical list the direction is -1, which turns a y of -100 into 100 and so sorts from
    // the top down.
    return scrollView().Along(child.localPosition()) * static_cast<float>(Direction());
  });
}

// A lone child stays in slot 0, whatever the index limits say. A vertical list with indices -9 to
// 0 has slots 0 to 9.
std::optional<WrapContent::Slots> WrapContent::ExistingSlots() const {
  const int count = static_cast<int>(children.size());
  if (count <= 1) return Slots{0, count - 1};
  if (minIndex == maxIndex) return std::nullopt;
  return Direction() > 0 ? Slots{minIndex, maxIndex} : Slots{-maxIndex, -minIndex};
}

void WrapContent::Wrap() {
  hasWrapped = true;
  if (children.empty()) return;
  if (itemSize <= 0) throw std::invalid_argument("WrapContent: the item size must be positive");
  ScrollView& view = scrollView();
  const int count = static_cast<int>(children.size());
  const auto stride = static_cast<float>(Direction() * itemSize);
  // Position and stride are both negative down a vertical list: -500 / -100 is slot 5. With five
  // children the first slot is then 5 - 2 = 3.
  const float middleSlot = view.Along(view.ClipAreaIn(object()).center()) / stride;
  int first = static_cast<int>(std::lround(middleSlot - static_cast<float>(count - 1) / 2));
  const std::optional<Slots> existing = ExistingSlots();
  // Keeps the children within the slots that exist, so they stop at the ends of the list.
  if (existing) first = std::max(existing->first, std::min(first, existing->last - count + 1));
  view.restrictWithinPanel = existing.has_value();

  // The callback may change the children.
  for (int i = 0; i < count && i < std::ssize(children); ++i) {
    // The one slot from first to first + count - 1 that equals i modulo count. With count 5 and
    // first 3, child 0 gets slot 5 and child 3 gets slot 3. Scrolling on by one slot therefore
    // moves a single child by five. The second modulo is needed because % keeps a negative sign.
    const int slot = first + ((i - first) % count + count) % count;
    SceneObject* child = children[i].object;
    // The slot is stored before the callback runs, so a nested Wrap does not report the same
    // placement again.
    if (!child || std::exchange(children[i].slot, slot) == slot) continue;
    child->MoveTo(view.OnAxis(static_cast<float>(slot) * stride));
    onInitializeItem(*child, i, slot * Direction());
  }
}

std::optional<Rect> WrapContent::contentExtent() const {
  if (children.empty()) return std::nullopt;
  const ScrollView& view = scrollView();
  Slots slots{children[0].slot.value_or(0), children[0].slot.value_or(0)};
  for (const Child& child : children) {
    slots = {std::min(slots.first, child.slot.value_or(0)),
             std::max(slots.last, child.slot.value_or(0))};
  }
  // A list with ends reports its full length, not just the slots its few children occupy now.
  slots = ExistingSlots().value_or(slots);
  const auto stride = static_cast<float>(Direction() * itemSize);
  // Leaves the item size across the axis and zero along it. Slots 0 to 9 of size 100 in a
  // horizontal row span -50 to 950 by -50 to 50, as items are centred on their slots.
  const Vec2 breadth = Vec2(static_cast<float>(itemSize)) - view.OnAxis(std::abs(stride));
  return Rect::Between(
      view.OnAxis((static_cast<float>(slots.first) - 0.5f) * stride) - breadth / 2.0f,
      view.OnAxis((static_cast<float>(slots.last) + 0.5f) * stride) + breadth / 2.0f);
}

void CenterOnChild::OnCreate() {
  ViewAbove(*this).onStoppedMoving.Add({this, &CenterOnChild::Recenter});
}

float CenterOnChild::DistanceToCenter(const SceneObject& child) const {
  const ScrollView& view = ViewAbove(*this);
  return view.Along(view.ClipAreaIn(object()).center() - Vec2(child.localPosition()));
}

// Does nothing while the component is disabled; a direct call to CenterOn still works then.
void CenterOnChild::Recenter() {
  const std::vector<SceneObject*> candidates = ActiveChildren(object());
  if (!enabled() || candidates.empty()) return;
  CenterOn(**std::min_element(candidates.begin(), candidates.end(), [this](auto* a, auto* b) {
    return std::abs(DistanceToCenter(*a)) < std::abs(DistanceToCenter(*b));
  }));
}

void CenterOnChild::CenterOn(SceneObject& child) {
  ScrollView& view = ViewAbove(*this);
  Vec2 move = view.OnAxis(DistanceToCenter(child));
  // The correction is worked out for the intended move and added to it, so a child near an end may
  // stop short of the middle.
  if (view.restrictWithinPanel) move += view.ConstrainOffset(move);
  SpringPanel::Begin(view.object(), Vec2(view.object().localPosition()) + move, springStrength)
      .onFinished = {this, [this] { onFinished(); }};
  // Runs when the spring has only been started; onFinished reports its end.
  onCenter(child);
}

}  // namespace engine
