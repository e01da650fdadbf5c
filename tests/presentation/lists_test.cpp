/*
 * Drives a scrolling list through simulated fingers, wheel and bar, and checks which records are
 * on show. The list keeps a small pool of rows and refills them as it moves, so the tests read the
 * ids from the rows and do not count objects. Show builds the list if there is none and gives it
 * records; Drag, Release and Wheel move it; InView, Scrolled and PoolSize report the result. Most
 * expected numbers follow from rows of 100 units in a window of 500, which shows five rows.
 */
#include <algorithm>
#include <cmath>

#include "engine/loop/application.h"
#include "engine/render/camera.h"
#include "presentation/kit/kit_list.h"
#include "support/engine_test.h"

namespace {

using namespace engine;
using Jorvu::ScrollViewItemBase;
using Jorvu::ScrollViewListBase;
using Focus = ScrollViewListBase::InitialFocusType;

class Row : public ScrollViewItemBase {
 public:
  void SetData(DataPtr record) override {
    // The base class keeps the record; this class adds what the tests read, including how often
    // the row was filled.
    ScrollViewItemBase::SetData(record);
    shownId = record->dataId;
    ++fills;
  }

  int shownId = -1;
  int fills = 0;
};

// A list of 100-unit rows in a window 500 units square, in the middle of the screen.
class ListTest : public EngineTest {
 protected:
  void Build(const Builder& content) {
    // root is assigned only when the builder has returned, so content must use the ui it is given.
    root = NewObject("ui", [&](SceneObject& ui) {
      ui.Add<UIRoot>();
      ui.AddChild("camera").Add<Camera>();
      ui.Add<Panel>();
      content(ui);
    });
  }

  void BuildList(const std::function<void()>& adjust = [] {}) {
    Build([&](SceneObject& ui) {
      list = kit::List<ScrollViewListBase>(ui, "list", {}, {500, 500}, 100);
      // Runs before Init, which is the moment to change the list's settings.
      adjust();
    });
  }

  void Show(int count, int dataIndex = 0, Focus focus = Focus::DirectMove) {
    // The reference is empty at first and again after the list is destroyed. Otherwise the same
    // list is set up anew with other records.
    if (!list) BuildList();
    list->Init(Records(count), {"", &rowTemplate, focus, dataIndex});
    Step(3);
  }

  void MakeHorizontal() {
    list->scrollView->movement = ScrollView::Movement::Horizontal;
    // The window's left edge is at -250, so -200 puts the middle of the first item half an item
    // inside it.
    list->wrapContent->object().MoveTo({-200, -250});
  }

  static ScrollViewListBase::DataList Records(int count) {
    ScrollViewListBase::DataList records;
    for (int id = 0; id < count; ++id) {
      records.push_back(std::make_shared<ScrollViewItemBase::DataBase>(id));
    }
    return records;
  }

  Vec2 OnScreen(Vec2 point) { return Camera::main()->WorldToScreen(root->ToWorld({point, 0})); }

  // Leaves the finger down.
  void Drag(Vec2 from, Vec2 to, int frames) {
    // The points are in layout units around the middle of the window. Fewer frames for the same
    // way mean a faster finger, and so a longer fling on release.
    Input::Press(OnScreen(from));
    for (int i = 1; i <= frames; ++i) {
      Input::Move(OnScreen(Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames))));
      Step();
    }
  }

  void Release(double secondsAfter = 3) {
    // Lets go where the finger is, then gives the list time to coast and settle.
    Input::Release(Input::PointerPosition(0));
    Wait(secondsAfter);
  }

  void Wheel(float notches) {
    Input::Scroll(OnScreen({}), notches);
    Wait(1);
  }

  // The ids on show whose rows have their middle in the window, in reading order.
  std::vector<int> InView() {
    std::vector<std::pair<float, int>> rows;
    for (const Row* row : root->GetAllInChildren<Row>()) {
      const Vec2 at = list->object().ToLocal(row->object().position());
      if (list->object().Get<Widget>()->localRect().Contains(at)) {
        // This key sorts on both axes: in a column x is equal and y falls, in a row y is equal and
        // x rises.
        rows.emplace_back(at.x - at.y, row->shownId);
      }
    }
    std::sort(rows.begin(), rows.end());
    std::vector<int> ids;
    for (const auto& row : rows) ids.push_back(row.second);
    return ids;
  }

  static std::vector<int> From(int first, int count = 5) {
    std::vector<int> ids;
    while (std::ssize(ids) < count) ids.push_back(first++);
    return ids;
  }

  // Holds for vertical lists only, where a positive value means scrolled towards the end.
  float Scrolled() { return list->scrollView->object().localPosition().y; }
  int PoolSize() { return static_cast<int>(list->GetVisibleItems().size()); }

  Ref<SceneObject> root;
  Ref<ScrollViewListBase> list;
  std::vector<int> clicked;
  const Template rowTemplate{
      "row", [this](SceneObject& object) {
        auto& row = object.Add<Row>();
        row.moveLimitMark = object.AddChild("mark", {-40, 0});
        // The button is 90 units wide, so a touch at x = 200 hits the row beside it. Its handler
        // captures row, itself a reference, and so still reaches the Row when this function has
        // returned.
        kit::TapArea(object, "button", {}, {90, 90}).onClick.Add({this, [&] {
                                                                    clicked.push_back(row.shownId);
                                                                  }});
      }};
};

TEST_F(ListTest, ADragScrollsFromAButtonOrTheGapAndOnlyATapClicks) {
  Show(40);
  EXPECT_EQ(PoolSize(), 9);
  for (const float x : {0.0f, 200.0f}) {
    Drag({x, -200}, {x, 200}, 10);
    // Holding still before the release takes away the speed, so each drag moves exactly 400 units
    // and two of them 800.
    Wait(0.5);
    Release();
  }
  EXPECT_NEAR(Scrolled(), 800, 1);
  EXPECT_EQ(InView(), From(8));
  // 40 rows are 4000 units long, which leaves 3500 to scroll; the bar's size is 500 / 4000.
  EXPECT_NEAR(list->scrollbar->value(), 800.0 / 3500, 0.001);
  EXPECT_FLOAT_EQ(list->scrollbar->barSize(), 0.125f);

  for (const float y : {200.0f, 300.0f}) {  // The second row is there, but clipped.
    Drag({0, y}, {0, y}, 1);
    Release(0.1);
  }
  EXPECT_EQ(clicked, std::vector{8});
}

TEST_F(ListTest, AFlingCoastsAndBothEndsSpringBack) {
  Show(14);
  Drag({0, 200}, {0, -200}, 10);
  // Beyond the start the list follows the finger with resistance: 400 units of drag move it by
  // less than 200, and on release it returns to 0.
  EXPECT_LT(Scrolled(), -40);
  EXPECT_GT(Scrolled(), -200);
  Release();
  EXPECT_NEAR(Scrolled(), 0, 0.02);

  Drag({0, -200}, {0, 200}, 5);
  Release();
  // The end lies at 14 * 100 - 500 = 900.
  EXPECT_NEAR(Scrolled(), 900, 0.02);
  EXPECT_EQ(InView(), From(9));
  EXPECT_EQ(list->scrollbar->value(), 1);
}

TEST_F(ListTest, TheWheelAndTheBarDriveTheListAndStayInStep) {
  Show(1005);
  Wheel(-5);
  EXPECT_EQ(InView(), From(8));
  // Eight rows of a way of 1000: 1005 rows less the five in view.
  EXPECT_NEAR(list->scrollbar->value(), 0.008, 0.0001);
  Wheel(50);
  EXPECT_NEAR(Scrolled(), 0, 0.02);

  // At x = 270 the finger is on the bar, outside the window. It goes far past the bar's end, and
  // the list must stay on its last rows.
  Drag({270, 230}, {270, -400}, 10);
  Wait(2);
  EXPECT_EQ(InView(), From(1000));
  Release();
  EXPECT_EQ(InView(), From(1000));
  EXPECT_EQ(PoolSize(), 9);
}

TEST_F(ListTest, RecordsThatFitCannotBeMoved) {
  // Five rows fill the window exactly and still count as fitting. The list must not move even
  // while the finger is down, and the bar is invisible.
  for (const int count : {1, 3, 5}) {
    Show(count);
    Drag({0, -200}, {0, 200}, 5);
    EXPECT_EQ(Scrolled(), 0);
    Release(0.1);
    Wheel(-1);
    EXPECT_EQ(InView(), From(0, count));
    EXPECT_EQ(list->scrollbar->value(), 0);
    EXPECT_EQ(list->scrollbar->foreground->alpha(), 0);
  }
}

TEST_F(ListTest, NewRecordsRefitThePoolAndKeepThePlace) {
  Show(0);
  // Without records the list does not start; the first records given later start it.
  EXPECT_FALSE(list->started);
  list->SetDataList(Records(2));
  EXPECT_EQ(InView(), From(0, 2));
  list->SetDataList(Records(40));
  EXPECT_EQ(list->GetVisibleItems().back()->object().name, "08");
  // A row new to the pool is filled once, not again by the refit.
  EXPECT_EQ(list->GetVisibleItems().back()->object().Get<Row>()->fills, 1);

  Wheel(-10);
  list->RemoveData(17);
  EXPECT_EQ(InView(), (std::vector{16, 18, 19, 20, 21}));
  // Removal goes by id: 39 records are left, so 17 would still be a valid index.
  EXPECT_THROW(list->RemoveData(17), std::out_of_range);
  list->SetDataList(Records(12));
  // Twelve rows end at 700, so the old place at 1600 is pulled back to row 7. With true, the next
  // call goes to the start instead.
  EXPECT_EQ(InView(), From(7));
  list->SetDataList(Records(12), true);
  EXPECT_EQ(InView(), From(0));
  list->SetDataList({});
  Step();
  EXPECT_EQ(PoolSize(), 0);
  list->SetDataList(Records(2));
  EXPECT_EQ(InView(), From(0, 2));
}

TEST_F(ListTest, AWindowThatGrowsIsFilled) {
  Show(40);
  list->object().Get<Widget>()->SetSize({500, 1500});
  Step(3);
  EXPECT_EQ(InView(), From(0, 15));
}

TEST_F(ListTest, ABadItemSizeOrAnEarlyEndStopsTheSetUp) {
  BuildList([&] { list->wrapContent->itemSize = 0; });
  Show(10);
  EXPECT_TRUE(TookError("item size"));
  EXPECT_FALSE(list->started);

  BuildList();
  list->Init(Records(10), {"", &rowTemplate});
  // The set-up needs some frames after Init, and the frames that follow must cope with a list that
  // is gone.
  list->object().DestroyNow();
  Step(3);
}

TEST_F(ListTest, DirectFocusBringsARecordIntoViewOnEitherAxis) {
  for (const bool horizontal : {false, true}) {
    BuildList([&] {
      if (horizontal) MakeHorizontal();
    });
    // The first row in view fits pages of five: 7 is on the page from 5, 3 on the page from 0 and
    // 19 on the page from 15.
    for (const auto& [index, first] : {std::pair{7, 5}, {3, 0}, {19, 15}}) {
      Show(20, index);
      EXPECT_EQ(InView(), From(first)) << horizontal;
      EXPECT_NEAR(list->scrollbar->value(), first / 15.0, 0.001) << horizontal;
    }
    // 0.2 of the 15 rows that can be scrolled is 3.
    list->scrollbar->SetValue(0.2f);
    list->OnScrollBarDragged();
    Wait(2);
    EXPECT_EQ(InView(), From(3)) << horizontal;
    // Removes the first list, so that the next pass has a scene of its own.
    root->DestroyNow();
  }
}

TEST_F(ListTest, CentringFollowsTheFocusAndSnapsAfterADrag) {
  BuildList([&] { list->wrapContent->object().Add<CenterOnChild>(); });
  Show(20, 10, Focus::UseCenterOnChild);
  list->CenterOnNext();
  // There is no record 99, so the focus stays on 11, which stands in the middle of rows 9 to 13.
  list->CenterOnDirectly(99);
  Wait(2);
  EXPECT_EQ(list->focusedDataIndex, 11);
  EXPECT_EQ(InView(), From(9));

  // 170 units are 1.7 rows, from 11 to 12.7, and the list snaps to the nearest, 13. That row is in
  // the middle at 1300 - 200 = 1100.
  Drag({0, 0}, {0, 170}, 5);
  Wait(0.5);
  Release();
  EXPECT_EQ(list->focusedDataIndex, 13);
  EXPECT_NEAR(Scrolled(), 1100, 0.02);

  list->CenterOnDirectly(19);
  // Nothing follows the last record. It has the focus but cannot reach the middle, because the
  // list ends with rows 15 to 19.
  list->CenterOnNext();
  Wait(2);
  EXPECT_EQ(list->focusedDataIndex, 19);
  EXPECT_EQ(InView(), From(15));
}

TEST_F(ListTest, ThePagingButtonsKeepOneRowInView) {
  BuildList([&] {
    list->btnScrollUp = kit::TapArea(list->object(), "up", {0, 400}, {90, 90});
    list->btnScrollDn = kit::TapArea(list->object(), "down", {0, -400}, {90, 90});
  });
  Show(15);
  // A page is four rows, so the last row in view becomes the first. The third press stops at 10,
  // as 15 rows leave no more to scroll.
  for (const int first : {4, 8, 10}) {
    list->btnScrollDn->onClick();
    EXPECT_EQ(InView(), From(first));
  }
  for (const int first : {6, 2, 0}) {
    list->btnScrollUp->onClick();
    EXPECT_EQ(InView(), From(first));
  }
}

TEST_F(ListTest, TheEffectsScaleAndShiftItemsByTheirDistanceFromTheMiddle) {
  BuildList([&] {
    MakeHorizontal();
    list->itemScaleAct = list->itemDistanceAct = true;
    list->distLimit = 200.0f / 960;
    list->centerMark = list->object().AddChild("center");
    list->maxDistanceMark = list->object().AddChild("far", {200, 0});
  });
  Show(9);
  // The first six items stand at -200 to 300, so the third is in the middle and has twice the
  // size. At half the limit the scale is 1.25, and from the limit on it is 1.
  const float scales[] = {1, 1.25f, 2, 1.25f, 1, 1};
  // The shift grows evenly up to the 40 units of the row's mark, reached at a distance of 200, and
  // no further: the item at 300 also has 40.
  const float shifts[] = {-40, -20, 0, 20, 40, 40};
  for (int i = 0; i < 6; ++i) {
    const SceneObject& row = list->GetVisibleItems()[i]->object();
    EXPECT_NEAR(row.localScale().x, scales[i], 0.001);
    EXPECT_NEAR(row.Find("button")->localPosition().x, shifts[i], 0.01);
  }
}

TEST_F(ListTest, APlainAreaScrollsToTheEndOfItsGrid) {
  Ref<SceneObject> last;
  Build([&](SceneObject& ui) {
    SceneObject& cells = kit::ScrollArea(ui, "area", {}, {500, 500}).AddChild("cells", {0, -100});
    auto& grid = cells.Add<Grid>();
    grid.maxPerLine = 2;
    grid.pivot = Pivot::Top;
    // last ends up as the twelfth cell, in the right column of the sixth line.
    for (int i = 0; i < 12; ++i) last = kit::Area(cells, "cell", {}, {200, 200}).object();
  });
  Step();
  Wheel(-50);
  const Vec2 at = root->ToLocal(last->position());
  // Six lines are 1200 units high. At the end the last line touches the lower edge, so its middle
  // is at -250 + 100 = -150; back at the start it is at 250 - 1200 + 100 = -850.
  EXPECT_NEAR(at.x, 100, 0.1);
  EXPECT_NEAR(at.y, -150, 0.1);
  EXPECT_NEAR(root->GetInChildren<ScrollBar>()->value(), 1, 0.001);

  Drag({270, -200}, {270, 400}, 5);
  Release();
  EXPECT_NEAR(root->ToLocal(last->position()).y, -850, 0.1);
}

}  // namespace
