#pragma once

#include <memory>
#include <vector>

#include "engine/scene/scene_object.h"

namespace Jorvu {

class ScrollViewListBase;

// One row of a recycling list. The list binds it to another record whenever it scrolls out of
// sight, so SetData must set everything that the row shows.
class ScrollViewItemBase : public engine::Component {
 public:
  // The base of a list's records, which are told apart by their id.
  struct DataBase {
    explicit DataBase(int dataId) : dataId(dataId) {}
    virtual ~DataBase() = default;

    int dataId;
  };
  using DataPtr = std::shared_ptr<DataBase>;

  void Init(int place, ScrollViewListBase& list);
  // -1 while no record is bound.
  int GetDataId() const { return data ? data->dataId : -1; }
  // Binds a record without showing it.
  void SetBaseData(DataPtr record) { data = std::move(record); }

  virtual void OnBeforeDestroy() {}
  // An override calls this first and then fills its widgets.
  virtual void SetData(DataPtr record) { SetBaseData(std::move(record)); }
  virtual void SetScale(float scale) { GetScaleTarget().SetLocalScale(scale); }
  virtual engine::SceneObject& GetScaleTarget() { return object(); }
  virtual void SetFocus(bool /*focus*/) {}
  // Shifts the item's children sideways from where the template put them.
  virtual void MoveVisual(float distance);
  void MoveVisualToLeft(float rate) { MoveVisual(-moveLimit * rate); }
  void MoveVisualToRight(float rate) { MoveVisual(moveLimit * rate); }

  // A child that marks how far the content may shift; without one it never does.
  engine::Ref<engine::SceneObject> moveLimitMark;

  // The item's place in the pool.
  int wrapIndex = 0;
  DataPtr data;
  engine::Ref<ScrollViewListBase> scrollView;

 private:
  struct ShiftedChild {
    engine::Ref<engine::SceneObject> object;
    float originX;
  };

  std::vector<ShiftedChild> children;
  float moveLimit = 0;
  float curMoveX = 0;
};

}  // namespace Jorvu
