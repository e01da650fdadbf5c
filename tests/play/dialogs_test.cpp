/*
 * Plays single games through the dialogs that interrupt or end them: pause, continue offer,
 * rewards, result, review and cloud copies. Tests reach a dialog either by playing, tapping wrong
 * birds until no life is left, or by pushing its panel over a running wave. They then compare the
 * game's state before and after, since most of these dialogs pay, charge or resume something. Game
 * data, ad network conditions and the navigator are shared singletons, so conditions are set
 * before the step that they affect.
 */
#include "engine/device/ad_network.h"
#include "engine/device/device.h"
#include "game_data/game_data.h"
#include "game_data/tables/constants.h"
#include "play_field/birds/pooled_sprites.h"
#include "playtest/screen_view.h"
#include "presentation/sound/sound_util.h"
#include "screens/dialogs/panel_confirm_cloud_data.h"
#include "screens/result/panel_result.h"
#include "screens/result/result_list.h"
#include "screens/result/reward_panels.h"
#include "services/ads/ad_control.h"
#include "support/play_test.h"

namespace {

class DialogsTest : public PlayTest {
 protected:
  static GameData& data() { return GameData::instance(); }
  static Jorvu::UINavigationController& navigator() {
    return *Jorvu::UINavigationController::instance();
  }

  void Begin() {
    data().SetTutorialClearFlag();
    Jorvu::AdControl::instance().Init(Constants::AD_OPTIONS(), false, false);
    Launch("Game_Single");
    AwaitWave();
  }

  // Taps one wrong bird per wave until no life is left. What follows depends on the round, so
  // callers await the panel themselves.
  void LoseEveryLife() {
    while (State().lives > 0) {
      AwaitWave();
      Wait(0.3);
      TapBird("WRONG");
    }
  }

  void ReachTheOffer() {
    Begin();
    // The right tap gives the round a score and one coin. A round lost at score 0 goes straight to
    // the result, without an offer.
    TapBird("CORRECT");
    LoseEveryLife();
    AwaitPanel("continue");
  }
};

TEST_F(DialogsTest, ThePauseStopsTheClockFlipsTheSwitchesAndLeaves) {
  Begin();
  Tap("btnPause");
  Tap("btnSFX");
  EXPECT_FALSE(Jorvu::SoundUtil::useSFX());
  Look("pause");
  Wait(3);
  player().Tap(engine::Vec2(270, 900));
  AwaitWave();
  // The 3 s spent in the pause would show up here if the clock had kept running.
  EXPECT_LT(State().elapsed, 0.2);
  player().Back();
  Tap("btnExit");
  AwaitScene("Title");
}

TEST_F(DialogsTest, CoinsBuyOneContinueOfTheSameWave) {
  data().IncrCoin(2500);
  ReachTheOffer();
  const playtest::GameState before = State();
  Wait(3);
  Look("continue");
  // The price, and the 2,500 coins given above plus the one earned by the right tap.
  EXPECT_TRUE(ShowsLabel("1,000") && ShowsLabel("2,501"));
  Tap("btnBuy");
  AwaitWave();
  EXPECT_EQ(State().coins, before.coins - 1000);
  EXPECT_EQ(std::tuple(State().wave, State().score, State().lives),
            std::tuple(before.wave, before.score, 1));
  // The offer comes once a game: this second loss leads straight to the result.
  LoseEveryLife();
  AwaitPanel("result");
}

TEST_F(DialogsTest, TheCountdownWaitsForTheCoinMessageAndCanBeHurried) {
  ReachTheOffer();
  Tap("btnBuy");
  AwaitPanel("need_coin");
  Look("need-coin");
  // Far longer than the countdown, which would have run out by now if it went on under the
  // message.
  Wait(20);
  Tap("btnClose");
  AwaitPanel("continue");
  // Each tap hurries the countdown, so nine of them must bring the result within a second.
  for (int tap = 0; tap < 9; ++tap) player().Tap(engine::Vec2(270, 940));
  AwaitPanel("result", 1);
}

TEST_F(DialogsTest, OnlyAVideoWatchedToItsEndContinues) {
  ReachTheOffer();
  Wait(5);
  Tap("btnAd");
  // Closes the advert before its reward, so the offer returns and no life is given.
  Tap("btnClose");
  AwaitPanel("continue");
  Wait(0.1);
  EXPECT_TRUE(ShowsLabel("9")) << "the countdown starts over";
  Tap("btnAd");
  AwaitWave(15);
  EXPECT_EQ(State().lives, 1);
}

TEST_F(DialogsTest, ASlowVideoCanBeCancelled) {
  engine::AdNetwork::instance().conditions.loadSeconds = 600;
  ReachTheOffer();
  Tap("btnAd");
  Wait(1);
  Look("ad-loading");
  // The back key must not close the loading panel; only its cancel button does.
  player().Back();
  EXPECT_EQ(TopPanel(), "ad_video");
  Tap("btnCancel");
  AwaitPanel("continue");
  EXPECT_EQ(State().lives, 0);
}

TEST_F(DialogsTest, OfflineThereIsNoVideo) {
  engine::CurrentRun().reachable = false;
  ReachTheOffer();
  Tap("btnAd");
  EXPECT_EQ(TopPanel(), "continue");
}

TEST_F(DialogsTest, ANewBirdPaysItsBonusOnceHoweverItIsLeft) {
  Begin();
  // Each bird leaves the panel in its own way: 1004 by claiming twice, 2003 by claiming twice and
  // then pressing back, 3003 by back alone. Each must pay its bonus exactly once.
  for (const int id : {1004, 2003, 3003}) {
    const long long coins = State().coins;
    data().lastUnlockedBird = UnitData(id);
    navigator().PushPanel("levelup");
    AwaitPanel("levelup");
    Wait(0.9);
    Look("levelup-" + std::to_string(id));
    if (id != 3003) {
      Tap("btnClaim");
      Tap("btnClaim");
    }
    if (id != 1004) player().Back();
    AwaitWave();
    EXPECT_EQ(State().coins, coins + Constants::UNLOCK_REWARDS.at(id));
    EXPECT_EQ(data().GetSelectedCharacter(), id);
  }
}

TEST_F(DialogsTest, ATreasureIsPaidWhetherClaimedOrLeftUnopened) {
  Begin();
  navigator().PushPanel<PanelTreasure>("treasure").Init({TreasureData::Crate, 250});
  AwaitPanel("treasure");
  Look("treasure-closed");
  Tap("btnOpen");
  Wait(0.6);
  Tap("btnClaim");
  Wait(0.4);
  Look("treasure-claimed");
  AwaitWave();
  EXPECT_EQ(State().coins, 250);

  navigator().PushPanel<PanelTreasure>("treasure").Init({TreasureData::EraserItem, 2});
  // Leaves the treasure unopened. Its two erasers are still added to the one that a new player
  // owns, which makes 3.
  player().Back();
  AwaitWave();
  EXPECT_EQ(State().items, (std::vector{1, 1, 3}));
}

TEST_F(DialogsTest, AnUnclaimedRewardOutlivesItsSceneAndTheApplication) {
  Begin();
  navigator().PushPanel<PanelTreasure>("treasure").Init({TreasureData::Coins, 200});
  AwaitPanel("treasure");
  // Loads the scene anew while the panel is still open, so the reward has to be paid without a
  // claim.
  engine::Scenes::Load("Game_Single");
  AwaitWave();
  Wait(1);
  EXPECT_EQ(State().coins, 200);

  navigator().PushPanel<PanelTreasure>("treasure").Init({TreasureData::Coins, 50});
  AwaitPanel("treasure");
  Relaunch("Title");
  // The 200 from before and the 50 left unclaimed at the relaunch.
  EXPECT_EQ(State().coins, 250);
}

TEST_F(DialogsTest, TheResultListsTheFindsAndPlaysAgain) {
  Begin();
  // Fourteen finds with counts from 1 to 12, such as 6 for 1001 (1001 % 12 is 5). Only 1004 is
  // also added as a character, and a single NEW badge is expected below.
  for (int id = 1001; id <= 1014; ++id) data().IncrFoundBird(id, id % 12 + 1);
  data().AddCharacter(1004);
  data().IncrScore(12345);
  data().IncrEarnedCoin(321);
  LoseEveryLife();
  AwaitPanel("continue");
  player().Back();
  AwaitPanel("result");
  Wait(0.6);
  // The book's badge sits on its button's corner, clear of the label and of the button above, even
  // at the top of its pulse.
  Look("result-best", [] {
    const auto& panel = *engine::Scenes::FindFirst<PanelResult>();
    const engine::Rect badge = WindowRect(*panel.sprNewUnits);
    // The badge is measured at whatever scale its pulse has just now. Dividing 1.12 by that scale
    // gives the factor to the peak: at scale 1.0 a width of 100 grows to 112, and at 1.12 it stays
    // as it is.
    const float peak = 1.12f / panel.sprNewUnits->object().localScale().x;
    const engine::Rect widest = engine::Rect::Between(badge.center() - badge.size() * peak / 2.0f,
                                                      badge.center() + badge.size() * peak / 2.0f);
    const engine::Rect label =
        InkedRect(*panel.btnBook->object().GetAllInChildren<engine::Label>().front());
    const engine::Rect covered = widest.Intersection(label);
    // Rectangles overlap only if the shared part has both width and height; up to one unit in
    // either is let through.
    EXPECT_FALSE(covered.width > 1 && covered.height > 1)
        << "the NEW badge covers the book's label";
    const engine::Rect above =
        widest.Intersection(WindowRect(*panel.btnPlay->tweenTarget->Get<engine::Widget>()));
    EXPECT_FALSE(above.width > 1 && above.height > 1) << "the NEW badge covers the play button";
    const engine::Rect button = WindowRect(*panel.btnBook->tweenTarget->Get<engine::Widget>());
    EXPECT_TRUE(widest.Contains({button.max().x, button.y}))
        << "the NEW badge is not on the button's corner";
  });
  EXPECT_TRUE(ShowsLabel("NEW BEST!") && ShowsLabel("321"));
  int newBirds = 0;
  for (ResultItemCol* column : engine::Scenes::FindAll<ResultItemCol>()) {
    // Columns of birds that are not new keep their badge hidden, and a hidden badge covers
    // nothing.
    if (!column->sprNew->object().activeInHierarchy()) continue;
    ++newBirds;
    const engine::Rect badge = WindowRect(*column->sprNew);
    for (BirdSprite* bird : column->widUnitRoot->GetAllInChildren<BirdSprite>()) {
      const engine::Rect shared = badge.Intersection(WindowRect(*bird->sprUnit));
      EXPECT_FALSE(shared.width > 0 && shared.height > 0) << "the NEW badge hides the bird";
    }
  }
  EXPECT_EQ(newBirds, 1);
  EXPECT_EQ(State().best, 12345);

  Tap("btnPlay");
  // The result has to be gone before the next wave is awaited.
  ASSERT_TRUE(WaitUntil([] { return TopPanel() == "STATIC"; }));
  AwaitWave();
  EXPECT_EQ(State().score, 0);
  LoseEveryLife();
  AwaitPanel("result");
  Look("result-empty");
  EXPECT_FALSE(ShowsLabel("NEW BEST!"));
  EXPECT_TRUE(ShowsLabel("BEST 12,345")) << "the best is grouped like the score";
  player().Back();
  AwaitScene("Title");
}

TEST_F(DialogsTest, TheSecondRecordAsksForARatingAndOnlyAMiddlingOneAsksAgain) {
  // Counts as the first record, so the one made below is the second and brings up the review
  // before the result.
  data().IncrReviewWaitCount();
  ReachTheOffer();
  player().Back();
  AwaitPanel("review");
  std::vector<std::string> links;
  engine::Device::onLinkOpened().Add({this, [&](const std::string& url) { links.push_back(url); }});
  Tap("btnStar3");
  Wait(0.4);
  Look("review");
  AwaitPanel("result");
  // Three stars leave the question open, so it can be asked again. Two stars settle it without a
  // link, and four open exactly one.
  EXPECT_FALSE(data().IsConfirmedReview());
  EXPECT_TRUE(links.empty());

  navigator().PushPanel("review");
  Tap("btnStar2");
  AwaitPanel("result");
  EXPECT_TRUE(data().IsConfirmedReview());
  EXPECT_TRUE(links.empty());

  navigator().PushPanel("review");
  Tap("btnStar4");
  AwaitPanel("result");
  EXPECT_TRUE(data().IsConfirmedReview());
  EXPECT_EQ(links.size(), 1u);
}

TEST_F(DialogsTest, TheCloudPanelsShowBothCopiesAndHandOverTheChosenOne) {
  Begin();
  // Taken before the 77 coins are added, so the two copies differ in their coins and the number
  // tells which one was handed over.
  const Jorvu::DataSnapshot local = data().SerializeData();
  data().IncrCoin(77);
  const Jorvu::DataSnapshot saved = data().SerializeData();
  const auto ask = [&](const std::string& type, const std::string& button) {
    // The result tells three outcomes apart: -2 if the callback never ran, -1 if it brought no
    // copy, and otherwise the coins of the chosen copy.
    int coins = -2;  // Unless the panel calls back.
    auto& panel = navigator().PushPanel<VPanelConfirmCloudData>(type);
    panel.Init(local, saved);
    panel.onClose.Add({this, [&](bool answer, const std::optional<Jorvu::DataSnapshot>& chosen) {
                         EXPECT_EQ(answer, button == "btnYes");
                         coins = chosen ? chosen->GetInt("_COIN") : -1;
                       }});
    AwaitPanel(type);
    EXPECT_TRUE(
        ShowsLabel("COIN=0\nITEM1=1 , ITEM2=1 , ITEM3=1\nCHARACTERS=3\nSTICKERS=0\nSCORE=0\n"));
    Look(type);
    Tap(button);
    AwaitWave();
    return coins;
  };
  // Yes to loading hands over the saved copy with 77 coins, yes to saving the local one with 0,
  // and no hands over neither.
  EXPECT_EQ(ask("confirm_data_load", "btnYes"), 77);
  EXPECT_EQ(ask("confirm_data_save", "btnYes"), 0);
  EXPECT_EQ(ask("confirm_data_load", "btnNo"), -1);
}

}  // namespace
