/*
 * Shows how a league match ended and pays the player's coins. The plain Init is for a player
 * without a ranking; the other works out the prizes, fills one row per seat and pays. Both meet in
 * ShowOutcome, which sets the headline, the effects and the sound. Init leaves the player's place
 * in myRank, which OnStart uses later to decide on the review panel. The coin counter is set to
 * the old balance on waking, so a reward can count up from there.
 */
#include "screens/league/panel_result_multi.h"

#include "engine/base/log.h"
#include "game_data/game_data.h"
#include "game_data/records/screen_keys.h"
#include "game_data/tables/game_settings.h"
#include "game_services/analytic_helper.h"
#include "play_field/effects/particle_effects.h"
#include "play_field/match/prizes.h"
#include "presentation/kit/kit.h"
#include "presentation/sound/sound_util.h"
#include "presentation/tween/tween_engine_util.h"
#include "presentation/widgets/widget_extension.h"
#include "presentation/widgets/widget_localize2.h"
#include "screens/league/panel_game_multi.h"

using namespace Jorvu;
using AnalyticHelper::ResultActions;
using WidgetExtension::ToggleActive;

namespace {

void Report(ResultActions button) {
  AnalyticHelper::ReportButtonAction(AnalyticHelper::EventNames::PLAY_RESULT, button);
}

std::string RankText(int rank) {
  constexpr std::array kRanks{"1ST", "2ND", "3RD", "4TH"};
  // Rank 2 gives "2ND". Ranks outside 1 to 4 give an empty text instead of reading past the table.
  return rank >= 1 && rank <= std::ssize(kRanks) ? kRanks[rank - 1] : "";
}

const char* HeadlineKey(int rank, int reward) {
  // The reward is tested before the rank: first place without coins gets the same headline as a
  // player who is out.
  if (reward < 1) return "@UI_0050";
  return rank == 2 ? "@UI_0053" : rank == 3 ? "@UI_0054" : "@UI_0049";
}

}  // namespace

void ResultUser::Init(const UserProfile& profile, int rank, int score, int reward) {
  WidgetExtension::SetText(lblRank, RankText(rank));
  ShowScaledSprite(*sprBird, engine::Format("profile_bird_0{0}", profile.userIndex), kBirdScale);
  ToggleActive(*widDead, rank == Prize::kUnranked);
  ToggleActive(*widMe, profile.isMe);
  lblName->SetText("#" + profile.nickname);
  lblName->color = Constants::NAME_COLORS.at(profile.userIndex - 1);
  // The seats' colours are fixed, and the darker ones would sink into the dark plate without a rim.
  const engine::Color& ink = lblName->color;
  // The weighted sum is the brightness as the eye sees it. With channels from 0 to 1, pure blue
  // gives 0.114 and gets the rim, while yellow gives 0.299 + 0.587 = 0.886 and does without.
  const bool dark = 0.299f * ink.r + 0.587f * ink.g + 0.114f * ink.b < 0.5f;
  lblName->effect = dark ? engine::TextEffect::Outline : engine::TextEffect::None;
  lblName->effectColor = kit::kCream;
  lblScore->SetText(std::to_string(score));
  lblReward->SetText(std::to_string(reward));
}

// myRank keeps its 0 here, so OnStart does not offer a review.
void PanelResultMulti::Init() { ShowOutcome(false, 0); }

void PanelResultMulti::Init(const std::vector<VUser*>& seats) {
  const std::array<int, 4>& rewards = Constants::MULTI_LEAGUE[CurrentLeagueIndex()].reward;
  std::vector<Finish> finishes;
  // The finishes must keep the order of the seats, because prizes, rows and seats are read with
  // the same index below.
  for (const VUser* seat : seats) finishes.push_back({seat->score().Get(), !seat->isLive()});
  const std::vector<Prize> prizes = AwardPrizes(finishes, rewards);

  int myReward = 0;
  for (size_t i = 0; i < seats.size(); ++i) {
    const auto [rank, coins] = prizes[i];
    engine::Log::Info(engine::Format("score={0} / r={1} / p={2} => {3}", finishes[i].score, rank,
                                     rewards[i], coins));
    // The layout has to provide a row for each seat; with too few, at throws.
    widUsers.at(i)->Init(seats[i]->profile(), rank, finishes[i].score, coins);
    if (!seats[i]->profile().isMe) continue;
    myRank = rank;
    myReward = coins;
  }
  // Comes after the loop, because the headline depends on the myRank found there.
  ShowOutcome(true, myReward);
  if (myReward > 0) PayReward(myReward);
}

void PanelResultMulti::ShowOutcome(bool isRanked, int reward) {
  ToggleActive(*widResult, isRanked);
  ToggleActive(*widDead, !isRanked);
  lblResult->object().Get<WidgetLocalize2>()->SetKey(HeadlineKey(myRank, reward));
  lblReward->SetText(std::to_string(reward));
  widVfx->SetActive(reward > 0);
  SoundUtil::PlaySFX(reward > 0 ? "SFX_Match_Win" : "SFX_Match_Lose");
}

void PanelResultMulti::ShowCoins() {
  const int coins = GameData::instance().GetCoin();
  // No duration, and the same figure at both ends: the balance appears at once without counting.
  TweenLabelCounter::Begin(animCoin->object(), 0, coins, coins);
}

// The coins are the player's at once; only the counter waits for them to fly in.
void PanelResultMulti::PayReward(int reward) {
  GameData::instance().IncrCoin(reward);
  TweenEngineUtil::DelayCall(GameSettings::instance().coinDispDelay,
                             {this, [this] {
                                // The balance is read when the delay is over, so the counter ends
                                // on the amount that is right by then.
                                TweenLabelCounter::Begin(animCoin->object(),
                                                         GameSettings::instance().coinDispDuration,
                                                         GameData::instance().GetCoin());
                              }});
  coinBurst->Init(reward, true);
}

void PanelResultMulti::OnStart() {
  btnClose->onClick.Add({this, &PanelResultMulti::OnClick_Close});
  btnShop->onClick.Add({this, &PanelResultMulti::OnClick_Shop});
  btnBook->onClick.Add({this, &PanelResultMulti::OnClick_Book});
  if (myRank == 1 && GameData::instance().CanShowReview()) {
    navigationController->PushPanel(PanelType::REVIEW);
  }
}

// GoBack leads here too, so both ways out are reported and set the two flags before the scene
// changes.
void PanelResultMulti::OnClick_Close() {
  Report(ResultActions::close);
  GameData::instance().SetFirstClearFlag();
  GameData::instance().SetSecondStartFlag();
  navigationController->ChangeSceneToTitle();
}

void PanelResultMulti::OnClick_Shop() {
  Report(ResultActions::shop);
  // The shop can change the balance, so the counter is set anew when it closes.
  navigationController->PushPanel(PanelType::SHOP)
      .onClose.AddOnce({this, &PanelResultMulti::ShowCoins});
}

void PanelResultMulti::OnClick_Book() {
  Report(ResultActions::book);
  navigationController->PushPanel(PanelType::BOOK);
}
