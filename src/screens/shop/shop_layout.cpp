/*
 * Builds the widget trees of the shop, its sticker rows and the two purchase panels, and stores
 * the parts that change in the fields of their components. Helpers make one tab page, item row or
 * sticker cell each, and the Build functions put them together. Positions are relative to the
 * parent, so moving a card or a cell takes its contents along. Texts left empty and placeholder
 * pictures are there for the components to fill. The order of the calls matters where parts
 * overlap.
 */
#include "engine/base/format.h"
#include "engine/clip/clip_player.h"
#include "engine/physics/collider.h"
#include "game_data/player/data_keys.h"
#include "play_field/effects/particle_layouts.h"
#include "presentation/kit/kit_list.h"
#include "presentation/kit/kit_screens.h"
#include "screens/shop/panel_shop.h"
#include "screens/shop/tab_items.h"
#include "screens/shop/tab_stickers.h"

using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr engine::Color kTooDear = engine::Color::FromRgb(0xff9a8a);
// The well's upper edge lies at -72 + 632 = 560 and a raised tab's lower edge at 608 - 56 = 552,
// so the two overlap by 8 and show no seam. Change these sizes together with kTabY.
const Vec2 kWellCenter{0, -72}, kWellSize{944, 1264};
const Vec2 kTabSize{296, 112};
constexpr float kTabY = 608, kItemTabX = -316, kStickerTabX = -12;
const Vec2 kStickerCellSize{288, 344};
// The cell height of 344 plus a gap of 8, the same gap that BuildStickerRow leaves between
// columns.
constexpr int kStickerRowHeight = 352;

// The clip runs again whenever the object is enabled, so showing a hidden part is enough to replay
// it.
void PlayOnShow(SceneObject& object, std::string clip) {
  auto& player = object.Add<engine::ClipPlayer>();
  player.clips = {std::move(clip)};
  player.playOnEnable = true;
}

// Relies on the button's face having a child named "label". The buttons passed in here are made
// with an empty text, and their component writes into this label later.
engine::Label& LabelOf(engine::Button& button) {
  return *kit::Face(button).Find("label")->Get<engine::Label>();
}

// A tab's page, under the raised tab that marks it as the chosen one.
template <class Tab>
Tab& AddPage(SceneObject& card, std::string name, float tabX) {
  SceneObject& page = card.AddChild(std::move(name));
  // The raised tab is a child of the page, so switching pages also moves the mark of the chosen
  // tab, with no code of its own.
  kit::Box(page, "tab", "tab-on", {tabX, kTabY}, kTabSize);
  return page.Add<Tab>();
}

// The tap area carries the caption but no picture: the tab under it is drawn by the card or by the
// active page. It therefore has to be added after both, or they could cover the caption.
engine::Button& AddTabButton(SceneObject& card, std::string name, std::string text, float x) {
  engine::Button& button = kit::TapArea(card, std::move(name), {x, kTabY}, kTabSize);
  kit::Text(kit::Face(button), "label", std::move(text), {0, -8}, {256, 64});
  kit::SetClickSound(button, "SFX_UI_Page");
  return button;
}

// One name serves as object name, picture suffix and text key: "life" leads to "item-life",
// "@shop.life" and "@shop.life.about". A new name needs all of these to exist.
struct ItemLook {
  const char* name;
  const char* countKey;
  const char* priceKey;
};

// The number counts from 1 and goes into the button names, while the caller's array counts from 0.
TabItems::Offer AddItemOffer(SceneObject& page, int number, const ItemLook& look, float y) {
  using engine::Format;
  SceneObject& row = kit::Box(page, look.name, "card-row", {0, y}, {904, 400}).object();
  SceneObject& stand = row.AddChild("stand", {-296, 36});
  kit::Spin(kit::Image(stand, "rays", "rays-gold", {}, 0.75f).object(), 24);
  // The last value is 0.9, 1.0 and 1.1 for the three rows, which keeps their icons from bobbing in
  // step.
  kit::Bob(kit::Image(stand, "icon", Format("item-{0}", look.name), {0, -4}, 2).object(), 8,
           0.8f + 0.1f * static_cast<float>(number));
  SceneObject& stock = kit::Box(row, "stock", "pill", {-296, -132}, {248, 64}).object();
  // Stock and price are bound to data keys, so this layout passes no amounts.
  kit::BoundText(stock, "lblOwned", look.countKey, "@shop.owned", {0, -2}, {216, 48},
                 kit::Bright.Sized(36));

  kit::Text(row, "lblName", Format("@shop.{0}", look.name), {140, 136}, {544, 72},
            kit::Body.Sized(60).Left());
  kit::Text(row, "lblAbout", Format("@shop.{0}.about", look.name), {140, 32}, {544, 128},
            kit::Caption.Left());

  TabItems::Offer offer;
  // Shared by both buttons: at 272 wide and with centres 284 apart, they keep a gap of 12.
  const Vec2 size(272, 120);
  offer.btnBuy = kit::BlankButton(row, Format("btnBuyItem{0}", number), {0, -108}, size);
  kit::Image(kit::Face(*offer.btnBuy), "icon", "icon-coin", {-76, 0});
  offer.lblPrice = kit::BoundText(kit::Face(*offer.btnBuy), "lblPrice", look.priceKey, "{0}",
                                  {36, -2}, {152, 64}, kit::Number);
  offer.btnAd = kit::Button(row, Format("btnAdItem{0}", number), "@common.free", {284, -108},
                            kit::Secondary, size, "icon-video");
  return offer;
}

TabItems& AddItemPage(SceneObject& card) {
  // The order decides which entry of tab.offers an item gets, so it has to agree with the way
  // TabItems numbers its offers.
  constexpr ItemLook kLooks[] = {{"life", DataKey::ITEM_1, DataKey::PRICE_ITEM_1},
                                 {"time", DataKey::ITEM_2, DataKey::PRICE_ITEM_2},
                                 {"eraser", DataKey::ITEM_3, DataKey::PRICE_ITEM_3}};
  auto& tab = AddPage<TabItems>(card, "tabItems", kItemTabX);
  tab.priceColorDisabled = kTooDear;
  for (int i = 0; i < 3; ++i) {
    // The rows land at 340, -72 and -484. Each is 400 high, which leaves 12 between them and 20 to
    // the well's edges at the top and bottom; a fourth row would not fit.
    tab.offers[i] = AddItemOffer(tab.object(), i + 1, kLooks[i],
                                 kWellCenter.y + 412 * static_cast<float>(1 - i));
  }
  return tab;
}

TabStickers& AddStickerPage(SceneObject& card) {
  auto& tab = AddPage<TabStickers>(card, "tabStickers", kStickerTabX);
  SceneObject& sign = kit::Box(tab.object(), "sign", "plank", {0, 508}, {928, 88}).object();
  kit::Text(sign, "lblAbout", "@shop.stickers.about", {}, {864, 56}, kit::Bright.Sized(36));
  // The list's upper edge, -116 + 580 = 464, meets the lower edge of the sign, 508 - 44.
  tab.scrollView = kit::List<StickerList>(tab.object(), "scrollView", {-12, -116}, {888, 1160},
                                          kStickerRowHeight);
  tab.scrollView->itemTemplate = &engine::Resources::Get(kStickerRowPath);
  // Starts hidden to match the panel's default tab; PanelShop::Init switches the pages from then
  // on.
  tab.object().SetActive(false);
  return tab;
}

// The purchased, video, coin and selected groups put their buttons in the same place, so
// StickerItemCol has to choose which of them show. Here they are only created, all of them active.
StickerItemCol& AddStickerCell(SceneObject& row, float x) {
  SceneObject& cell = kit::Box(row, "cell", "card-row", {x, 0}, kStickerCellSize).object();
  auto& col = cell.Add<StickerItemCol>();
  col.priceColorDisabled = kTooDear;
  col.widSelected = kit::Box(cell, "widSelected", "card-highlight", {}, kStickerCellSize).object();
  col.sprSticker = kit::Image(cell, "sprSticker", "sticker-none", {0, 56});
  col.sprSticker->pixelSize = 1.5f;
  col.widPurchased = cell.AddChild("widPurchased");
  col.widBuyAd = cell.AddChild("widBuyAd");
  col.widBuyCoin = cell.AddChild("widBuyCoin");

  const Vec2 position(0, -100), size(256, 104);
  col.btnBuyCoin =
      kit::Button(*col.widBuyCoin, "btnBuyCoin", {}, position, kit::Primary, size, "icon-coin");
  col.lblPrice = LabelOf(*col.btnBuyCoin);
  col.btnBuyAd =
      kit::Button(*col.widBuyAd, "btnBuyAd", {}, position, kit::Secondary, size, "icon-video");
  col.lblAdCount = LabelOf(*col.btnBuyAd);
  col.btnSelect =
      kit::Button(*col.widPurchased, "btnSelect", "@shop.wear", position, kit::Accent, size);
  col.btnUnselect =
      kit::Button(*col.widSelected, "btnUnselect", "@shop.take_off", position, kit::Plain, size);
  engine::Sprite& tick = kit::Image(*col.widSelected, "tick", "check-on", {100, 128});
  // The tick belongs to widSelected, which is added before the sticker picture; the extra depth
  // lifts it in front of that picture.
  tick.depth = 1;
  PlayOnShow(tick.object(), "StickerChosen");
  return col;
}

}  // namespace

void BuildShopPanel(SceneObject& root) {
  auto& panel = root.Add<PanelShop>();
  SceneObject& card = kit::Dialog(root, "@shop.title", {1008, 1504});
  for (const float x : {kItemTabX, kStickerTabX}) {
    // The resting tabs stand 4 lower than the raised one and are drawn for both positions, so the
    // page's own tab simply covers the one beneath it.
    kit::Box(card, "tab", "tab-off", {x, kTabY - 4}, kTabSize);
  }
  kit::Box(card, "well", "card-inset", kWellCenter, kWellSize);
  // Pages follow the resting tabs and the well, so that they lie over them, and the tap areas come
  // after the pages.
  panel.tabItems = AddItemPage(card);
  panel.tabStickers = AddStickerPage(card);
  panel.btnItems = AddTabButton(card, "btnItems", "@shop.items", kItemTabX);
  panel.btnStickers = AddTabButton(card, "btnStickers", "@shop.stickers", kStickerTabX);
  kit::CoinCounter(card, {316, kTabY + 4});
  panel.btnClose = kit::CloseButton(card);
}

void BuildStickerRow(SceneObject& root) {
  auto& row = root.Add<StickerItem>();
  // Columns are stored from left to right at -296, 0 and 296. Together they take 880 of the list's
  // 888.
  for (const float place : {-1.0f, 0.0f, 1.0f}) {
    row.columns.emplace_back(AddStickerCell(root, place * (kStickerCellSize.x + 8)));
  }
}

void BuildConfirmBuyStickerPanel(SceneObject& root) {
  auto& panel = root.Add<PanelConfirmBuySticker>();
  SceneObject& card = kit::Dialog(root, "@shop.confirm.title", {832, 976});
  kit::Spin(kit::Image(card, "rays", "rays-gold", {0, 168}, 1.25f).object());
  panel.sprSticker = kit::Image(card, "sprSticker", "sticker-none", {0, 160});
  panel.sprSticker->pixelSize = 10.0f / 6;
  kit::Bob(panel.sprSticker->object());
  kit::Text(card, "lblAsk", "@shop.confirm.ask", {0, -116}, {736, 64});
  panel.txtPrice = kit::CoinPill(card, "txtPrice", {0, -212});
  panel.btnNo = kit::Button(card, "btnNo", "@common.no", {-184, -360}, kit::Plain, {336, 128});
  // Declining sounds like going back instead of like an ordinary click.
  kit::SetClickSound(*panel.btnNo, "SFX_UI_Back");
  panel.btnYes = kit::Button(card, "btnYes", "@shop.buy", {184, -360}, kit::Primary, {336, 128});
}

void BuildCompleteBuyPanel(SceneObject& root) {
  auto& panel = root.Add<PanelCompleteBuy>();
  SceneObject& content = kit::Popup(root, "SFX_UI_Buy");
  // Nothing here takes a tap, so that every tap reaches the backdrop.
  SceneObject& card = kit::Card(content, "@shop.complete.title", {720, 840});
  // This needs the collider that kit::Card puts on the card; without one there would be nothing to
  // disable.
  card.Get<engine::BoxCollider>()->SetEnabled(false);
  kit::Spin(kit::Image(card, "rays", "rays-gold", {0, 80}, 1.25f).object());
  panel.widIcon = card.AddChild("widIcon", {0, 80});
  // The picture and the empty amount below are placeholders until the panel knows the product.
  panel.sprIcon = kit::Image(*panel.widIcon, "sprIcon", "icon_chest_item-coin", {}, 1.5f);
  PlayOnShow(panel.sprIcon->object(), "PurchasePop");
  panel.txtAmount =
      kit::Text(card, "txtAmount", {}, {0, -216}, {560, 104}, kit::Number.Sized(96).In(kit::kGold));
  kit::Text(card, "lblHint", "@shop.complete.hint", {0, -328}, {640, 48}, kit::Caption);
  AddConfetti(content, {0, 80}).playOnEnable = true;
}
