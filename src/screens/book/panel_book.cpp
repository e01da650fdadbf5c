/*
 * Fills the book from the player's data. BookList makes one record per species, with a status and
 * a new mark for each level; a row's SetData turns its record into either the cover or the cells,
 * and each cell picks its look from what is owned. PanelBook works out the total before it opens,
 * builds the list in OnStart, and then shows and hides it with the panel.
 */
#include "screens/book/panel_book.h"

#include <algorithm>

#include "engine/base/format.h"
#include "game_data/game_data.h"
#include "game_data/tables/constants.h"
#include "game_data/tables/game_settings.h"
#include "presentation/widgets/widget_extension.h"

using AchieveHelper::AchieveStatus;
using engine::Format;
using Jorvu::WidgetExtension::ToggleActive;

namespace {

// A bird's id is its species plus 1000 for each level, so species 7 at level 2 is 2007. Species
// numbers must not pass 1000, or the ids of two levels would meet.
constexpr int kIdsPerLevel = 1000;

void ShowBird(engine::Sprite& sprite, int id, bool inColor) {
  const GameSettings& settings = GameSettings::instance();
  // The atlas comes before the name, because ChangeSprite ignores a name that the current atlas
  // lacks.
  sprite.SetAtlas(engine::Atlas::Get(inColor ? settings.unitAtlasColor : settings.unitAtlasGray));
  Jorvu::WidgetExtension::ChangeSprite(sprite, GameData::GetCharacterAnimPrefix(id) + "0", true);
}

void ShowProgress(engine::ProgressBar& bar, engine::Label& label, const AchieveStatus& status) {
  bar.SetValue(status.progress);
  label.SetText(Format("{0}/{1}", status.current, status.total));
}

}  // namespace

void BookItemCol::Init(const AchieveStatus& status, bool isUnlockedPrev, bool isNew) {
  isUnlocked = GameData::instance().IsUnlockedCharacter(status.rewardId);
  const bool isNext = !isUnlocked && isUnlockedPrev;
  const bool isLocked = !isUnlocked && !isNext;
  ToggleActive(*sprLocked, isLocked);
  ToggleActive(*uiProgress, isNext);
  ToggleActive(*txtProgress, isNext);
  ToggleActive(*txtCount, isUnlocked);
  ToggleActive(*sprNew, isUnlocked && isNew);
  if (isUnlocked) txtCount->SetText(std::to_string(status.current));
  if (isNext) ShowProgress(*uiProgress, *txtProgress, status);
  ShowBird(*sprBird, status.rewardId, isUnlocked);
  sprBird->color = isLocked ? lockedColor : engine::kWhite;
}

void BookItemWidLocked::Init(const AchieveStatus& status) {
  ShowBird(*sprBird, status.rewardId, false);
  txtGoal->SetKey(status.desc);
  ShowProgress(*uiProgress, *txtProgress, status);
}

void BookItem::SetData(DataPtr record) {
  ScrollViewItemBase::SetData(record);
  const auto& row = dynamic_cast<const Data&>(*record);
  const GameData& player = GameData::instance();
  txtNumber->SetText(Format("{0:00}", row.dataId));
  const bool isKnown = player.IsUnlockedCharacter(row.columns.front().rewardId);
  ToggleActive(*widLocked, !isKnown);
  widUnlocked->SetActive(isKnown);
  if (!isKnown) return widLocked->Init(row.columns.front());

  const AchieveStatus* next = nullptr;
  // Goes by level, because each Init needs isUnlocked from the cell before. With levels 1 and 2
  // owned, level 3 shows its progress and gives the goal, and level 4 is locked. The record needs
  // an entry for each cell.
  for (size_t i = 0; i < columns.size(); ++i) {
    // A copy, so that the score put in for an owned bird does not alter the record.
    AchieveStatus status = row.columns[i];
    if (player.IsUnlockedCharacter(status.rewardId)) {
      status.current = status.total = AchieveHelper::GetAchieveItemScore(status.rewardId);
    } else if (!next) {
      next = &row.columns[i];
    }
    columns[i]->Init(status, i == 0 || columns[i - 1]->isUnlocked, row.newMarks[i]);
  }
  txtName->SetKey(Format("@bird.{0}", row.dataId));
  txtGoal->SetKey(next ? next->desc : "@book.complete");
  widComplete->SetActive(!next);
}

BookList::DataList BookList::GetCharacterDataList() {
  const std::vector<int>& newIds = GameData::instance().GetNewCharacters();
  DataList rows;
  for (int species = 1; species <= Constants::CHARACTER_ID_MAX; ++species) {
    const auto row = std::make_shared<BookItem::Data>(species);
    for (int level = 1; level <= Constants::CHARACTER_LEVEL_MAX; ++level) {
      const int id = species + kIdsPerLevel * level;
      row->columns.push_back(AchieveHelper::GetAchieveStatus(id));
      row->newMarks.push_back(std::find(newIds.begin(), newIds.end(), id) != newIds.end());
    }
    rows.push_back(row);
  }
  return rows;
}

void PanelBook::OnBeforeOpenning() {
  AchieveStatus collection;
  collection.current = static_cast<int>(GameData::instance().GetCharacters().size());
  collection.total = Constants::CHARACTER_ID_MAX * Constants::CHARACTER_LEVEL_MAX;
  // Divided as integers, 30 of 120 would give 0 instead of 0.25.
  collection.progress =
      static_cast<float>(collection.current) / static_cast<float>(collection.total);
  ShowProgress(*uiCollected, *txtCollected, collection);
}

void PanelBook::OnStart() {
  scrollView->SetDepth(uiPanel->depth + 2);
  scrollView->OnFirstFocus({this, [this] { isCreatedScrollView = true; }});
  scrollView->Init();
  // Comes after Init, which copies the new marks into the rows; cleared any earlier, they would be
  // lost to this visit.
  GameData::instance().ClearNewCharacters();
  btnClose->onClick.Add({this, [this] { Close(); }});
}

void PanelBook::ShowList(bool visible) {
  if (isCreatedScrollView) ToggleActive(*scrollView, visible);
}
