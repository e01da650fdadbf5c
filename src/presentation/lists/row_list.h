#pragma once

#include "presentation/lists/scroll_view_list.h"

// What the game's own lists share: they start at their first row, and tell their screen about each
// row that gains the focus.
class RowList : public Jorvu::ScrollViewListBase {
 public:
  // Calls the handler once, when the list has first been filled.
  void OnFirstFocus(engine::Callback<> handler);

  const engine::Template* itemTemplate = nullptr;
  // The first is called only during the set-up, just before the second.
  engine::Callback<const DataPtr&> onInitialize, onFocus;

 protected:
  void ShowRows(DataList rows);
  void OnFocusItem(Jorvu::ScrollViewItemBase& item) override;

 private:
  int curFocusDataId = -1;
};
