#pragma once

#include <vector>

#include "engine/ui/label.h"
#include "game_services/achieve_helper.h"
#include "presentation/lists/row_list.h"
#include "presentation/navigation/panel_base.h"
#include "presentation/widgets/widget_localize2.h"

// One bird of the book: in colour with its found count when owned, in gray with its progress when
// it is the next of its species, and locked after that.
class BookItemCol : public engine::Component {
 public:
  void Init(const AchieveHelper::AchieveStatus& status, bool isUnlockedPrev, bool isNew);

  engine::Ref<engine::Sprite> sprBird, sprLocked, sprNew;
  engine::Ref<engine::ProgressBar> uiProgress;
  engine::Ref<engine::Label> txtProgress, txtCount;
  // The tint of a bird behind the lock.
  engine::Color lockedColor;

  bool isUnlocked = false;
};

// Covers the row of a species that the player has yet to meet.
class BookItemWidLocked : public engine::Component {
 public:
  void Init(const AchieveHelper::AchieveStatus& status);

  engine::Ref<engine::Sprite> sprBird;
  engine::Ref<Jorvu::WidgetLocalize2> txtGoal;
  engine::Ref<engine::ProgressBar> uiProgress;
  engine::Ref<engine::Label> txtProgress;
};

// The row of one species, whose number is the record's id.
class BookItem : public Jorvu::ScrollViewItemBase {
 public:
  struct Data : DataBase {
    using DataBase::DataBase;

    // Both by level.
    std::vector<AchieveHelper::AchieveStatus> columns;
    std::vector<bool> newMarks;
  };

  void SetData(DataPtr record) override;

  engine::Ref<BookItemWidLocked> widLocked;
  engine::Ref<engine::SceneObject> widUnlocked;
  std::vector<engine::Ref<BookItemCol>> columns;
  engine::Ref<engine::Label> txtNumber;
  engine::Ref<Jorvu::WidgetLocalize2> txtName, txtGoal;
  // Shown once every level is owned.
  engine::Ref<engine::SceneObject> widComplete;
};

// Every species, by number.
class BookList : public RowList {
 public:
  void Init() { ShowRows(GetCharacterDataList()); }
  static DataList GetCharacterDataList();
};

// The bird book: all birds of the game, and how far the player is from each. A visit clears the
// new marks.
class PanelBook : public PanelBase {
 public:
  engine::Ref<engine::Button> btnClose;
  engine::Ref<BookList> scrollView;
  // How much of the collection is owned.
  engine::Ref<engine::ProgressBar> uiCollected;
  engine::Ref<engine::Label> txtCollected;

 protected:
  void OnBeforeOpenning() override;
  void OnStart() override;
  void AfterShow(bool) override { ShowList(true); }
  void AfterHide(bool) override { ShowList(false); }

 private:
  void ShowList(bool visible);

  bool isCreatedScrollView = false;
};

inline constexpr char kBookRowPath[] = "Book/BookItem";
void BuildBookRow(engine::SceneObject& root);
void BuildBookPanel(engine::SceneObject& root);
