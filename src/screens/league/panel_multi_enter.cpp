/*
 * Sells the entry to a league match, for coins or for a watched video, and then changes to the
 * match scene. Both ways store the league in ticketId and meet in OnComplete_BuyTicket, which goes
 * on just when the purchase succeeded. The field is needed because the video reports back through
 * a callback that carries no league. Leagues count from 1 here, while the arrays are indexed from
 * 0.
 */
#include "screens/league/panel_multi_enter.h"

#include "core/math/math_util.h"
#include "game_data/game.h"
#include "game_data/game_data.h"
#include "game_data/records/screen_keys.h"
#include "game_data/tables/game_settings.h"
#include "game_services/analytic_helper.h"
#include "play_field/match/match_widgets.h"
#include "screens/shop/offers.h"
#include "screens/shop/panel_shop.h"

using AnalyticHelper::MultiActions;
using AnalyticHelper::RewardAdLocations;

namespace {

// A league's words in the analytics.
struct LeagueNames {
  MultiActions ticket, video;
  RewardAdLocations location;
};

// In league order, since the entry is looked up as league - 1. A new league needs an entry here, a
// price in TicketPrice and a higher kLeagues.
constexpr std::array<LeagueNames, PanelMultiEnter::kLeagues> kNames{
    {{MultiActions::league1, MultiActions::league1ad, RewardAdLocations::ticket1},
     {MultiActions::league2, MultiActions::league2ad, RewardAdLocations::ticket2},
     {MultiActions::league3, MultiActions::league3ad, RewardAdLocations::ticket3}}};

void Report(MultiActions button) {
  AnalyticHelper::ReportButtonAction(AnalyticHelper::EventNames::MULTI_ACTION, button);
}

int TicketPrice(int league) {
  const GameSettings& settings = GameSettings::instance();
  return std::array{settings.ticket1Price, settings.ticket2Price, settings.ticket3Price}.at(league -
                                                                                            1);
}

}  // namespace

void PanelMultiEnter::OnAwake() {
  llbName->SetText("#" + Game::UDID());
  UpdateSticker();
  UpdateButtons();
  // The free entry goes to one random league for as long as the panel is open. The button takes
  // over the x of that league's ticket and keeps its own y.
  adLocation = Jorvu::MathUtil::RandomRange(1, kLeagues);
  btnFree->object().MoveTo({btnLeagues[adLocation - 1]->object().localPosition().x,
                            btnFree->object().localPosition().y});
}

void PanelMultiEnter::OnStart() {
  btnClose->onClick.Add({this, &PanelMultiEnter::OnClick_Close});
  btnInfo->onClick.Add({this, &PanelMultiEnter::OnClick_Info});
  btnFree->onClick.Add({this, &PanelMultiEnter::OnClick_Free});
  for (int league = 1; league <= kLeagues; ++league) {
    // The league is captured by value: the loop variable is gone by the time a button is clicked.
    btnLeagues[league - 1]->onClick.Add({this, [this, league] { OnClick_League(league); }});
  }
}

void PanelMultiEnter::UpdateSticker() {
  ShowPlayerSticker(*sprSticker, GameData::instance().GetSelectedSticker(), kStickerScale);
}

void PanelMultiEnter::UpdateButtons() {
  for (int league = 1; league <= kLeagues; ++league) {
    // A ticket out of reach changes its colour but still takes clicks; BuyTicket_Coin makes its
    // own check.
    llbLeagues[league - 1]->color = GameData::instance().CanBuy(TicketPrice(league))
                                        ? ticketPriceColorEnabled
                                        : ticketPriceColorDisabled;
  }
}

void PanelMultiEnter::OnClick_League(int league) {
  Report(kNames[league - 1].ticket);
  BuyTicket_Coin(league);
}

void PanelMultiEnter::OnClick_Free() {
  Report(kNames[adLocation - 1].video);
  BuyTicket_Ad(adLocation);
}

void PanelMultiEnter::OnClick_Info() {
  Report(MultiActions::sticker);
  auto& shop = navigationController->PushPanel<PanelShop>(PanelType::SHOP);
  shop.Init(PanelShop::kStickerTab);
  // In the shop the player can change both the sticker and the number of coins, so both displays
  // are renewed when it closes.
  shop.onClose.AddOnce({this, [this] {
                          UpdateSticker();
                          UpdateButtons();
                        }});
}

void PanelMultiEnter::BuyTicket_Coin(int league) {
  ticketId = league;
  const int price = TicketPrice(league);
  // A price of 0 sells nothing; it does not make the ticket free.
  if (price == 0 || !Offers::CheckCoins(price)) return;
  const bool paid = GameData::instance().IncrCoin(-price);
  // The payment may have put the other tickets out of reach.
  UpdateButtons();
  OnComplete_BuyTicket(paid);
}

void PanelMultiEnter::BuyTicket_Ad(int league) {
  ticketId = league;
  Offers::WatchVideo(ToString(kNames[league - 1].location),
                     {this, &PanelMultiEnter::OnComplete_BuyTicket});
}

void PanelMultiEnter::OnComplete_BuyTicket(bool success) {
  if (!success) return;
  // Has to come before the scene change, because the match reads its league from Game when it
  // starts.
  Game::SetMode(GameMode::MultiF1X, ticketId);
  navigationController->ChangeScene(SceneType::GAME_MULTI);
}
