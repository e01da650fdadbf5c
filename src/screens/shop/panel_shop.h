#pragma once

#include "presentation/navigation/panel_base.h"

class TabItems;
class TabStickers;

// The shop, with one tab for the in-game items and one for the stickers.
class PanelShop : public PanelBase {
 public:
  static constexpr int kItemTab = 0, kStickerTab = 1;

  // Call it right after the push. Any index but the stickers' stands for the items.
  void Init(int tab);

  engine::Ref<engine::Button> btnClose, btnItems, btnStickers;
  engine::Ref<TabItems> tabItems;
  engine::Ref<TabStickers> tabStickers;

 protected:
  void OnStart() override;

 private:
  void ShowTab(int tab);

  int tabIndex = kItemTab;
  // The balance when a tab was last shown.
  int coin = 0;
};

void BuildShopPanel(engine::SceneObject& root);
