/*
 * Runs the offer to go on after a lost game. One countdown drives both the gray fill over the
 * target and the moment the offer lapses. When a button leads to another panel or a video,
 * SetCounting stops the countdown first, and the callback of what was opened starts it again. Both
 * ways of paying meet in Continue, which books the continue and sets the close result, while the
 * end of the countdown closes without setting one.
 */
#include "screens/result/panel_continue.h"

#include "game_data/game.h"
#include "game_data/game_data.h"
#include "game_data/records/game_event_type.h"
#include "game_data/records/screen_keys.h"
#include "game_data/tables/game_settings.h"
#include "screens/dialogs/panel_ad.h"
#include "storage/achievement/achieve_control.h"
#include "storage/device/device_util.h"
#include "storage/messaging/event_bus.h"

using AnalyticHelper::ContinueTypes;

namespace {

// Inclusive: the alert goes out when the count reaches 3, not when it drops below.
constexpr int kAlmostOver = 3;

int Price() { return GameSettings::instance().priceContinue; }

}  // namespace

void PanelContinue::OnAwake() {
  UpdateButtonState();
  const UnitData bird = GameData::instance().lastDisplayedBird.value_or(UnitData(1, 1));
  const std::string prefix = GameData::GetCharacterAnimPrefix(bird.id);
  for (const auto& animation : {animUnit, animUnitGray}) {
    animation->object().SetActive(true);
    animation->SetNamePrefix(prefix);
  }
}

void PanelContinue::UpdateButtonState() {
  btnAd->SetInteractable(Jorvu::DeviceUtil::CanUseInternet());
  // Only the color tells that coins are short. The button stays clickable, since OnClick_Buy
  // answers a shortage by offering coins.
  lblPrice->color = GameData::instance().CanBuy(Price()) ? priceColorEnabled : priceColorDisabled;
}

void PanelContinue::OnStart() {
  CatchFallThroughTouchEvent({this, &PanelContinue::OnClick_Screen});
  counter->onFinished.Add({this, &PanelContinue::OnFinish_Counter});
  btnBuy->onClick.Add({this, &PanelContinue::OnClick_Buy});
  btnAd->onClick.Add({this, &PanelContinue::OnClick_Ad});
}

void PanelContinue::OnFrame() {
  sprUnitGray->fill.height = counter->value();
  // The order of the two tests matters. The exchange runs only once the count is low and hands
  // back the old flag, so the event goes out once although the count stays low for many frames.
  // Tested first, it would use up the flag on the first frame.
  if (counter->currentCount() <= kAlmostOver && !std::exchange(isFiredTimeAlmostAlert, true)) {
    Jorvu::EventBus::Dispatch(GameEventType::E_ContinueAlmost);
  }
}

void PanelContinue::SetCounting(bool counting) {
  counter->SetEnabled(counting);
  CatchFallThroughTouchEvent(counting ? engine::Callback<>(this, &PanelContinue::OnClick_Screen)
                                      : engine::Callback<>());
}

void PanelContinue::OnFinish_Counter() {
  // Taps are dropped before closing, so that none reaches the counter of a panel on its way out.
  CatchFallThroughTouchEvent({});
  Close(true);
}

void PanelContinue::OnClick_Screen() {
  if (counter->enabled()) counter->IncrCount(1);
}

void PanelContinue::OnClick_Buy() {
  // The negative change is test and payment in one: false means that the price could not be taken.
  if (GameData::instance().IncrCoin(-Price())) return Continue(ContinueTypes::coin);
  SetCounting(false);
  // Whatever happens in the coin panel, closing it only resumes the countdown; the player has to
  // press the buy button again.
  navigationController->PushPanel(PanelType::NEED_COIN).onClose.AddOnce({this, [this] {
                                                                           SetCounting(true);
                                                                         }});
}

void PanelContinue::OnClick_Ad() {
  SetCounting(false);
  OfferRewardVideo(*navigationController, AnalyticHelper::RewardAdLocations::continueGame,
                   {this, &PanelContinue::OnCompletePanelAd});
}

void PanelContinue::OnCompletePanelAd(bool success) {
  if (success) return Continue(ContinueTypes::ad);
  // Without a completed video the countdown starts over, unlike after the coin panel, where it
  // goes on from where it stopped.
  counter->SetFactor(0);
  SetCounting(true);
}

void PanelContinue::Continue(ContinueTypes paidWith) {
  Game::SetContinueCount(Game::continueCount() + 1);
  if (paidWith == ContinueTypes::ad) Game::SetContinuedByAd(true);
  Jorvu::Achievement::AchieveControl::instance().Incr("continue", {}, {}, false, 1, false);
  // Has to be set before Close, so that whoever listens for the closing finds it.
  SetCloseResult(true);
  Close(true);
  AnalyticHelper::ReportGameContinue(static_cast<int>(Game::mode()), paidWith);
}
