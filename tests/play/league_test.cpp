/*
 * Plays league matches of up to fifteen waves against computer-run seats and checks prices,
 * scoring, lives, and how a match ends and is recorded. LeagueTest's helpers start a match
 * directly or through the entry panel; a test then overwrites the opponents' plans for a wave,
 * taps birds or lets the clock run, and reads the outcome from State(), the panels and the
 * analytics lines. Plans have to be overwritten wave by wave, since the match draws new ones.
 * LeagueBalance leaves them as drawn and measures how often a simulated player wins at three rule
 * levels.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "engine/base/random.h"
#include "engine/scene/scenes.h"
#include "game_data/game.h"
#include "game_data/game_data.h"
#include "game_data/tables/game_settings.h"
#include "play_field/birds/bird_item.h"
#include "play_field/match/ai_settings.h"
#include "screens/league/panel_game_multi.h"
#include "screens/league/panel_multi_enter.h"
#include "screens/league/panel_result_multi.h"
#include "storage/prefs/encrypted_player_prefs.h"
#include "support/analytics_lines.h"
#include "support/play_test.h"

namespace {

using engine::Scenes::FindFirst;

// An act time that no wave reaches: waves scripted with 20 end by time-out, within the 15 seconds
// that AwaitWaveEnd allows.
constexpr float kNever = 20;

class LeagueTest : public PlayTest {
 protected:
  // Looked up at each call, because loading the scene again replaces the panel. FindFirst gives
  // null when there is none, so Game_Multi must be loaded.
  static PanelGameMulti& Match() { return *FindFirst<PanelGameMulti>(); }
  static VUser& Opponent(int index) { return *Match().opponents().at(index); }
  static bool HasResult() { return FindFirst<PanelResultMulti>() != nullptr; }

  void Enter(int league = 1) {
    Game::SetMode(GameMode::MultiF1X, league);
    Game::MakeProfile();
    Launch("Game_Multi");
  }

  PanelMultiEnter& OpenEntry(int coins) {
    GameData::instance().IncrCoin(coins);
    GameData::instance().SetAgreementShow();
    Launch();
    AwaitScene("Title");
    Tap("btnPlayMulti");
    AwaitPanel("multi_enter");
    return *FindFirst<PanelMultiEnter>();
  }

  // Waits for the next wave, and takes the opponents' decisions out of chance's hands.
  void AwaitScriptedWave(float time = kNever, bool miss = false) {
    // The condition itself does the scripting. It runs at each check, so the very check that sees
    // the wave running has just replaced the plans drawn for it, before an opponent can act on
    // them.
    const auto script = [&] {
      for (VUser* seat : Match().opponents()) {
        seat->SetActTime(time);
        seat->SetActFail(miss);
      }
      return Match().isRunning();
    };
    // ASSERT_TRUE returns from this helper alone; after a time-out the failure is recorded and the
    // calling test goes on.
    ASSERT_TRUE(WaitUntil(script));
  }

  void AwaitWaveEnd() {
    ASSERT_TRUE(WaitUntil([] { return !Match().isStarted(); }, 15));
  }

  // One match was recorded, with that end and that change of the league score.
  void ExpectOneEnd(const std::string& end, int leagueScore) {
    std::vector<std::string> lines = TakeAnalyticsLines();
    std::erase_if(lines, [](const std::string& line) { return !line.starts_with("MULTI_END"); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(end), std::string::npos) << lines[0];
    EXPECT_EQ(State().matches, 1);
    EXPECT_EQ(State().leagueScore, leagueScore);
  }
};

TEST_F(LeagueTest, ATicketCostsItsPriceOnceAndOnlyWhenAffordable) {
  GameData::instance().AddSticker(4);
  GameData::instance().SetSelectedSticker(4);
  const PanelMultiEnter& entry = OpenEntry(600);
  Look("league-entry");
  EXPECT_EQ(entry.llbLeagues[1]->color, entry.ticketPriceColorEnabled);
  EXPECT_EQ(entry.llbLeagues[2]->color, entry.ticketPriceColorDisabled);
  Tap("btnLeague3");
  AwaitPanel("need_coin");
  player().Back();
  Tap("btnInfo");
  AwaitPanel("shop");
  player().Back();

  Tap("btnLeague1");
  // A second tap before the scene changes must not pay again: 600 - 250 leaves 350, while paying
  // twice would leave 100.
  player().Tap("btnLeague1");
  AwaitScene("Game_Multi");
  EXPECT_EQ(State().coins, 350);
  EXPECT_EQ(Game::mode(), GameMode::MultiF1X);
  EXPECT_EQ(Game::level(), 1);
}

TEST_F(LeagueTest, AWatchedVideoEntersTheLeagueThatItsButtonStandsUnder) {
  const PanelMultiEnter& entry = OpenEntry(0);
  int league = 1;
  // The free button's league is found by position, so the test holds wherever the layout puts it.
  // If no column matches, at() throws instead of reading past the last button.
  while (entry.btnLeagues.at(league - 1)->object().localPosition().x !=
         entry.btnFree->object().localPosition().x) {
    ++league;
  }
  Tap("btnFree");
  Wait(3);
  player().Back();
  AwaitPanel("multi_enter");

  Tap("btnFree");
  AwaitScene("Game_Multi", 15);
  EXPECT_EQ(Game::level(), league);
}

TEST_F(LeagueTest, AMatchWonOverFifteenWavesPaysAndIsRemembered) {
  GameData::instance().AddSticker(4);
  GameData::instance().SetSelectedSticker(4);
  Enter(2);
  for (int wave = 1; wave <= 15; ++wave) {
    AwaitScriptedWave();
    ASSERT_EQ(State().wave, wave);
    // Every name, the player's enlarged one too, keeps clear of its hearts.
    if (wave == 15)
      Look("league-field", [] {
        for (const auto& card : Match().profiles) {
          const float nameEnd = InkedRect(*card->lblName).max().x;
          EXPECT_GE(WindowRect(*card->sprLifes.front()).x - nameEnd, 2) << card->lblName->text();
        }
      });
    // Waves 4, 8 and 12 go to opponents 0, 1 and 2 (8 / 4 - 1 = 1), the other twelve to the
    // player.
    if (wave % 4 == 0) {
      VUser& rival = Opponent(wave / 4 - 1);
      rival.SetActTime(0.5f);
      AwaitWaveEnd();
      EXPECT_EQ(rival.score().Get(), Match().model().CalcScore(Match().view(), 0.51f));
      EXPECT_TRUE(
          Match().rounds[wave - 1]->widUsers[rival.profile().userIndex - 1]->object().activeSelf());
    } else {
      TapBird("CORRECT");
    }
  }
  AwaitPanel("result_multi");
  EXPECT_EQ(State().coins, 1200);
  Wait(3);
  Look("league-result");
  EXPECT_TRUE(ShowsLabel("You win!"));
  EXPECT_TRUE(ShowsLabel("1,200"));
  EXPECT_EQ(State().best, 0);
  ExpectOneEnd("gameEnd", 600);

  for (const auto& [button, panel] : {std::pair{"btnShop", "shop"}, {"btnBook", "book"}}) {
    Tap(button);
    AwaitPanel(panel);
    player().Back();
    AwaitPanel("result_multi");
  }
  Tap("btnClose");
  AwaitScene("Title");
  Relaunch();
  EXPECT_EQ(State().leagueScore, 600);
  EXPECT_EQ(State().matches, 1);
  EXPECT_EQ(State().coins, 1200);
}

TEST_F(LeagueTest, AFindIsWorthLessTheLaterItComesAndPaysNoCoins) {
  Enter();
  AwaitScriptedWave();
  const IModeModel& model = Match().model();
  const UnitData target = model.qUnit();
  // The expected score is built from the birds on the field: the target's score times its level
  // counts ten times, a unit with the target's gid five times and any other once. A target of
  // score 2 and level 1 puts in 2 * 1 * 10 = 20.
  int weight = Constants::BIRD_SCORES.at(target.id) * target.lev * 10;
  for (const UnitData& bird : model.aUnits()) {
    weight += Constants::BIRD_SCORES.at(bird.id) * bird.lev * (bird.gid == target.gid ? 5 : 1);
  }
  Wait(5);
  TapBird("CORRECT");
  // A find after five seconds keeps 0.7 of its value. A weight of 400 gives 400 * 0.025 * 0.7 -
  // 0.5 = 6.5, and the tolerance then accepts a whole score of 6 or 7.
  EXPECT_NEAR(State().score, weight * 0.025 * 0.7 - 0.5, 0.7);
  EXPECT_EQ(State().coins, 0);
}

TEST_F(LeagueTest, OpponentsWhoLetTheClockRunOutDropOut) {
  Enter();
  AwaitScriptedWave();
  TapBird("CORRECT");
  for (int wave = 2; wave <= 4; ++wave) {
    AwaitScriptedWave();
    // The player's hearts are refilled in each of these waves and so read 2 after each time-out,
    // while the opponent's lives run down: 4 - wave gives 2, 1 and 0.
    GameData::instance().ResetLife(3);
    AwaitWaveEnd();
    EXPECT_EQ(State().lives, 2);
    EXPECT_EQ(Opponent(0).life(), 4 - wave);
  }
  AwaitPanel("result_multi");
  ExpectOneEnd("allDead", 600);
  // The player's seat lost its three lives too, whatever refilled the hearts.
  EXPECT_EQ(State().coins, 0);
  Look("league-result-all-out");
}

TEST_F(LeagueTest, OnlyAWavesFirstMissCountsAndTheThirdEndsTheMatch) {
  Enter();
  for (int wave = 1; wave <= 2; ++wave) {
    AwaitScriptedWave();
    TapBird("WRONG");
    Wait(0.5);
    const size_t birds = State().birds.size();
    TapBird("WRONG");
    EXPECT_EQ(State().lives, 3 - wave);
    EXPECT_EQ(State().birds.size(), birds);
    TapBird("CORRECT");
  }
  AwaitScriptedWave();
  TapBird("WRONG");
  AwaitPanel("result_multi");
  Look("league-result-out");
  EXPECT_TRUE(ShowsLabel("Better luck next time!"));
  EXPECT_EQ(State().coins, 0);
  ExpectOneEnd("userDead", 600);  // Ranked first, as before the last miss.
}

TEST_F(LeagueTest, AnOpponentsMissTakesALookAlikeAndALife) {
  Enter();
  for (int wave = 1; wave <= 4; ++wave) {
    AwaitScriptedWave();
    TapBird("CORRECT");
  }
  AwaitScriptedWave();
  const BirdItem& lookAlike = *Match().view().activeUnits().front();
  ASSERT_EQ(lookAlike.data().gid, Match().model().qUnit().gid);
  Opponent(1).SetActFail(true);
  Opponent(1).SetActTime(0.1f);
  Wait(0.6);
  EXPECT_FALSE(lookAlike.isActive());
  EXPECT_EQ(Opponent(1).life(), 2);
  EXPECT_TRUE(State().running);
  // Time 0 has already passed, so this opponent acts at once. Its find lifts it above opponent 0,
  // who has done nothing, and opponent 1, short of a life, comes last.
  Opponent(2).SetActTime(0);
  Wait(0.8);
  Look("league-opponent-finds");
  EXPECT_GT(Opponent(2).view().localPosition().y, Opponent(0).view().localPosition().y);
  EXPECT_GT(Opponent(0).view().localPosition().y, Opponent(1).view().localPosition().y);
}

TEST_F(LeagueTest, OfTwoOpponentsInOneFrameOnlyTheFirstTakesTheBird) {
  Enter();
  AwaitScriptedWave();
  VUser& first = Opponent(0);
  VUser& second = Opponent(1);
  const auto birds = std::ssize(Match().view().activeUnits());
  first.SetActTime(0);
  second.SetActTime(0);
  Step();
  EXPECT_TRUE(first.founded());
  EXPECT_GT(first.score().Get(), 0);
  EXPECT_TRUE(Match().rounds[0]->widUsers[first.profile().userIndex - 1]->object().activeSelf());
  // The second finds no target left, and may tap a wrong bird instead, at the cost of a life.
  EXPECT_TRUE(second.isDone());
  EXPECT_FALSE(second.founded());
  EXPECT_EQ(second.score().Get(), 0);
  const int strayTaps = 3 - second.life();
  EXPECT_LE(strayTaps, 1);
  // The find removes one bird and a stray tap one more: with 3 lives left to the second seat one
  // bird is gone, with 2 lives two.
  EXPECT_EQ(birds - std::ssize(Match().view().activeUnits()), 1 + strayTaps);
}

TEST_F(LeagueTest, OnlyAMissPlannedAfterAFindIsBroughtForward) {
  // Every opponent taps at 4 or 6 seconds on a wrong bird, or at 5 on the right one.
  AISetting skill;
  skill.clickTimeMax = 10;
  skill.clickTimeVariationSize = skill.clickTimeVariationScale = skill.levelFactor = 0;
  // The three times are equally likely, and the time settles the outcome: a chance of 0 at 4 and 6
  // rules a find out, and 2 at 5 makes it certain.
  skill.clickProbs = {{4, 1}, {5, 1}, {6, 1}};
  skill.correctProbDefault = 0;
  skill.correctProbs = {{4, 0}, {5, 2}, {6, 0}};
  AISettings::instance().settings.assign(25, skill);
  Enter();
  int brought = 0, allMissed = 0;
  for (int wave = 1; wave <= 15; ++wave) {
    // AwaitScriptedWave would overwrite the very plans under test, so this waits without
    // scripting.
    ASSERT_TRUE(WaitUntil([] { return Match().isRunning(); }));
    const std::vector<VUser*>& opponents = Match().opponents();
    const bool anyFinds = std::any_of(opponents.begin(), opponents.end(),
                                      [](const VUser* seat) { return !seat->actFail(); });
    allMissed += !anyFinds;
    for (const VUser* seat : opponents) {
      SCOPED_TRACE(testing::Message() << "wave " << wave << ", seat " << seat->profile().userIndex);
      if (!seat->actFail()) {
        EXPECT_FLOAT_EQ(seat->actTime(), 5);
      } else if (seat->actTime() != 4 && seat->actTime() != 6) {
        // A miss at neither 4 nor 6 has been moved. If one seat finds at 5 and another drew a miss
        // at 6, that miss may come forward to between 0.1 and 5; a miss at 4 is early enough to
        // stay.
        ++brought;
        EXPECT_TRUE(anyFinds);
        EXPECT_GE(seat->actTime(), 0.1f);
        EXPECT_LE(seat->actTime(), 5);
      }
    }
    TapBird("CORRECT");
  }
  EXPECT_GT(brought, 0);
  EXPECT_GT(allMissed, 0);
}

TEST_F(LeagueTest, AFindInTheWavesLastFrameIsNotATimeOutAsWell) {
  Enter();
  AwaitScriptedWave();
  Opponent(0).SetActTime(0);
  // With a millisecond left, one frame both passes the end of the wave and lets opponent 0 act. A
  // time-out counted as well would cost the player a life.
  Match().ResetTimer(Match().model().duration() - 0.001f, 0);
  Step();
  AwaitScriptedWave();
  EXPECT_EQ(State().wave, 2);
  EXPECT_EQ(State().lives, 3);
}

TEST_F(LeagueTest, APauseAfterLeavingRecordsNothingMore) {
  Enter();
  AwaitScriptedWave();
  TapBird("CORRECT");
  AwaitScriptedWave();
  Tap("btnPause");
  player().Back();
  Step(2);
  player().Back();
  Wait(5);
  EXPECT_EQ(State().panels, (std::vector<std::string>{"STATIC", "result_multi"}));
  ExpectOneEnd("disconnect", 600);
}

TEST_F(LeagueTest, ComingBackFromAPauseEndsTheMatchAndItsPendingWave) {
  GameSettings::instance().delayGameOverMulti = 3;
  Enter();
  AwaitScriptedWave();
  TapBird("CORRECT");
  player().Suspend();
  player().Resume();
  Tap("btnResume");
  AwaitPanel("result_multi");
  // The find would have led to wave 2, but once the match has ended that wave must not start.
  EXPECT_EQ(State().wave, 1);
  ExpectOneEnd("disconnect", 600);
}

TEST_F(LeagueTest, LeavingForTheTitleIsADisconnectToo) {
  Enter();
  AwaitScriptedWave();
  TapBird("CORRECT");
  player().Back();
  Tap("btnExit");
  AwaitScene("Title");
  ExpectOneEnd("disconnect", 600);
}

TEST_F(LeagueTest, TheWaitAndTheBannerLeadIntoTheFirstWave) {
  Enter();
  ASSERT_TRUE(WaitUntil([] { return ShowsLabel("1/15"); }));
  Wait(0.3);
  Look("league-banner");
  AwaitScriptedWave();
  Jorvu::UINavigationController::instance()->PushPanel("matching");
  AwaitPanel("matching");
  Look("league-matching");
  Wait(1.5);
  EXPECT_EQ(TopPanel(), "STATIC");
}

TEST_F(LeagueTest, TheImitatingOpponentKeepsThePlayersLatestTimes) {
  Enter();
  AwaitScriptedWave();
  UserAI_QZ recorder(Match(), 2);
  // Four times of 9 are followed by ten of 6. Ten are kept, so the 9s must have dropped out of the
  // stored array.
  for (int i = 0; i < 14; ++i) recorder.AddUserClickTime(i < 4 ? 9.0f : 6.0f);
  recorder.Flush();
  EXPECT_EQ(Jorvu::EncryptedPlayerPrefs::GetFloatArray("_G1_TIMES"), std::vector(10, 6.0f));
  UserAI_QZ imitator(Match(), 2);
  imitator.CalcAction();
  EXPECT_FLOAT_EQ(imitator.actTime(), 6);
}

// Plays whole matches as an ordinary player, who finds the bird in 1.5 to 2.5 seconds and in one
// wave of ten taps a wrong one first. PLUMAGE_MATCHES sets how many, for figures that are worth
// quoting.
class LeagueBalance : public LeagueTest {
 protected:
  bool PlayAndWin() {
    engine::Scenes::Load("Game_Multi");
    // These frames let the load take effect, so that the loop does not meet the result panel of
    // the match before.
    Step(2);
    const int coins = GameData::instance().GetCoin();
    // True if the wave is still on after that time. Otherwise someone else or the clock has ended
    // it, and the player waits for the next.
    const auto playsOn = [&](double seconds) {
      return !WaitUntil([] { return !Match().isStarted(); }, seconds);
    };
    while (WaitUntil([] { return Match().isRunning() || HasResult(); }) && !HasResult()) {
      if (!playsOn(1.5 + hand.Value())) continue;
      if (hand.Value() < 0.1f) {
        TapBird("WRONG");
        if (!playsOn(1)) continue;
      }
      TapBird("CORRECT");
    }
    return GameData::instance().GetCoin() - coins == Constants::MULTI_LEAGUE[1].reward[0];
  }

  double WinRate(int ruleLevel, int matches) {
    int wins = 0;
    for (int i = 0; i < matches; ++i) {
      GameData& data = GameData::instance();
      // One point above the row's threshold puts the player in that rule level. It is set again
      // before each match, because the last one changed the score and the play count, and InitData
      // follows so that the stored values are taken up.
      Jorvu::SafeData::Set(GameData::PF_KEY_MULTI_SCORE,
                           Constants::MULTI_MATCHING[ruleLevel - 1].score + 1, kStoreMode);
      Jorvu::SafeData::Set(GameData::PF_KEY_MULTI_PLAY_COUNT, 0, kStoreMode);
      data.InitData();
      EXPECT_EQ(Constants::GetMatchRule().level, ruleLevel);
      wins += PlayAndWin();
    }
    std::cout << "rule level " << ruleLevel << ": " << wins << " of " << matches << " won\n";
    return static_cast<double>(wins) / matches;
  }

  static constexpr auto kStoreMode = Jorvu::SafeData::SyncMode::Normal;
  engine::Rng hand{11};
};

TEST_F(LeagueBalance, AnOrdinaryPlayerWinsLessAsTheRulesRise) {
  Enter(2);
  const char* asked = std::getenv("PLUMAGE_MATCHES");
  const int matches = asked ? std::atoi(asked) : 8;
  const double low = WinRate(1, matches), middle = WinRate(4, matches), high = WinRate(8, matches);
  // Over two and a half standard errors, so that a new seed does not fail the test.
  const double luck = 1.3 / std::sqrt(matches);
  // With 8 matches luck is about 0.46, so low must exceed 0.19 and high stay below 0.31. With 400
  // it is 0.065, and low must lie between 0.585 and 0.715.
  EXPECT_GT(low, high);
  EXPECT_NEAR(low, 0.65, luck);
  EXPECT_NEAR(middle, 0.33, luck);
  EXPECT_LT(high, 0.08 + luck / 2);
}

}  // namespace
