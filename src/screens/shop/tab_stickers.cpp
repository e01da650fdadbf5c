/*
 * Lists the stickers in rows and lets the player buy, wear or take off each one. A column handles
 * its own purchase, by coins through a confirmation panel or by a number of videos counted in the
 * encrypted prefs. Every purchase ends in OnComplete_BuyItem, which also selects the sticker
 * through onSelect. That callback leads to StickerList::OnClick_Item, which stores the selection
 * and refreshes the rows, so columns never update each other directly.
 */
#include "screens/shop/tab_stickers.h"

#include <algorithm>

#include "engine/base/format.h"
#include "game_data/game_data.h"
#include "game_data/records/screen_keys.h"
#include "game_services/analytic_names.h"
#include "presentation/sound/sound_util.h"
#include "presentation/widgets/widget_extension.h"
#include "screens/shop/offers.h"
#include "storage/prefs/encrypted_player_prefs.h"

using namespace Jorvu;

namespace {

constexpr int kNoSticker = -1;

void ShowSticker(engine::Sprite& sprite, int id, float scale) {
  WidgetExtension::ChangeSprite(sprite, GameData::GetStickerSpriteName(id), true);
  sprite.object().SetLocalScale(scale);
}

}  // namespace

void StickerItemCol::OnCreate() {
  btnBuyCoin->onClick.Add({this, &StickerItemCol::BuyItem_Coin});
  btnBuyAd->onClick.Add({this, &StickerItemCol::BuyItem_Ad});
  // The id is read at the click, so these handlers, bound once, stay right when Init gives the
  // column another product.
  btnSelect->onClick.Add({this, [this] { onSelect(productData.id); }});
  btnUnselect->onClick.Add({this, [this] { onSelect(kNoSticker); }});
}

void StickerItemCol::Init(const StickerProductData& product, engine::Callback<int> select) {
  productData = product;
  onSelect = std::move(select);
  ShowSticker(*sprSticker, product.id, 4);
  UpdateState();
}

std::string StickerItemCol::WatchedVideosKey() const {
  return engine::Format(GameData::PF_KEY_AD_VIEW_STICKER, productData.id);
}

void StickerItemCol::UpdateState() {
  const GameData& data = GameData::instance();
  const engine::SceneObject* shown = nullptr;
  // The order of the tests matters: a selected sticker shows as selected, not merely as owned, and
  // the price is looked at only for one that is neither. With no match, shown stays null and all
  // four groups are hidden.
  if (data.GetSelectedSticker() == productData.id) {
    shown = widSelected;
  } else if (data.IsPurchasedSticker(productData.id)) {
    shown = widPurchased;
  } else if (productData.mt == MoneyType::ad) {
    shown = widBuyAd;
    const int watched = EncryptedPlayerPrefs::GetInt(WatchedVideosKey());
    // The label counts down: with a price of 3 and 1 video watched it shows 2.
    lblAdCount->SetText(std::to_string(std::max(0, productData.price - watched)));
  } else if (productData.mt == MoneyType::coin) {
    shown = widBuyCoin;
    lblPrice->SetText(std::to_string(productData.price));
    lblPrice->color = data.CanBuy(productData.price) ? priceColorEnabled : priceColorDisabled;
  }
  for (const auto& group : {widSelected, widPurchased, widBuyAd, widBuyCoin}) {
    group->SetActive(group == shown);
  }
}

void StickerItemCol::BuyItem_Coin() {
  if (!Offers::CheckCoins(productData.price)) return;
  auto& panel = UINavigationController::instance()->PushPanel<PanelConfirmBuySticker>(
      PanelType::CONFIRM_BUY_STICKER);
  // The listener is added before the player can answer, and the panel's close result becomes the
  // success flag.
  panel.onClose.AddOnce({this, &StickerItemCol::OnComplete_BuyItem});
  panel.Init(productData.id, productData.price);
}

void StickerItemCol::BuyItem_Ad() {
  Offers::WatchVideo(ToString(AnalyticHelper::RewardAdLocations::sticker),
                     {this, &StickerItemCol::OnComplete_BuyItem_Ad});
}

void StickerItemCol::OnComplete_BuyItem_Ad(bool success) {
  // For a price of 3, the first two videos only raise the stored count and refresh the label; the
  // third makes watched 3 and completes the purchase. A price of 1 needs no stored count. A failed
  // video leaves the count as it is and ends in OnComplete_BuyItem, which ignores it.
  if (success && productData.price > 1) {
    const int watched = EncryptedPlayerPrefs::GetInt(WatchedVideosKey()) + 1;
    EncryptedPlayerPrefs::SetInt(WatchedVideosKey(), watched);
    if (watched < productData.price) return UpdateState();
  }
  OnComplete_BuyItem(success);
}

void StickerItemCol::OnComplete_BuyItem(bool success) {
  if (!success) return;
  // For videos the sticker is granted here. For coins the confirmation panel has already added it
  // along with the payment.
  GameData::instance().AddSticker(productData.id);
  SoundUtil::PlaySFX("SFX_UI_Buy");
  onSelect(productData.id);
}

void StickerItem::SetData(DataPtr record) {
  ScrollViewItemBase::SetData(record);
  const auto& row = dynamic_cast<const Data&>(*record);
  for (size_t i = 0; i < columns.size(); ++i) {
    // The last row may be short: with 10 stickers its columns 1 and 2 have no product, so they are
    // hidden and not initialised.
    const bool used = i < row.columns.size();
    columns[i]->object().SetActive(used);
    if (used) columns[i]->Init(row.columns[i], row.onSelect);
  }
}

StickerList::DataList StickerList::GetStickerDataList() {
  DataList rows;
  std::shared_ptr<StickerItem::Data> row;
  for (int i = 0; i < Constants::STICKER_COUNT; ++i) {
    if (i % StickerItem::kColumns == 0) {
      row = std::make_shared<StickerItem::Data>(i / StickerItem::kColumns);
      row->onSelect = {this, &StickerList::OnClick_Item};
      // The row is listed while still empty. Both pointers share it, so the columns added below
      // reach the list too; sticker 4 becomes the second column of row 1.
      rows.push_back(row);
    }
    row->columns.push_back(Constants::STICKERS[i]);
  }
  return rows;
}

void StickerList::OnClick_Item(int id) {
  GameData::instance().SetSelectedSticker(id);
  // The sticker worn before must lose its selected state too, so refreshing the clicked column
  // alone would not do.
  UpdateAllItem();
}

void TabStickers::Init(bool isDirty, const engine::Panel& shopPanel) {
  // The first call builds the list from current data, so isDirty matters only from the second call
  // on.
  if (!std::exchange(isInited, true)) {
    scrollView->SetDepth(shopPanel.depth + 2);
    scrollView->Init();
  } else if (isDirty) {
    scrollView->UpdateAllItem();
  }
}

void PanelConfirmBuySticker::Init(int sticker, int coins) {
  stickerId = sticker;
  price = coins;
  ShowSticker(*sprSticker, stickerId, 6);
  txtPrice->SetText(std::to_string(price));
}

void PanelConfirmBuySticker::OnStart() {
  btnYes->onClick.Add({this, &PanelConfirmBuySticker::Buy});
  btnNo->onClick.Add({this, [this] { Close(); }});
}

void PanelConfirmBuySticker::Buy() {
  // The balance is tested again at the moment of payment. If it falls short, the panel stays open
  // and nothing is spent.
  if (!Offers::CheckCoins(price)) return;
  const bool completeBuy = GameData::instance().IncrCoin(-price);
  // Saved with the payment, in case the game ends before this panel has closed.
  if (completeBuy) GameData::instance().AddSticker(stickerId);
  // The result must be set before Close, since the listeners of onClose receive it.
  SetCloseResult(completeBuy);
  Close();
}
