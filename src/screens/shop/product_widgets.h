#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "game_data/records/money.h"
#include "presentation/navigation/panel_base.h"
#include "presentation/sound/sound_util.h"

// A button that takes the price of any product, in coins or in videos. It hands nothing over: its
// owner does that in onPurchased. A tap starts one purchase, and further taps wait for its end.
class WidgetProductBuy : public engine::Component {
 public:
  using Predicate = std::function<bool(const ProductInfo&)>;

  // `purchased` gets the payment's outcome, and `complete` the same once every panel has closed.
  void Init(const ProductInfo& info, std::string location, engine::Callback<> clicked,
            engine::Callback<bool> purchased, engine::Callback<bool> complete);
  bool isInit() const { return initialized; }
  const ProductInfo& product() const { return offered; }
  void SetProduct(const ProductInfo& info);
  void SetBuyPredicate(Predicate predicate) { canBuy = std::move(predicate); }
  bool isEnabled() const { return btnBuy->interactable(); }
  void SetIsEnabled(bool value) { btnBuy->SetInteractable(value); }

  void Click();
  void OnComplete_BuyProduct_Money(bool success) { Complete(success); }

  engine::Ref<engine::Button> btnBuy;
  // Disables the button while the purchase is not possible.
  bool useDisableState = false;
  // Lets the predicate, too, decide whether it looks possible.
  bool usePredicateFunc = false;
  std::vector<engine::Ref<engine::SceneObject>> widEnabledChildren, widDisabledChildren;
  bool usePurchasedSound = false;
  Jorvu::SoundItemInfo sndPurchased;
  // Each may be empty or "UNKNOWN". Coins are taken when the confirmation closes with true, and the
  // feedback is a VPanelCompleteBuy.
  std::string confirmPanelType, notEnoughPanelType, completeFeedbackPanelType;

 protected:
  virtual bool CanBuy() const;
  virtual void UpdateStatus();
  virtual void UpdateChildrenState(bool possible);

 private:
  void Pay(bool confirmed);
  void OnVideoClosed(bool watched);
  void Complete(bool success);
  void EndPurchase(bool success);

  bool initialized = false;
  ProductInfo offered;
  std::string adLocation;
  Predicate canBuy = [](const ProductInfo&) { return true; };
  engine::Callback<> onClick;
  engine::Callback<bool> onPurchased, onComplete;
  bool isWaitingBuy = false;
};

// Also shows how many videos are still to be watched.
class WidgetProductBuyAd : public WidgetProductBuy {
 public:
  engine::Ref<engine::Label> lblCount;
  std::vector<engine::Ref<engine::Label>> lblCounts;

 protected:
  void UpdateStatus() override;
};

// Also shows the price.
class WidgetProductBuyMoney : public WidgetProductBuy {
 public:
  engine::Ref<engine::Label> lblPrice;
  std::vector<engine::Ref<engine::Label>> lblPrices;

 protected:
  void UpdateStatus() override;
};

// The base of a notice about a product, which its button closes.
class VPanelProduct : public PanelBase {
 public:
  virtual void Init(const ProductInfo& info) { product = info; }

  engine::Ref<engine::Button> btnClose;

 protected:
  void OnStart() override;

  ProductInfo product;
};

class VPanelNotEnough : public VPanelProduct {};
class VPanelCompleteBuy : public VPanelProduct {};
