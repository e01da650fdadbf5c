/*
 * Fills the list of found birds. GetCharacterDataList packs ids and counts into rows, and a
 * ResultItem spreads one such row over its columns, which borrow their birds from TemplatePool. A
 * row may be given other data later, so a borrowed bird goes back before the next one is taken,
 * when its column falls empty and when the row is destroyed.
 */
#include "screens/result/result_list.h"

#include "core/collections/list_extension.h"
#include "core/math/math_util.h"
#include "game_data/game_data.h"
#include "game_data/tables/game_settings.h"
#include "play_field/birds/template_pool.h"

void ResultItemCol::Init(int id, int count, bool isNew) {
  const GameSettings& settings = GameSettings::instance();
  // The column may still show the bird of earlier data.
  ReleaseAnimUnit();
  animUnit = TemplatePool::instance().SpawnBird(GameData::GetCharacterTemplate(id), *widUnitRoot);
  animUnit->SetDepth(50);
  animUnit->Play(
      Jorvu::RoundToInt(settings.animSpeedScaleResult * static_cast<float>(settings.animSpeed)),
      false);
  sprNew->object().SetActive(isNew);
  // Sets x outright instead of adding to it, so that refilling a column does not shift the count
  // further.
  countRow->MoveTo({isNew ? countShiftForBadge : 0, countRow->localPosition().y});
  txtCount->SetText(std::to_string(count));
}

void ResultItem::SetData(DataPtr record) {
  ScrollViewItemBase::SetData(std::move(record));
  // Reads the base's data, because the record has been moved away.
  const Data& row = static_cast<const Data&>(*data);
  for (size_t i = 0; i < columns.size(); ++i) {
    columns[i]->object().SetActive(i < row.columns.size());
    // With six birds, the second row fills two columns, hides the other two and gives their birds
    // back.
    if (i >= row.columns.size()) {
      columns[i]->ReleaseAnimUnit();
      continue;
    }
    const int id = row.columns[i];
    columns[i]->Init(id, row.counts[i],
                     Jorvu::ListExtension::Has(GameData::instance().GetNewCharacters(), id));
  }
}

void ResultItem::OnBeforeDestroy() {
  for (const auto& column : columns) column->ReleaseAnimUnit();
}

ResultList::DataList ResultList::GetCharacterDataList() {
  DataList rows;
  std::shared_ptr<ResultItem::Data> row;
  for (const auto& [id, count] : GameData::instance().GetFoundBirds()) {
    // A row is begun only when a bird needs it: nine birds give rows of 4, 4 and 1, and no birds
    // give no rows.
    if (!row || row->columns.size() == ResultItem::kColumns) {
      // The size before the push is the row's index, counted from 0.
      row = std::make_shared<ResultItem::Data>(static_cast<int>(rows.size()));
      rows.push_back(row);
    }
    row->columns.push_back(id);
    row->counts.push_back(count);
  }
  return rows;
}
