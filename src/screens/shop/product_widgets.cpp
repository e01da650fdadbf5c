/*
 * Takes a purchase from the tap to its outcome. Click checks the balance and then the predicate,
 * and goes on to a video, a confirmation or a direct payment; these meet in Complete, which
 * reports the payment and may show a feedback panel. EndPurchase closes the paths, including the
 * refused ones, and lets the button react again. The ad and money variants only extend
 * UpdateStatus to refresh their labels.
 */
#include "screens/shop/product_widgets.h"

#include <algorithm>

#include "core/numbers/numeric_extension.h"
#include "game_data/game_data.h"
#include "game_data/records/screen_keys.h"
#include "presentation/widgets/widget_extension.h"
#include "screens/shop/offers.h"

using namespace Jorvu;

namespace {

bool NamesPanel(const std::string& type) { return !type.empty() && type != PanelType::UNKNOWN; }

UINavigationController& Navigator() { return *UINavigationController::instance(); }

void ShowOnAll(engine::Label* label, const std::vector<engine::Ref<engine::Label>>& others,
               const std::string& text) {
  if (label) label->SetText(text);
  WidgetExtension::SetText(others, text);
}

}  // namespace

// Call it once per widget, as it adds a click listener each time; a later change of product goes
// through SetProduct.
void WidgetProductBuy::Init(const ProductInfo& info, std::string location,
                            engine::Callback<> clicked, engine::Callback<bool> purchased,
                            engine::Callback<bool> complete) {
  adLocation = std::move(location);
  onClick = std::move(clicked);
  onPurchased = std::move(purchased);
  onComplete = std::move(complete);
  btnBuy->onClick.Add({this, &WidgetProductBuy::Click});
  SetProduct(info);
  initialized = true;
}

void WidgetProductBuy::SetProduct(const ProductInfo& info) {
  offered = info;
  UpdateStatus();
}

bool WidgetProductBuy::CanBuy() const { return GameData::instance().CanBuy(offered.price); }

void WidgetProductBuy::UpdateStatus() {
  // The predicate affects the look only with usePredicateFunc, but Click consults it regardless.
  const bool possible = CanBuy() && (!usePredicateFunc || canBuy(offered));
  if (useDisableState) SetIsEnabled(possible);
  UpdateChildrenState(possible);
}

void WidgetProductBuy::UpdateChildrenState(bool possible) {
  for (const auto& child : widEnabledChildren) child->SetActive(possible);
  for (const auto& child : widDisabledChildren) child->SetActive(!possible);
}

void WidgetProductBuy::Click() {
  // The flag stays up across panels and videos, so a path that skipped EndPurchase would leave the
  // button dead.
  if (std::exchange(isWaitingBuy, true)) return;
  onClick();
  const bool forVideos = offered.price.type == MoneyType::ad;
  if (!CanBuy()) {
    // A refusal for lack of money reports through onComplete alone, while one by the predicate
    // also reaches onPurchased.
    if (forVideos || !NamesPanel(notEnoughPanelType)) return EndPurchase(false);
    Navigator().PushPanel(notEnoughPanelType).onClose.AddOnce({this, [this] {
                                                                 EndPurchase(false);
                                                               }});
  } else if (!canBuy(offered)) {
    onPurchased(false);
    EndPurchase(false);
  } else if (forVideos) {
    Offers::WatchVideo(adLocation, {this, &WidgetProductBuy::OnVideoClosed});
  } else if (NamesPanel(confirmPanelType)) {
    Navigator().PushPanel(confirmPanelType).onClose.AddOnce({this, &WidgetProductBuy::Pay});
  } else {
    Pay(true);
  }
}

void WidgetProductBuy::Pay(bool confirmed) {
  // A declined confirmation short-circuits, so no money is touched.
  Complete(confirmed && GameData::instance().DecrMoney(offered.price));
}

void WidgetProductBuy::OnVideoClosed(bool watched) {
  const int needed = offered.price.amount;
  // With 3 videos needed, the first two are counted but complete as failures, and the third
  // succeeds. A video that was broken off is not counted.
  Complete(watched &&
           (needed <= 0 || GameData::instance().IncrRewardAdViewCount(offered.id) >= needed));
}

void WidgetProductBuy::Complete(bool success) {
  // The owner hands the goods over here, so UpdateStatus afterwards already sees the new state.
  onPurchased(success);
  UpdateStatus();
  if (!success) return EndPurchase(false);
  if (usePurchasedSound && !sndPurchased.itemId.empty()) SoundUtil::Play(sndPurchased);
  if (!NamesPanel(completeFeedbackPanelType)) return EndPurchase(true);
  auto& feedback = Navigator().PushPanel<VPanelCompleteBuy>(completeFeedbackPanelType);
  feedback.onClose.AddOnce({this, [this] { EndPurchase(true); }});
  feedback.Init(offered);
}

void WidgetProductBuy::EndPurchase(bool success) {
  engine::Guarded([&] { onComplete(success); });
  // Lowered after the callback, so a click made from inside it is still ignored.
  isWaitingBuy = false;
}

void WidgetProductBuyAd::UpdateStatus() {
  WidgetProductBuy::UpdateStatus();
  const int needed = product().price.amount;
  if (needed <= 0) return;
  const int watched = GameData::instance().GetRewardAdViewCount(product().id);
  // With 3 needed and 1 watched this shows 2; surplus views stop at 0.
  ShowOnAll(lblCount, lblCounts, std::to_string(std::max(0, needed - watched)));
}

void WidgetProductBuyMoney::UpdateStatus() {
  WidgetProductBuy::UpdateStatus();
  ShowOnAll(lblPrice, lblPrices, NumericExtension::FormatNumber(product().price.amount));
}

void VPanelProduct::OnStart() {
  btnClose->onClick.Add({this, [this] { Close(); }});
}
