#include "screens/shop/offers.h"

#include "game_data/game_data.h"
#include "game_data/records/screen_keys.h"
#include "presentation/navigation/navigation_controller.h"

using Jorvu::UINavigationController;

void Offers::WatchVideo(const std::string&, engine::Callback<bool> onResult) {
  auto& panel = UINavigationController::instance()->PushPanel(PanelType::AD_VIDEO);
  panel.onClose.AddOnce(std::move(onResult));
}

bool Offers::CheckCoins(int price) {
  if (GameData::instance().CanBuy(price)) return true;
  UINavigationController::instance()->PushPanel(PanelType::NEED_COIN);
  return false;
}
