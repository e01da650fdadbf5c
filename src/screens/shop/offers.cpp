/*
 * Sends video offers and coin checks to the current navigation controller, so that callers need
 * not hold one.
 */
#include "screens/shop/offers.h"

#include "game_data/game_data.h"
#include "game_data/records/screen_keys.h"
#include "presentation/navigation/navigation_controller.h"
#include "screens/dialogs/panel_ad.h"

using Jorvu::UINavigationController;

void Offers::WatchVideo(const std::string& location, engine::Callback<bool> onResult) {
  OfferRewardVideo(*UINavigationController::instance(), location, std::move(onResult));
}

// Takes no coins. On false the notice is already pushed, and the caller just stops.
bool Offers::CheckCoins(int price) {
  if (GameData::instance().CanBuy(price)) return true;
  UINavigationController::instance()->PushPanel(PanelType::NEED_COIN);
  return false;
}
