/*
 * Sells three items for coins or for a rewarded video, then shows what was bought. A click stores
 * the purchase in productData, because the payment steps report back only a success flag. Both
 * ways of paying end in OnComplete_BuyItem, which grants the item and opens the result panel.
 * Entry i of offers, entry i of kItems and the type LifeItem + i stand for the same item, so all
 * three must keep one order.
 */
#include "screens/shop/tab_items.h"

#include "engine/base/format.h"
#include "game_data/game_data.h"
#include "game_data/records/screen_keys.h"
#include "game_data/tables/constants.h"
#include "game_data/tables/game_settings.h"
#include "game_services/analytic_names.h"
#include "presentation/widgets/widget_extension.h"
#include "screens/shop/offers.h"
#include "storage/device/device_util.h"

using namespace Jorvu;

namespace {

struct ItemKind {
  int GameSettings::*price;
  bool (GameData::*give)(int);
  AnalyticHelper::RewardAdLocations adLocation;
};

// In the order of their product types, from TreasureData::LifeItem on.
constexpr std::array<ItemKind, 3> kItems{{
    {&GameSettings::lifeItemPrice, &GameData::IncrItem1,
     AnalyticHelper::RewardAdLocations::shopitem1},
    {&GameSettings::timeItemPrice, &GameData::IncrItem2,
     AnalyticHelper::RewardAdLocations::shopitem2},
    {&GameSettings::eraserItemPrice, &GameData::IncrItem3,
     AnalyticHelper::RewardAdLocations::shopitem3},
}};

// Type LifeItem + 2 gives index 2, the eraser. A type outside the three items makes at() throw.
const ItemKind& KindOf(const ProductData& product) {
  return kItems.at(product.type - TreasureData::LifeItem);
}

int PriceOf(int item) { return GameSettings::instance().*kItems[item].price; }

}  // namespace

void TabItems::Init(bool isDirty) {
  if (isDirty || !isInited) UpdateButtonState();
  if (std::exchange(isInited, true)) return;
  for (int item = 0; item < std::ssize(offers); ++item) {
    const int type = TreasureData::LifeItem + item;
    // PriceOf runs at the click, not here, so the price charged is the one in the settings at that
    // moment.
    offers[item].btnBuy->onClick.Add({this, [=, this] { BuyItem_Coin({type, 1, PriceOf(item)}); }});
    offers[item].btnAd->onClick.Add({this, [=, this] { BuyItem_Ad({type, 1, 0}); }});
  }
}

void TabItems::UpdateButtonState() {
  const bool online = DeviceUtil::CanUseInternet();
  for (int item = 0; item < std::ssize(offers); ++item) {
    offers[item].lblPrice->color =
        GameData::instance().CanBuy(PriceOf(item)) ? priceColorEnabled : priceColorDisabled;
    // The connection is tested only when this method runs, so a change in between shows at the
    // next refresh.
    offers[item].btnAd->SetInteractable(online);
  }
}

void TabItems::BuyItem_Coin(ProductData product) {
  productData = product;
  if (!Offers::CheckCoins(product.price)) return;
  OnComplete_BuyItem_Coin(GameData::instance().IncrCoin(-product.price));
}

void TabItems::BuyItem_Ad(ProductData product) {
  productData = product;
  Offers::WatchVideo(ToString(KindOf(product).adLocation), {this, &TabItems::OnComplete_BuyItem});
}

void TabItems::OnComplete_BuyItem_Coin(bool success) {
  // The balance may have changed, so every price colour is redone, even after a failed payment.
  // The video path skips this because it costs no coins.
  UpdateButtonState();
  OnComplete_BuyItem(success);
}

void TabItems::OnComplete_BuyItem(bool success) {
  if (!success) return;
  (GameData::instance().*KindOf(productData).give)(productData.amount);
  UINavigationController::instance()
      ->PushPanel<PanelCompleteBuy>(PanelType::COMPLETE_BUY)
      .Init(productData);
}

void PanelCompleteBuy::Init(ProductData product) {
  // By product type, from TreasureData::Coins on.
  constexpr std::array kIcons{"icon_chest_item-coin", "icon_chest_item-bora", "icon_chest_item-1",
                              "icon_chest_item-2", "icon_chest_item-3"};
  widIcon->SetActive(true);
  const int icon = product.type - TreasureData::Coins;
  // A type without an icon keeps the sprite already set; the enlargement and the amount still
  // apply.
  if (icon >= 0 && icon < std::ssize(kIcons)) {
    WidgetExtension::ChangeSprite(*sprIcon, kIcons[icon], true);
  }
  sprIcon->SetSize(sprIcon->size() * 2.0f);
  txtAmount->SetText(engine::Format("+ {0}", product.amount));
}

void PanelCompleteBuy::OnStart() {
  CatchFallThroughTouchEvent({this, [this] {
                                // The callback is emptied before Close, so that a second tap does
                                // not close the panel again.
                                CatchFallThroughTouchEvent({});
                                Close();
                              }});
}
