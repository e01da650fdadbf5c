#pragma once

#include <array>

#include "engine/ui/label.h"
#include "presentation/navigation/panel_base.h"

// One purchase of the item tab.
struct ProductData {
  // A TreasureData::Type.
  int type = 0;
  int amount = 0;
  // In coins; 0 for a video.
  int price = 0;
};

// Sells the life, time and eraser items, one at a time, for coins or for a video.
class TabItems : public engine::Component {
 public:
  struct Offer {
    engine::Ref<engine::Button> btnBuy, btnAd;
    engine::Ref<engine::Label> lblPrice;
  };

  void Init(bool isDirty);
  void UpdateButtonState();
  void BuyItem_Coin(ProductData product);
  void BuyItem_Ad(ProductData product);
  void OnComplete_BuyItem(bool success);
  void OnComplete_BuyItem_Coin(bool success);

  // Items 1 to 3.
  std::array<Offer, 3> offers;
  engine::Color priceColorEnabled, priceColorDisabled;

 protected:
  void OnEnable() override { UpdateButtonState(); }

 private:
  bool isInited = false;
  // The purchase under way.
  ProductData productData;
};

// Shows what the player has just bought, until a tap.
class PanelCompleteBuy : public PanelBase {
 public:
  void Init(ProductData product);

  engine::Ref<engine::SceneObject> widIcon;
  engine::Ref<engine::Sprite> sprIcon;
  engine::Ref<engine::Label> txtAmount;

 protected:
  void OnStart() override;
};

void BuildCompleteBuyPanel(engine::SceneObject& root);
