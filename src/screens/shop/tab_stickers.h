#pragma once

#include <vector>

#include "engine/ui/label.h"
#include "game_data/tables/constants.h"
#include "presentation/lists/row_list.h"
#include "presentation/navigation/panel_base.h"

// One sticker on offer. It shows one of four states: selected, owned, for videos or for coins.
class StickerItemCol : public engine::Component {
 public:
  // `select` gets the sticker that the player wants to wear, or -1 for none.
  void Init(const StickerProductData& product, engine::Callback<int> select);
  void UpdateState();
  void BuyItem_Coin();
  void BuyItem_Ad();
  void OnComplete_BuyItem(bool success);
  void OnComplete_BuyItem_Ad(bool success);

  engine::Ref<engine::Sprite> sprSticker;
  engine::Ref<engine::SceneObject> widBuyCoin, widBuyAd, widPurchased, widSelected;
  engine::Ref<engine::Button> btnBuyCoin, btnBuyAd, btnSelect, btnUnselect;
  engine::Ref<engine::Label> lblPrice, lblAdCount;
  engine::Color priceColorEnabled, priceColorDisabled;

 protected:
  void OnCreate() override;

 private:
  std::string WatchedVideosKey() const;

  StickerProductData productData;
  engine::Callback<int> onSelect;
};

// A row of the sticker list.
class StickerItem : public Jorvu::ScrollViewItemBase {
 public:
  static constexpr int kColumns = 3;

  struct Data : DataBase {
    using DataBase::DataBase;

    std::vector<StickerProductData> columns;
    engine::Callback<int> onSelect;
  };

  void SetData(DataPtr record) override;

  std::vector<engine::Ref<StickerItemCol>> columns;
};

// All stickers, in the order of their table.
class StickerList : public RowList {
 public:
  void Init() { ShowRows(GetStickerDataList()); }
  DataList GetStickerDataList();
  void OnClick_Item(int id);
  void OnChangedMoney() { UpdateAllItem(); }
};

// The shop's sticker tab, which builds its list when it is first shown.
class TabStickers : public engine::Component {
 public:
  void Init(bool isDirty, const engine::Panel& shopPanel);

  engine::Ref<StickerList> scrollView;

 private:
  bool isInited = false;
};

// Asks before coins are spent on a sticker. It closes with true when the sticker was bought.
class PanelConfirmBuySticker : public PanelBase {
 public:
  void Init(int sticker, int coins);

  engine::Ref<engine::Sprite> sprSticker;
  engine::Ref<engine::Label> txtPrice;
  engine::Ref<engine::Button> btnYes, btnNo;

 protected:
  void OnStart() override;

 private:
  void Buy();

  int stickerId = 0;
  int price = 0;
};

inline constexpr char kStickerRowPath[] = "Shop/StickerItem";
void BuildStickerRow(engine::SceneObject& root);
void BuildConfirmBuyStickerPanel(engine::SceneObject& root);
