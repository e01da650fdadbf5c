// The list's focus, paging, scroll bar and effects.

#include <algorithm>
#include <cmath>

#include "core/math/easing.h"
#include "core/math/math_util.h"
#include "presentation/lists/scroll_view_list.h"

namespace Jorvu {
namespace {

using engine::Ref;
using engine::Routine;
using engine::Vec2;
using engine::Wait;

constexpr float kScrollBarSpringStrength = 8;
constexpr float kScrollBarSmoothing = 0.2f;
// Smoothing closes a part of the gap at a time and would only creep towards an end; within this
// distance the bar is put right on it.
constexpr float kScrollBarEndSnap = 0.001f;

}  // namespace

void ScrollViewListBase::FocusItem(int dataIndex, bool isDirect) {
  if (isDirect) {
    InitFocusDirect(dataIndex);
  } else {
    InitFocusCenterOn(dataIndex);
  }
}

void ScrollViewListBase::OnFocusItemObject(engine::SceneObject& itemObject) {
  const Ref<ScrollViewItemBase> item = itemObject.Get<ScrollViewItemBase>();
  // Stored before the hook runs, so that an override of OnFocusItem already sees the new index. It
  // becomes -1 for an item whose record has left the list.
  focusedDataIndex = GetDataIndex(item->GetDataId());
  OnFocusItem(*item);
}

void ScrollViewListBase::FocusFirstItem() {
  // The front is place 0 of the pool, which after a jump may be bound to a later record than the
  // first.
  if (!itemList.empty()) OnFocusItemObject(itemList.front()->object());
}

void ScrollViewListBase::InitFocusDirect(int dataIndex) {
  const int visible = GetVisibleItemCount();
  // A record below this count is in view at the list's start, so no move is made for it.
  if (dataIndex >= visible) {
    const int half = RoundToInt(visible * 0.5);
    // Puts about half a view of rows before the record. With 20 rows of 100, a view of 600 and
    // index 10, half is 3 and start is min(16, 7) = 7, so the list moves 700.
    const int start = std::min(count() - half - 1, dataIndex - half);
    if (start <= 0) return;
    Jump([&] {
      ResetPosition();
      // The cap keeps the end of the list in view: index 19 in that list gives start 16, but the
      // range is 1400 and not 1600.
      Move(Forward() * std::min(ScrollRange(), static_cast<float>(start) * ItemSize()));
    });
  }
  FocusFirstItem();
}

void ScrollViewListBase::InitFocusCenterOn(int dataIndex) {
  centerOnChild = wrapContent->object().Get<engine::CenterOnChild>();
  if (centerOnChild) {
    // Connected before the centring below, since with this component present CenterOn leaves
    // reporting the focus to onCenter.
    centerOnChild->onCenter = {this, &ScrollViewListBase::OnFocusItemObject};
    centerOnChild->onFinished.Set({this, [this] { UpdateScrollBar(true); }});
  }
  // A negative index asks for no record in particular.
  if (dataIndex < 0) return FocusFirstItem();
  CenterOnDirectly(dataIndex);
}

void ScrollViewListBase::CenterOnDirectly(int dataId) {
  if (itemList.empty() || GetDataIndex(dataId) < 0) return;
  // CenterOn needs an item that is bound to the record, so the view first jumps to where the
  // record belongs and the pool wraps round to it.
  Jump([&] {
    ResetPosition();
    // With rows of 100 in a vertical list, record 7 belongs at -700; if the view's centre is at
    // -250, the content moves up by 450.
    Move(scrollView->Along(GetCenterLocalPos() - GetItemVirtualLocalPos(dataId)));
  });
  CenterOn(dataId);
}

void ScrollViewListBase::CenterOn(int dataId) {
  const ScrollViewItemBase* item = FindItem(dataId);
  if (!item) return;
  if (centerOnChild) {
    centerOnChild->CenterOn(item->object());
  } else {
    // Without a centring component the view stays where it is, and the focus is reported at once.
    OnFocusItemObject(item->object());
  }
}

void ScrollViewListBase::CenterOnNeighbour(int step) {
  // There is no wrapping round at the ends. While nothing has the focus the index is -1, so a step
  // forward reaches record 0 and a step back does nothing.
  const int index = focusedDataIndex + step;
  if (index >= 0 && index < count()) CenterOnDirectly(itemDataList[index]->dataId);
}

Vec2 ScrollViewListBase::GetCenterLocalPos() const {
  const engine::Rect area = GetClipArea();
  return area.min() + area.size() * scrollView->contentPivot;
}

Vec2 ScrollViewListBase::GetItemVirtualLocalPos(int dataId) const {
  // Counts from pool place 0 as if it held record 0, which is why CenterOnDirectly resets the
  // position first. An empty pool makes at() throw.
  return Vec2(itemList.at(0)->object().localPosition()) -
         scrollView->OnAxis(Forward() * static_cast<float>(GetDataIndex(dataId)) * ItemSize());
}

// From the lowest item up; 0 is the view's top place.
std::vector<float> ScrollViewListBase::ItemHeightsInView() const {
  std::vector<float> heights;
  for (const auto& item : itemList) {
    heights.push_back(item->object().localPosition().y + ScrolledDistance());
  }
  std::sort(heights.begin(), heights.end());
  return heights;
}

void ScrollViewListBase::OnClick_ScrollUp() {
  const std::vector<float> heights = ItemHeightsInView();
  const auto aboveTop = std::upper_bound(heights.begin(), heights.end(), 0.0f);
  // The element before aboveTop is the highest row that doesn't stick out above the view. It is
  // sent to the last place that fits: with a view of 500 and rows of 100, a row at -30 moves down
  // 370, to -400.
  if (aboveTop != heights.begin()) Page(-(GetClipAreaSize() - ItemSize() + aboveTop[-1]));
}

void ScrollViewListBase::OnClick_ScrollDn() {
  const std::vector<float> heights = ItemHeightsInView();
  // Finds the lowest row that is wholly in view, and Page brings it to the top: with a view of 500
  // and rows of 100 the limit is -400, so a row at -370 moves up 370.
  const auto lowest =
      std::lower_bound(heights.begin(), heights.end(), ItemSize() - GetClipAreaSize());
  if (lowest != heights.end()) Page(-*lowest);
}

void ScrollViewListBase::Page(float amount) {
  scrollView->DisableSpring();
  Move(amount);
  // A page near either end can overshoot, so the view is brought back before the bar is read from
  // it.
  scrollView->RestrictWithinBounds(true);
  UpdateScrollBar(true);
}

void ScrollViewListBase::SetUpScrollBar() {
  if (!scrollbar) return;
  scrollbar->SetValue(0);
  // The list moves on release alone, so holding the bar doesn't start a new spring for each
  // change.
  scrollbar->onPress.Set({this, [this](bool pressed) {
                            if (!pressed) OnScrollBarChanged();
                          }});
  // A routine drives the bar during a drag, and the momentum steps drive it afterwards. An earlier
  // routine is stopped first, so that two never smooth the bar together.
  scrollView->onDragStarted.Set({this, [this] {
                                   taskUpdateScrollBar.Stop();
                                   taskUpdateScrollBar = StartRoutine(FollowDrag());
                                 }});
  scrollView->onDragFinished.Set({this, [this] { taskUpdateScrollBar.Stop(); }});
  scrollView->onMomentumMove.Set({this, [this] { UpdateScrollBar(); }});
  scrollView->onStoppedMoving.Add({this, &ScrollViewListBase::OnStoppedMoving_SB});
}

// The smoothed bar lags, and would otherwise stay short of where the list has stopped.
void ScrollViewListBase::OnStoppedMoving_SB() {
  taskUpdateScrollBar.Stop();
  UpdateScrollBar(true);
}

Routine ScrollViewListBase::FollowDrag() {
  for (;;) {
    co_yield Wait::EndOfFrame();
    UpdateScrollBar();
  }
}

void ScrollViewListBase::UpdateScrollBar(bool directly) {
  if (!scrollbar) return;
  const float range = ScrollRange();
  scrollbar->SetBarSize(range > 0 ? GetClipAreaSize() / ContentSize() : 1);
  // With 20 rows of 100 and a view of 500 the bar's size is 0.25 and the range 1500, so a distance
  // of 300 gives 0.2. A smoothed bar that stood at 0 goes to 0.04 first.
  float value = range > 0 ? engine::Clamp01(ScrolledDistance() / range) : 0;
  if (!directly) value = engine::Lerp(scrollbar->value(), value, kScrollBarSmoothing);
  if (value < kScrollBarEndSnap) value = 0;
  if (value > 1 - kScrollBarEndSnap) value = 1;
  scrollbar->SetValue(value);
}

void ScrollViewListBase::OnScrollBarChanged() {
  // In a list with a range of 1500, a bar at 0.5 asks for 750; if 300 is already scrolled, the
  // target lies 450 further on. The lower bound of zero covers a list that fits its view.
  const float distance = scrollbar->value() * std::max(0.0f, ScrollRange());
  const Vec2 target = Vec2(scrollView->object().localPosition()) +
                      scrollView->OnAxis(Forward() * (distance - ScrolledDistance()));
  engine::SpringPanel::Begin(uiPanel->object(), target, kScrollBarSpringStrength).onFinished = {
      this, [this] { scrollView->RestrictWithinBounds(false); }};
}

void ScrollViewListBase::StartAnimation() {
  // OnEnable can come here before the set-up has built the items; SetUp calls again once they
  // exist.
  if (!started) return;
  StartScaleAnimation();
  StartDistanceAnimation();
}

void ScrollViewListBase::StartScaleAnimation() {
  // Stopped first, so that a repeated start doesn't leave two routines scaling the same items.
  StopScaleAnimation();
  if (itemScaleAct) doScaleAnimation = StartRoutine(ScaleItems());
}

void ScrollViewListBase::StopScaleAnimation() {
  if (itemScaleAct) doScaleAnimation.Stop();
}

void ScrollViewListBase::StartDistanceAnimation() {
  StopDistanceAnimation();
  if (itemDistanceAct) doDistanceAnimation = StartRoutine(ShiftItems());
}

void ScrollViewListBase::StopDistanceAnimation() {
  if (itemDistanceAct) doDistanceAnimation.Stop();
}

Routine ScrollViewListBase::ScaleItems() {
  for (;;) {
    for (const auto& item : itemList) {
      // Measured from the world's origin along the scroll axis: with a distLimit of 1, an item at
      // 0.25 has a nearness of 0.75.
      const float nearness =
          distLimit - std::abs(scrollView->Along(item->GetScaleTarget().position()));
      // Items beyond the limit skip the easing, where a negative nearness would be squared and
      // make them grow again.
      const float scale = nearness > 0 ? EasingUtil::QuadIn(nearness, 1, scaleMax, distLimit) : 1;
      item->SetScale(scale * scaleFactor);
    }
    co_yield Wait::NextFrame();
  }
}

Routine ScrollViewListBase::ShiftItems() {
  // Both marks are read once, so moving them has no effect until the animation is started again.
  const float center = centerMark->position().x;
  const float maxDistance = std::abs(center - maxDistanceMark->position().x);
  for (;;) {
    for (const auto& item : itemList) {
      const float offset = item->object().position().x - center;
      // With the marks 2 units apart, an item 0.5 to the left of the centre shifts left by a
      // quarter of its limit; from 2 units on it shifts fully.
      const float rate = engine::Clamp01(std::abs(offset) / maxDistance);
      if (offset < 0) {
        item->MoveVisualToLeft(rate);
      } else {
        item->MoveVisualToRight(rate);
      }
    }
    co_yield Wait::NextFrame();
  }
}

}  // namespace Jorvu
