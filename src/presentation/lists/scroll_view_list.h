#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/timing/task.h"
#include "engine/assets/resources.h"
#include "engine/ui/arrangers.h"
#include "presentation/lists/scroll_view_item.h"

namespace Jorvu {

// The wrap content of a recycling list, which always has ends.
class WrapContentExtend : public engine::WrapContent {
 public:
  // True until the first wrap pass.
  bool firstTime() const { return !hasWrapped; }
  void Wrap() override;
};

// Shows any number of records through a small pool of items, and keeps a focus, a scroll bar and
// two optional effects in step with the scrolling. A screen derives its list from this class and
// its rows from ScrollViewItemBase; kit::List builds the objects around them.
class ScrollViewListBase : public engine::Component {
 public:
  using DataPtr = ScrollViewItemBase::DataPtr;
  using DataList = std::vector<DataPtr>;
  using ItemList = std::vector<engine::Ref<ScrollViewItemBase>>;

  enum class InitialFocusType { UseCenterOnChild = 0, DirectMove = 1 };

  struct Config {
    // The reference when it is set, else the template at the path; throws without either.
    const engine::Template& itemTemplate() const;

    std::string itemTemplatePath{};
    const engine::Template* itemTemplateRef = nullptr;
    InitialFocusType initialFocusType = InitialFocusType::UseCenterOnChild;
    // The record to focus first.
    int dataIndex = 0;
  };

  // Records

  // The items appear once the wrap content has had its first frame. Without records nothing is
  // shown or changed, but a list that has none yet keeps the configuration for SetDataList.
  void Init(DataList records, Config newConfig);
  void SetDataList(DataList records, bool resetPos = false);
  // These two throw std::out_of_range for an id that no record has.
  const DataPtr& GetData(int dataId) const;
  void RemoveData(int dataId);
  // -1 when there is none.
  int GetDataIndex(int dataId) const;

  // Items

  // Shows the record on the item that has its id, if any does.
  void UpdateData(const DataPtr& data, bool focus);
  void UpdateAllItem();
  void UpdateVisibleItems() { UpdateAllItem(); }
  const ItemList& GetVisibleItems() const { return itemList; }
  // -1 when no item shows the record.
  int GetItemIndex(int dataId) const;
  int GetMaxItemNum() const;
  int GetVisibleItemCount() const;
  void ClearItems();

  bool IsVertical() const { return scrollView->canMoveVertically(); }
  void SetDepth(int depth) { uiPanel->depth = depth; }

  // Focus. An id that no record has is ignored.

  void FocusItem(int dataIndex, bool isDirect);
  void InitFocusDirect(int dataIndex);
  void InitFocusCenterOn(int dataIndex);
  // Reaches any record, where CenterOn needs one that an item shows.
  void CenterOnDirectly(int dataId);
  void CenterOn(int dataId);
  void CenterOnPrev() { CenterOnNeighbour(-1); }
  void CenterOnNext() { CenterOnNeighbour(1); }
  void OnFocusItemObject(engine::SceneObject& itemObject);
  // In the wrap content's space.
  engine::Vec2 GetCenterLocalPos() const;
  engine::Vec2 GetItemVirtualLocalPos(int dataId) const;

  // Paging (vertical lists) and the scroll bar

  void OnClick_ScrollUp();
  void OnClick_ScrollDn();
  // Unless `directly`, the bar closes a fifth of its gap to the list's position.
  void UpdateScrollBar(bool directly = false);
  // The list follows its bar on release; connect this to the bar to follow it while it is held.
  void OnScrollBarDragged() { OnScrollBarChanged(); }

  // Effects

  void StartAnimation();
  void StartScaleAnimation();
  void StopScaleAnimation();
  void StartDistanceAnimation();
  void StopDistanceAnimation();

  engine::Ref<engine::Panel> uiPanel;
  engine::Ref<engine::ScrollView> scrollView;
  engine::Ref<WrapContentExtend> wrapContent;
  // These three are optional.
  engine::Ref<engine::ScrollBar> scrollbar;
  engine::Ref<engine::Button> btnScrollUp, btnScrollDn;
  int columns = 0;

  // Items grow within distLimit world units of the screen's middle, by up to scaleMax.
  bool itemScaleAct = false;
  float distLimit = 1, scaleMax = 1, scaleFactor = 1;
  // An item's content shifts away from centerMark, fully so as far out as maxDistanceMark.
  bool itemDistanceAct = false;
  engine::Ref<engine::SceneObject> maxDistanceMark, centerMark;

  // True once the set-up has finished.
  bool started = false;
  DataList itemDataList;
  int focusedDataIndex = -1;

 protected:
  virtual void OnBeforeCreatingItems() { ClearItems(); }
  virtual void OnFocusItem(ScrollViewItemBase& /*item*/) {}
  virtual int GetItemSize() const { return wrapContent->itemSize; }
  virtual float GetItemHalfSize() const { return static_cast<float>(GetItemSize()) * 0.5f; }

  void OnEnable() override { StartAnimation(); }
  void OnLateFrame() override;

  // In the wrap content's space.
  engine::Rect GetClipArea() const { return scrollView->ClipAreaIn(wrapContent->object()); }
  engine::Vec2 GetClipAreaBL() const { return GetClipArea().min(); }
  engine::Vec2 GetClipAreaTR() const { return GetClipArea().max(); }
  float GetClipAreaL() const { return GetClipAreaBL().x; }
  float GetClipAreaR() const { return GetClipAreaTR().x; }
  float GetClipAreaT() const { return GetClipAreaTR().y; }
  float GetClipAreaB() const { return GetClipAreaBL().y; }
  float GetClipAreaSize() const { return scrollView->Along(GetClipArea().size()); }

  std::optional<Config> config;
  ItemList itemList;

 private:
  engine::Routine SetUp();
  void CreateItems();
  void ShrinkPool(int size);
  void OnUpdateListItem(engine::SceneObject& itemObject, int wrapIndex, int dataIndex);
  // Moves the view without filling the rows that pass by, then fills those that stay.
  template <class Moves>
  void Jump(Moves moves);

  int count() const { return static_cast<int>(itemDataList.size()); }
  ScrollViewItemBase* FindItem(int dataId) const;
  // Throws for a size that is not positive.
  float ItemSize() const;
  float ContentSize() const { return static_cast<float>(count()) * ItemSize(); }
  // Not positive when all records fit.
  float ScrollRange() const { return ContentSize() - GetClipAreaSize(); }
  // The sign of a move towards later records.
  float Forward() const { return IsVertical() ? 1 : -1; }
  float ScrolledDistance() const;

  void ResetPosition();
  void Move(float amount);
  bool IsLastItemOutsideMin() const;
  void AttachToMax();

  void FocusFirstItem();
  void CenterOnNeighbour(int step);
  std::vector<float> ItemHeightsInView() const;
  void Page(float amount);

  void SetUpScrollBar();
  void OnScrollBarChanged();
  void OnStoppedMoving_SB();
  engine::Routine FollowDrag();
  engine::Routine ScaleItems();
  engine::Routine ShiftItems();

  engine::Vec2 originScrollViewLocalPos;
  bool ignoreSetData = false;
  float fittedClipSize = 0;
  Task setUpTask;
  engine::Ref<engine::CenterOnChild> centerOnChild;
  engine::RoutineHandle taskUpdateScrollBar, doScaleAnimation, doDistanceAnimation;
};

template <class Moves>
void ScrollViewListBase::Jump(Moves moves) {
  ignoreSetData = true;
  try {
    moves();
  } catch (...) {
    ignoreSetData = false;
    throw;
  }
  ignoreSetData = false;
  UpdateAllItem();
}

}  // namespace Jorvu
