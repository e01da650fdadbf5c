// The records, the pool of items, and the list's position.

#include "presentation/lists/scroll_view_list.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "engine/base/format.h"

namespace Jorvu {

using engine::Ref;
using engine::SceneObject;
using engine::Vec2;

void WrapContentExtend::Wrap() {
  WrapContent::Wrap();
  // Set after the base pass, so that the flag holds whatever that pass has left in it.
  scrollView().restrictWithinPanel = true;
}

const engine::Template& ScrollViewListBase::Config::itemTemplate() const {
  return itemTemplateRef ? *itemTemplateRef : engine::Resources::Get(itemTemplatePath);
}

void ScrollViewListBase::Init(DataList records, Config newConfig) {
  if (records.empty()) {
    if (itemDataList.empty()) config = std::move(newConfig);
    return;
  }
  // A second set-up must not take the place that the player has scrolled to for the start.
  if (setUpTask) ResetPosition();
  config = std::move(newConfig);
  itemDataList = std::move(records);
  // ResetPosition and ScrolledDistance both measure from this point.
  originScrollViewLocalPos = scrollView->object().localPosition();
  // A set-up that still waits for the first wrap pass is dropped; the new one reads the
  // configuration and records stored above.
  setUpTask.Stop();
  setUpTask = Task(*this, SetUp(), false);
  setUpTask.Start();
}

engine::Routine ScrollViewListBase::SetUp() {
  while (wrapContent->firstTime()) co_yield engine::Wait::NextFrame();
  OnBeforeCreatingItems();
  CreateItems();
  SetUpScrollBar();
  FocusItem(config->dataIndex, config->initialFocusType == InitialFocusType::DirectMove);
  // Focusing runs the overridable OnFocusItem, which may destroy this list; no member may be
  // touched after that.
  if (!isAlive()) co_return;
  scrollView->RestrictWithinBounds(true);
  UpdateScrollBar(true);
  if (btnScrollUp) btnScrollUp->onClick.Add({this, &ScrollViewListBase::OnClick_ScrollUp});
  if (btnScrollDn) btnScrollDn->onClick.Add({this, &ScrollViewListBase::OnClick_ScrollDn});
  // Must come before StartAnimation, which does nothing while this is false.
  started = true;
  StartAnimation();
}

void ScrollViewListBase::SetDataList(DataList records, bool resetPos) {
  if (!config) throw std::logic_error("A list needs Init before SetDataList");
  // Init has kept only the configuration so far, so the first records go through the whole set-up.
  if (!setUpTask) return Init(std::move(records), *config);
  itemDataList = std::move(records);
  // SetUp is still waiting and will build the items from the records just stored.
  if (wrapContent->firstTime()) return;
  Jump([&] {
    CreateItems();
    // Read before ResetPosition, which brings it back to zero.
    const float scrolled = ScrolledDistance();
    ResetPosition();
    // Also keeps an empty list away from the calls to back() below.
    if (resetPos || ScrollRange() <= 0) return;
    Move(Forward() * scrolled);
    // With fewer records the old distance can overshoot. With rows of 100, a view of 500 and 8
    // records left, the range is 300; an old distance of 1000 has carried the last row past the
    // view's start, so it is drawn back to the far edge.
    if (IsLastItemOutsideMin()) AttachToMax();
  });
  UpdateScrollBar(true);
}

// A window that grows may need more items.
void ScrollViewListBase::OnLateFrame() {
  constexpr float kRoundingNoise = 0.5f;
  if (itemList.empty() || std::abs(GetClipAreaSize() - fittedClipSize) < kRoundingNoise) return;
  // CreateItems notes the new size in fittedClipSize, which keeps this from running again until
  // the next resize. The scrolled distance is kept.
  SetDataList(itemDataList);
}

void ScrollViewListBase::CreateItems() {
  // A view of 500 with rows of 100 wants 5 + 4 = 9 items; with 6 records it gets 6. A pool that is
  // already larger than wanted shrinks only to the number of records.
  const int wanted = std::min(count(), GetMaxItemNum());
  fittedClipSize = GetClipAreaSize();
  ShrinkPool(count());
  for (int place = static_cast<int>(itemList.size()); place < wanted; ++place) {
    SceneObject& itemObject = config->itemTemplate().Instantiate(&wrapContent->object());
    // The zero padding lets SortAlphabetically put place 2 before place 10.
    itemObject.name = engine::Format("{0:00}", place);
    const Ref<ScrollViewItemBase> item = itemObject.Get<ScrollViewItemBase>();
    item->Init(place, *this);
    itemList.push_back(item);
  }
  // A vertical list counts downwards: 10 records span -9 to 0, and OnUpdateListItem drops the
  // sign. With a single record the range still reaches -1, which the bounds check there ignores.
  wrapContent->minIndex = IsVertical() ? -std::max(count() - 1, 1) : 0;
  wrapContent->maxIndex = IsVertical() ? 0 : count() - 1;
  wrapContent->onInitializeItem = {this, &ScrollViewListBase::OnUpdateListItem};
  wrapContent->SortAlphabetically();
  if (ScrollRange() <= 0) scrollView->disableDragIfFits = true;
}

void ScrollViewListBase::ShrinkPool(int size) {
  while (std::ssize(itemList) > size) {
    const Ref<ScrollViewItemBase> item = itemList.back();
    itemList.pop_back();
    item->OnBeforeDestroy();
    // Destroyed at once, because ResetPosition may go over the remaining children right
    // afterwards.
    item->object().DestroyNow();
  }
}

void ScrollViewListBase::ClearItems() {
  // The pool is emptied first, so an OnBeforeDestroy that calls back into the list doesn't meet
  // the items that are going.
  for (const auto& item : std::exchange(itemList, {})) {
    item->OnBeforeDestroy();
    item->object().DestroyNow();
  }
}

void ScrollViewListBase::OnUpdateListItem(SceneObject& itemObject, int, int dataIndex) {
  const int index = std::abs(dataIndex);
  if (index >= count()) return;
  const Ref<ScrollViewItemBase> item = itemObject.Get<ScrollViewItemBase>();
  if (ignoreSetData) {
    // The id must be bound even during a jump, since FindItem looks for it there; UpdateAllItem
    // fills the widgets later.
    item->SetBaseData(itemDataList[index]);
  } else {
    item->SetData(itemDataList[index]);
  }
}

int ScrollViewListBase::GetDataIndex(int dataId) const {
  for (int i = 0; i < count(); ++i) {
    if (itemDataList[i]->dataId == dataId) return i;
  }
  return -1;
}

const ScrollViewListBase::DataPtr& ScrollViewListBase::GetData(int dataId) const {
  const int index = GetDataIndex(dataId);
  if (index < 0) throw std::out_of_range(engine::Format("No record has the id {0}", dataId));
  return itemDataList[index];
}

void ScrollViewListBase::RemoveData(int dataId) {
  DataList rest = itemDataList;
  // GetData refers into itemDataList, not into the copy, so the value compared stays put while
  // erase shifts elements. An unknown id throws before the list has changed.
  std::erase(rest, GetData(dataId));
  SetDataList(std::move(rest));
}

int ScrollViewListBase::GetItemIndex(int dataId) const {
  for (int i = 0; i < std::ssize(itemList); ++i) {
    if (itemList[i]->GetDataId() == dataId) return i;
  }
  return -1;
}

ScrollViewItemBase* ScrollViewListBase::FindItem(int dataId) const {
  const int index = GetItemIndex(dataId);
  return index < 0 ? nullptr : itemList[index].get();
}

void ScrollViewListBase::UpdateData(const DataPtr& data, bool focus) {
  ScrollViewItemBase* item = FindItem(data->dataId);
  if (!item) return;
  item->SetData(data);
  if (focus) item->SetFocus(true);
}

void ScrollViewListBase::UpdateAllItem() {
  // Goes over a copy, since an override of SetData may change the pool. Items without a record in
  // the list are passed over.
  for (const auto& item : ItemList(itemList)) {
    const int index = item ? GetDataIndex(item->GetDataId()) : -1;
    if (index >= 0) item->SetData(itemDataList[index]);
  }
}

float ScrollViewListBase::ItemSize() const {
  const int size = GetItemSize();
  if (size <= 0) throw std::invalid_argument("A list's item size must be positive");
  return static_cast<float>(size);
}

int ScrollViewListBase::GetVisibleItemCount() const {
  // Rounds down: a view of 550 with rows of 100 counts 5, and the spare items cover the row that
  // is partly in view.
  return static_cast<int>(GetClipAreaSize() / ItemSize());
}

int ScrollViewListBase::GetMaxItemNum() const {
  constexpr int kSpareItems = 4;
  return GetVisibleItemCount() + kSpareItems;
}

// Positive towards later records on both axes: a horizontal list whose view has moved from x 0 to
// -300 gives 300.
float ScrollViewListBase::ScrolledDistance() const {
  return Forward() *
         scrollView->Along(Vec2(scrollView->object().localPosition()) - originScrollViewLocalPos);
}

void ScrollViewListBase::ResetPosition() {
  // A spring still running would pull the view away from the start again.
  scrollView->DisableSpring();
  scrollView->MoveRelative(originScrollViewLocalPos - Vec2(scrollView->object().localPosition()));
  float offset = 0;
  for (SceneObject* child : std::vector(wrapContent->object().children())) {
    child->MoveTo(scrollView->OnAxis(offset));
    child->SetActive(true);
    // Rows of 100 land at 0, -100, -200 in a vertical list and at 0, 100, 200 in a horizontal one.
    offset -= Forward() * ItemSize();
  }
  wrapContent->SortBasedOnScrollMovement();
}

// The wrap content keeps up with a move of any length, so one step will do.
void ScrollViewListBase::Move(float amount) {
  scrollView->MoveRelative(scrollView->OnAxis(amount));
  UpdateScrollBar(true);
}

bool ScrollViewListBase::IsLastItemOutsideMin() const {
  const ScrollViewItemBase* last = FindItem(itemDataList.back()->dataId);
  if (!last) return false;
  const Vec2 position = last->object().localPosition();
  // Compares the row's edge nearer the start, so this is true once the last row has reached the
  // start of the view or gone past it.
  return IsVertical() ? GetClipAreaT() <= position.y + GetItemHalfSize()
                      : GetClipAreaL() >= position.x - GetItemHalfSize();
}

void ScrollViewListBase::AttachToMax() {
  const ScrollViewItemBase* last = FindItem(itemDataList.back()->dataId);
  if (!last) return;
  const float target =
      IsVertical() ? GetClipAreaB() + GetItemHalfSize() : GetClipAreaR() - GetItemHalfSize();
  // If the view's bottom is at -500 and rows are 100 high, the target is -450; a last row at -50
  // makes the content move by -400.
  Move(target - scrollView->Along(last->object().localPosition()));
}

}  // namespace Jorvu
