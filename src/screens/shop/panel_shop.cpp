/*
 * Switches the shop between its two pages and tells the one being shown whether the balance has
 * moved since the last switch. Init only toggles the pages; ShowTab also fills them.
 */
#include "screens/shop/panel_shop.h"

#include "game_data/game_data.h"
#include "screens/shop/tab_items.h"
#include "screens/shop/tab_stickers.h"

void PanelShop::Init(int tab) {
  tabIndex = tab;
  tabItems->object().SetActive(tab != kStickerTab);
  tabStickers->object().SetActive(tab == kStickerTab);
}

void PanelShop::OnStart() {
  btnClose->onClick.Add({this, [this] { Close(); }});
  btnItems->onClick.Add({this, [this] { ShowTab(kItemTab); }});
  btnStickers->onClick.Add({this, [this] { ShowTab(kStickerTab); }});
  coin = GameData::instance().GetCoin();
  ShowTab(tabIndex);
}

void PanelShop::ShowTab(int tab) {
  const int balance = GameData::instance().GetCoin();
  // Going from 500 coins to 400 on one tab makes the other dirty when it opens.
  const bool isDirty = std::exchange(coin, balance) != balance;
  if (tab == kStickerTab) {
    tabStickers->Init(isDirty, *uiPanel);
  } else {
    tabItems->Init(isDirty);
  }
  Init(tab);
}
