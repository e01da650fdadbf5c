#pragma once

#include <vector>

#include "engine/ui/label.h"
#include "play_field/birds/pooled_sprites.h"
#include "presentation/lists/row_list.h"

// One found bird of a row, with how often it was found.
class ResultItemCol : public engine::Component {
 public:
  void Init(int id, int count, bool isNew);
  void ReleaseAnimUnit() { ReleaseSprite(animUnit); }

  engine::Ref<engine::SceneObject> widUnitRoot;
  // The count and its sign, which move aside for the badge.
  engine::Ref<engine::SceneObject> countRow;
  engine::Ref<engine::Label> txtCount;
  engine::Ref<engine::Widget> sprNew;
  float countShiftForBadge = 0;

 private:
  engine::Ref<BirdSprite> animUnit;
};

class ResultItem : public Jorvu::ScrollViewItemBase {
 public:
  static constexpr size_t kColumns = 4;

  struct Data : DataBase {
    using DataBase::DataBase;

    // Bird ids, and the count of each.
    std::vector<int> columns, counts;
  };

  void SetData(DataPtr record) override;
  void OnBeforeDestroy() override;

  std::vector<engine::Ref<ResultItemCol>> columns;
};

// The birds found in this game, in the order of their first finding.
class ResultList : public RowList {
 public:
  void Init() { ShowRows(GetCharacterDataList()); }
  static DataList GetCharacterDataList();
};

void BuildResultRow(engine::SceneObject& root);
