/*
 * Loads rows into the list and passes on focus changes, calling onInitialize before onFocus while
 * started is false.
 */
#include "presentation/lists/row_list.h"

void RowList::OnFirstFocus(engine::Callback<> handler) {
  onInitialize = onFocus = {this, [this, handler] {
                              onInitialize = onFocus = nullptr;
                              handler();
                            }};
}

void RowList::ShowRows(DataList rows) {
  started = false;
  Init(std::move(rows),
       {.itemTemplateRef = itemTemplate, .initialFocusType = InitialFocusType::DirectMove});
}

void RowList::OnFocusItem(Jorvu::ScrollViewItemBase& item) {
  // Stores the new id while comparing the old one, so focusing the same row again calls neither
  // callback.
  if (std::exchange(curFocusDataId, item.GetDataId()) == item.GetDataId()) return;
  if (!started) onInitialize(item.data);
  onFocus(item.data);
}
