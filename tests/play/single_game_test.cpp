/*
 * Plays the single-player game through its visible state and buttons, and compares scores, lives,
 * coins and timing with rules worked out independently here. A typical test starts a wave with
 * Begin, copies State() before a tap, taps a bird, and compares a fresh State() with the copy. The
 * fixture's helpers carry play from wave to wave, closing the panels that open in between, or let
 * the clock run down to the result. Some tests reach past the screen into cells, models and the
 * shared GameData and GameSettings instances to set up cases that ordinary play rarely gives. The
 * parameterised fixture repeats the mode tests with a small and a full collection.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/base/time.h"
#include "engine/scene/scenes.h"
#include "game_data/game.h"
#include "game_data/game_data.h"
#include "game_data/tables/game_settings.h"
#include "play_field/birds/bird_item.h"
#include "play_field/birds/pooled_sprites.h"
#include "play_field/modes/mode_single_f3.h"
#include "play_field/modes/mode_single_fm.h"
#include "play_field/round/v_panel_game.h"
#include "playtest/screen_view.h"
#include "storage/messaging/event_bus.h"
#include "support/play_test.h"

namespace {

using playtest::GameState;

int CountOf(const GameState& state, const std::string& type) {
  return static_cast<int>(std::count_if(state.birds.begin(), state.birds.end(),
                                        [&](const auto& bird) { return bird.type == type; }));
}

// The rule, worked out from what a player can see.
int ExpectedScore(const GameState& state, int targetId) {
  // With made-up values, a target of score 2 and level 3 weighs 60. A wrong bird of the same score
  // and level adds 30 if it shares the target's gid and 6 if not, which makes 96. A tenth of that
  // is 9.6, and halfway through the wave 4.8 is left, floored to 4.
  const UnitData target(targetId);
  int weight = Constants::BIRD_SCORES.at(target.id) * target.lev * 10;
  for (const GameState::Bird& bird : state.birds) {
    if (bird.type != "WRONG") continue;
    const UnitData other(bird.id);
    weight += Constants::BIRD_SCORES.at(other.id) * other.lev * (other.gid == target.gid ? 5 : 1);
  }
  // The state must be one taken before the tap, because both the birds on the field and the
  // elapsed time enter the result. The time factor falls evenly from 1 at the start of the wave to
  // 0 at its full duration.
  const float duration = GameSettings::instance().GetWaveSetting(state.wave).duration;
  return static_cast<int>(
      std::floor(static_cast<float>(weight) * 0.1f * (1 - state.elapsed / duration)));
}

class SingleGameTest : public PlayTest {
 protected:
  // Call it before Begin, so that the first wave is already drawn from the full collection.
  static void OwnEveryBird() {
    for (const auto& entry : Constants::BIRD_SCORES) GameData::instance().AddCharacter(entry.first);
  }

  void Begin(GameMode mode = GameMode::Default, const std::string& scene = "Game_Single") {
    // Without this flag the scene opens the tutorial panel on a first game and the wave would not
    // start. The flag and the mode have to be in place before the launch.
    GameData::instance().SetTutorialClearFlag();
    Game::SetMode(mode, 1);
    Launch(scene);
    AwaitWave();
  }

  // Claims whatever opens between two waves.
  void AwaitNextWave() {
    // The condition is polled, so it may close several panels in turn before the clock runs. A
    // failed assertion here leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(WaitUntil(
        [&] {
          if (TopPanel() == "levelup" || TopPanel() == "treasure") player().Back();
          return State().running;
        },
        20));
  }

  void ClearWave() {
    // Read before the taps, since the last find moves the game on to the next wave. The loop
    // covers the modes with several targets. The counting mode can't use this helper, because its
    // birds take no taps.
    const int wave = State().wave;
    while (CountOf(State(), "CORRECT") > 0) TapBird("CORRECT");
    AwaitNextWave();
    EXPECT_EQ(State().wave, wave + 1);
  }

  // Lets the clock take every life, and turns the continue offer down.
  void RunOutOfTime() {
    // Either panel may come first, as the continue offer is left out when there is no score.
    ASSERT_TRUE(WaitUntil([] { return TopPanel() == "continue" || TopPanel() == "result"; }, 90));
    if (TopPanel() == "continue") player().Back();
    AwaitPanel("result");
  }

  // Returns the first active cell of the type and throws if there is none, so callers can use the
  // reference without a check. It needs an open game panel.
  static BirdItem& CellOf(BirdType type) {
    for (BirdItem* cell : engine::Scenes::FindFirst<VPanelGame>()->view().activeUnits()) {
      if (cell->type() == type) return *cell;
    }
    throw std::runtime_error("No such cell.");
  }

  // A coin bird doesn't appear in every wave, so waves are cleared until one is on the field. That
  // wave is left running and unsolved.
  void PlayToCoinBird() {
    while (CountOf(State(), "COIN") == 0) ClearWave();
  }

  // Finds the first target and pauses while the next wave is being laid out.
  void PauseWhileWaveTwoIsDrawn() {
    Begin();
    TapBird("CORRECT");
    // The wave number goes up before the new clock runs, so this moment lies inside the wait
    // between waves. The back key then opens the pause panel there.
    ASSERT_TRUE(WaitUntil([] { return State().wave == 2; }));
    player().Back();
    AwaitPanel("pause");
  }
};

// The points rise above the found bird and its coins fly out low beside it, or the two would read
// as one amount.
TEST_F(SingleGameTest, AFindsCoinsFlyBelowItsScore) {
  Begin();
  TapBird("CORRECT");
  // The label and the coin have different local spaces, so both rectangles are taken to window
  // points before they are compared. Window y grows downward, so a coin below the score has the
  // larger y.
  const auto windowRect = [](const engine::SceneObject& object, engine::Rect local) {
    return engine::Rect::Between(playtest::WindowPointOf(object, local.min()),
                                 playtest::WindowPointOf(object, local.max()));
  };
  int framesWithBoth = 0;
  for (int frame = 0; frame < 80; ++frame) {
    Step();
    for (ScorePopup* popup : engine::Scenes::FindAll<ScorePopup>()) {
      const engine::Rect score =
          windowRect(popup->lblScore->object(), popup->lblScore->printedRect());
      for (CoinSprite* coin : engine::Scenes::FindAll<CoinSprite>()) {
        // A coin that is almost fully faded can't be confused with the score, so its place doesn't
        // matter.
        if (coin->sprUnit->color.a < 0.1f) continue;
        ++framesWithBoth;
        const engine::Rect flying = windowRect(coin->object(), coin->sprUnit->localRect());
        EXPECT_GE(flying.y, score.max().y) << "frame " << frame;
      }
    }
  }
  // Keeps the test from passing with nothing compared. The count goes up once for each popup and
  // visible coin pair, so one popup with two coins adds two in a single frame.
  EXPECT_GT(framesWithBoth, 20);
}

TEST_F(SingleGameTest, AWholeGameScoresAndPaysByTheRulesAndIsKept) {
  Begin();
  Look("game-first-wave");
  int previousSpecies = 0;
  for (int wave = 1; wave <= 14; ++wave) {
    // Answers a little later in each wave, from 0.1 seconds in the first to 1.4 in the last, so
    // that the time factor of the score is tested at different values.
    Wait(0.1 * wave);
    const GameState before = State();
    // The bird count in the settings includes the target, hence the one added to the wrong birds.
    EXPECT_EQ(CountOf(before, "WRONG") + 1, GameSettings::instance().GetWaveSetting(wave).birds);
    const UnitData found(TapBird("CORRECT").id);
    // The exchange stores the new gid and hands back the previous one, so two targets in a row
    // must differ. The first wave is compared with 0.
    EXPECT_NE(std::exchange(previousSpecies, found.gid), found.gid);
    EXPECT_EQ(State().score, before.score + ExpectedScore(before, found.id)) << "wave " << wave;
    EXPECT_EQ(State().coins, before.coins + found.lev);
    if (wave == 9) {
      Wait(0.4);
      Look("game-found");
    }
    AwaitNextWave();
  }
  EXPECT_GT(State().characters.size(), 3u);
  RunOutOfTime();
  const GameState end = State();
  // The values after this come from what was stored, as the state of the finished game was copied
  // before the relaunch.
  Relaunch("Game_Single");
  EXPECT_EQ(State().best, end.score);
  EXPECT_EQ(State().coins, end.coins);
  EXPECT_EQ(State().characters, end.characters);
}

TEST_F(SingleGameTest, TheNextClockRunsWithinThreeSecondsOfAFind) {
  Begin();
  TapBird("CORRECT");
  AwaitWave(2.9);
}

TEST_F(SingleGameTest, AMissOrATimeoutCostsALifeButNotTwiceInABlink) {
  Begin();
  Wait(1);
  TapBird("WRONG");
  EXPECT_EQ(State().lives, 2);
  EXPECT_LT(State().elapsed, 0.1);
  const int live = CountOf(State(), "WRONG");
  // No time is waited after the first miss, so this tap must neither cost a life nor take another
  // wrong bird off the field.
  TapBird("WRONG");
  EXPECT_EQ(State().lives, 2);
  EXPECT_EQ(CountOf(State(), "WRONG"), live);

  ASSERT_TRUE(WaitUntil([] { return ShowsLabel("HURRY!"); }, 30));
  Wait(0.12);
  Look("game-hurry");
  // This life goes by the clock alone. The wrong tap after it takes the last one and ends the
  // game.
  ASSERT_TRUE(WaitUntil([] { return State().lives == 1; }, 30));
  TapBird("WRONG");
  EXPECT_TRUE(State().blocker);
  AwaitPanel("result");  // No continue is offered without a score.
}

TEST_F(SingleGameTest, TheHurryUpWarnsOnceAndAgainAfterAMissRefillsTheClock) {
  Begin();
  VPanelGame& game = *engine::Scenes::FindFirst<VPanelGame>();
  int warnings = 0;
  Jorvu::EventBusExtension::BindUntilDestroy<GameEventType>(
      game.object(), {&game, [&](GameEventType event) {
                        if (event == GameEventType::E_TimeAlmost) ++warnings;
                      }});
  const float duration = game.model().duration();
  const auto waitForClock = [&](float fraction) {
    // The limit is one whole duration, enough to reach any fraction of a clock that has just been
    // refilled.
    ASSERT_TRUE(WaitUntil([&] { return State().elapsed >= fraction * duration; }, duration));
  };
  waitForClock(0.6f);
  EXPECT_EQ(warnings, 0);
  waitForClock(0.8f);
  EXPECT_EQ(warnings, 1);
  // The miss sets the clock back to the start, so the next wait runs from zero again. With a
  // duration of 10 seconds, the second warning has to come after 6 seconds and by about 7.
  TapBird("WRONG");
  waitForClock(0.6f);
  EXPECT_EQ(warnings, 1);
  waitForClock(0.7f);
  EXPECT_EQ(warnings, 2);
}

TEST_F(SingleGameTest, ItemsWorkCoolDownAndSellThemselvesWhenGone) {
  OwnEveryBird();
  Begin();
  for (int i = 0; i < 4; ++i) ClearWave();
  const std::vector<int> owned = State().items;
  Tap("btnDisabled");  // Hearts are full.
  Wait(0.3);
  Look("game-guide");
  EXPECT_EQ(State().items, owned);

  TapBird("WRONG");
  // The number counts only the buttons that can be used at that moment. The lost life enables the
  // heart item, and once the hearts are full again the same number reaches the next item, which
  // stops the clock.
  Tap("btnUse#0");
  EXPECT_EQ(State().lives, 3);

  // Lets the cool-down of the item just used run out, or the next tap would do nothing.
  Wait(2);
  Tap("btnUse#0");
  Wait(1.9);
  EXPECT_EQ(State().elapsed, 0);
  Look("game-frozen");
  Wait(0.3);
  EXPECT_GT(State().elapsed, 0);

  const int wrong = CountOf(State(), "WRONG");
  Tap("btnUse");
  // The division rounds down, so with 9 wrong birds 4 stay and 5 go.
  EXPECT_EQ(CountOf(State(), "WRONG"), wrong / 2);
  EXPECT_EQ(State().items, (std::vector{owned[0] - 1, owned[1] - 1, owned[2] - 1}));
  player().Tap("btnDisabled#2");
  EXPECT_EQ(TopPanel(), "STATIC") << "a tap during the cool-down does nothing";

  GameData::instance().ResetLife(3);
  // With the lives refilled above, fewer than three means that a timeout has taken one. More than
  // three seconds on the new clock also put the cool-down behind.
  ASSERT_TRUE(WaitUntil(
      [] { return ShowsButton("btnUse") && State().lives < 3 && State().elapsed > 3; }, 30));
  const auto buttons = State().buttons;
  // Picks the last usable button: with two of them shown, this taps number 1. An item that has run
  // out opens the shop instead of working.
  player().Tap("btnUse#" +
               std::to_string(std::count(buttons.begin(), buttons.end(), "btnUse") - 1));
  AwaitPanel("shop");
  player().Back();
  AwaitWave();
}

TEST_F(SingleGameTest, APauseDuringAWaitDoesNotEndTheWait) {
  ASSERT_NO_FATAL_FAILURE(PauseWhileWaveTwoIsDrawn());
  player().Back();
  ASSERT_TRUE(WaitUntil([] { return TopPanel() == "STATIC"; }));
  ASSERT_FALSE(State().running);
  EXPECT_TRUE(State().blocker);
  // A tap that reaches a cell all the same is dropped, and leaves it tappable.
  CellOf(BirdType::CORRECT).btnClick->onClick();
  AwaitWave();
  ClearWave();
}

TEST_F(SingleGameTest, BirdsThatPopUpUnderAPanelStandStillUntilItCloses) {
  ASSERT_NO_FATAL_FAILURE(PauseWhileWaveTwoIsDrawn());
  Wait(4);  // Long enough for the whole presentation.
  const auto pictures = [] {
    std::vector<const BirdSprite*> shown;
    for (BirdItem* cell : engine::Scenes::FindFirst<VPanelGame>()->view().activeUnits()) {
      shown.push_back(cell->widUnitRoot->GetInChildren<BirdSprite>());
      // Full scale shows that the cell has finished popping up, so a still picture isn't just one
      // that has yet to appear.
      EXPECT_EQ(cell->widUnitRoot->localScale().x, 1) << "presented";
    }
    return shown;
  };
  for (const BirdSprite* picture : pictures()) {
    EXPECT_FALSE(picture->animUnit->isPlaying());
    EXPECT_EQ(picture->animUnit->frameIndex(), 0);
  }
  player().Back();
  // The wave was drawn under the panel, so it starts as soon as the panel has gone.
  ASSERT_TRUE(WaitUntil([] { return State().running; }, 0.5));
  for (const BirdSprite* picture : pictures()) EXPECT_TRUE(picture->animUnit->isPlaying());
}

TEST_F(SingleGameTest, LeavingTheApplicationPausesTheWave) {
  Begin();
  player().Suspend();
  Wait(30);
  player().Resume();
  AwaitPanel("pause");
  Wait(5);
  // Neither the 30 seconds away nor the 5 under the pause panel may count on the wave's clock.
  EXPECT_LT(State().elapsed, 0.1);
  player().Suspend();
  // Just over ten minutes away ends the game and leads to the title, where 30 seconds only paused
  // it.
  Wait(601);
  player().Resume();
  AwaitScene("Title");
}

TEST_F(SingleGameTest, LeavingTheApplicationOpensNoPauseBetweenWavesOrOverADialog) {
  Begin();
  const auto leaveAndComeBack = [this] {
    player().Suspend();
    player().Resume();
    Wait(0.1);
  };
  TapBird("CORRECT");
  leaveAndComeBack();
  EXPECT_EQ(State().panels, std::vector<std::string>{"STATIC"});
  AwaitNextWave();
  Tap("btnPause");
  AwaitPanel("pause");
  leaveAndComeBack();
  EXPECT_EQ(State().panels, (std::vector<std::string>{"STATIC", "pause"}));
}

TEST_F(SingleGameTest, ACoinBirdScoresDropsItsLootAndStopsTheClockMeanwhile) {
  Begin();
  PlayToCoinBird();
  EXPECT_GE(State().wave, 4);
  const GameState before = State();
  TapBird("COIN");
  // At wave 4 this is 400 points, whatever time has passed.
  EXPECT_EQ(State().score, before.score + 100 * before.wave);
  Wait(0.45);
  Look("game-coin-bird");
  EXPECT_EQ(State().elapsed, before.elapsed);
  AwaitNextWave();
  EXPECT_TRUE(State().coins > before.coins || State().items != before.items);
  // Taking the coin bird replaces no wave: the number stays, and the target is still to be found.
  EXPECT_EQ(State().wave, before.wave);
}

TEST_F(SingleGameTest, ACrateIsHandedOverEvenWhenTheFallEndsLast) {
  Begin();
  PlayToCoinBird();
  BirdItem& cell = CellOf(BirdType::COIN);
  cell.ShowMark();
  // Slows the bird's picture so that its fall outlasts the crate's own animation. The treasure
  // panel must wait for the later of the two.
  cell.widUnitRoot->GetInChildren<BirdSprite>()->animUnit->framesPerSecond = 3;
  cell.ShowCrate({TreasureData::EraserItem, 2, 1});
  Wait(1.5);
  EXPECT_EQ(TopPanel(), "STATIC");
  AwaitPanel("treasure");
}

TEST_F(SingleGameTest, AReleasedCoinLiesStill) {
  Begin();
  BirdItem& cell = CellOf(BirdType::CORRECT);
  cell.ShowCoins(1, true);
  Wait(0.2);
  engine::SceneObject& coin = engine::Scenes::FindFirst<CoinSprite>()->object();
  cell.Hide();
  // Taken after the cell has let go of the coin, so a flight still running on it would show as a
  // change half a second later.
  const engine::Vec3 rest = coin.localPosition();
  Wait(0.5);
  EXPECT_EQ(coin.localPosition(), rest);
}

TEST_F(SingleGameTest, TheJitterNeverPointsOutOfTheGrid) {
  Begin();
  BirdItem& cell = CellOf(BirdType::WRONG);
  // With the cell's own position at zero, its local position is the jitter itself, which has a
  // fixed length of 6 and a random direction.
  cell.SetPosition({});
  for (int index = 0; index < 42; ++index) {
    cell.SetColumnIndex(index, 6, 7);
    for (int draw = 0; draw < 200; ++draw) {
      cell.ApplyJitter();
      const engine::Vec3 at = cell.object().localPosition();
      ASSERT_NEAR(std::hypot(at.x, at.y), 6, 0.01);
      // The column is the index modulo 6, and local y grows upward. Index 41 gives column 5 in the
      // last row, so its jitter may point neither right nor down.
      ASSERT_FALSE((index % 6 == 0 && at.x < -0.01) || (index % 6 == 5 && at.x > 0.01) ||
                   (index < 6 && at.y > 0.01) || (index >= 36 && at.y < -0.01))
          << index;
    }
  }
}

TEST_F(SingleGameTest, TheSameSeedAndInputsGiveTheSameGame) {
  const auto play = [&](uint64_t seed) {
    // Each run gets an empty folder, since progress saved by the run before would change the birds
    // drawn. Quit comes before the folder goes out of scope.
    const TempFolder folder;
    config.seed = seed;
    config.dataFolder = folder.path();
    Restart();
    Begin();
    std::string story;
    for (int wave = 0; wave < 8; ++wave) {
      ClearWave();
      story += State().ToJson({});
    }
    Quit();
    return story;
  };
  const std::string story = play(5);
  EXPECT_EQ(play(5), story);
  EXPECT_NE(play(6), story);
}

TEST_F(SingleGameTest, TheFullestFieldFits) {
  OwnEveryBird();
  Begin();
  while (State().wave < 200 && CountOf(State(), "WRONG") < 28) {
    // Skips nine waves in the data and plays the tenth, which reaches crowded fields quickly. The
    // loop ends at 28 wrong birds or at wave 200.
    for (int i = 0; i < 9; ++i) GameData::instance().NextWave();
    ClearWave();
  }
  Look("game-full");
}

// The three further modes, for a new player and for one who owns every bird.
class FurtherModeTest : public SingleGameTest, public testing::WithParamInterface<bool> {
 protected:
  // The collection is filled in the constructor, before a test body can launch the scene.
  FurtherModeTest() {
    if (GetParam()) OwnEveryBird();
  }
};

TEST_P(FurtherModeTest, ThreeCopiesEachScoreAndOnlyTheLastEndsTheWave) {
  Begin(GameMode::SingleF3);
  for (int wave = 1; wave <= 5; ++wave) {
    for (int left = 3; left > 0; --left) {
      const GameState before = State();
      ASSERT_EQ(CountOf(before, "CORRECT"), left);
      ASSERT_TRUE(before.running);
      if (wave == 5 && left == 2) Look("mode-copies");
      const int id = TapBird("CORRECT").id;
      EXPECT_EQ(State().score, before.score + ExpectedScore(before, id));
    }
    AwaitNextWave();
  }
  RunOutOfTime();
}

TEST_P(FurtherModeTest, ThreeTargetsAreDifferentOwnedBirds) {
  Begin(GameMode::SingleF3B, "Game_Single_F3B");
  for (int wave = 1; wave <= 6; ++wave) {
    const GameState state = State();
    // A set drops duplicates, so a size of 3 proves that the targets differ.
    std::set<int> targets;
    for (const GameState::Bird& bird : state.birds) {
      EXPECT_TRUE(GameData::instance().IsUnlockedCharacter(bird.id)) << bird.id;
      if (bird.type == "CORRECT") targets.insert(bird.id);
    }
    EXPECT_EQ(targets.size(), 3u);
    // A player with just three birds has none left for wrong ones, so the field then holds the
    // targets alone, and in no other case.
    EXPECT_EQ(state.birds.size() == 3, state.characters.size() == 3);
    ClearWave();
  }
  Look("mode-targets");
  RunOutOfTime();
}

TEST_P(FurtherModeTest, CountingIsAnsweredOnItsButtons) {
  Begin(GameMode::SingleFM, "Game_Single_FM");
  for (int wave = 1; wave <= 5; ++wave) {
    ASSERT_EQ(std::ssize(State().birds), wave + 10);
    const int score = State().score;
    TapBird("CORRECT");
    EXPECT_EQ(State().score, score) << "the birds themselves take no taps";
    if (wave == 1) {
      Tap("btnUse");  // An answer whose birds were erased must still work.
      Wait(0.5);
    }
    if (wave == 5) Look("mode-counting");
    // Tries the answers in order until the wave stops. Refilling the lives each time keeps wrong
    // answers from ending the game and makes the check exact: 2 after a wrong answer, 3 after the
    // right one.
    for (int answer = 0; State().running; ++answer) {
      GameData::instance().ResetLife(3);
      // Lets the short protection after a miss pass, so that the next wrong answer costs a life
      // again.
      Wait(0.3);
      Tap("btnAnswer#" + std::to_string(answer));
      EXPECT_EQ(State().lives, State().running ? 2 : 3);
    }
    EXPECT_GT(State().score, score);
    AwaitNextWave();
  }
  RunOutOfTime();
}

INSTANTIATE_TEST_SUITE_P(NewAndFullCollection, FurtherModeTest, testing::Bool());

TEST_F(SingleGameTest, TheCountedKindIsAlwaysStrictlyTheMost) {
  for (int draw = 0; draw < 500; ++draw) {
    // Runs through field sizes from 11 to 24, many times each because the split is random. The
    // last count belongs to the kind the player has to count.
    const int birds = 11 + draw % 14;
    const auto counts = ModeView_SingleFM::DrawCounts(birds);
    ASSERT_EQ(counts[0] + counts[1] + counts[2], birds);
    ASSERT_TRUE(counts[2] > counts[1] && counts[2] > counts[0] && counts[0] > 0 && counts[1] > 0);
  }
}

TEST_F(SingleGameTest, ThreeCopiesLeaveRoomForTargetsAndCoinBird) {
  // Asks for far more birds than fit, so the limit decides: 42 cells less three targets and one
  // coin bird leave 38.
  GameSettings::instance().birdIncr = 100;
  EXPECT_EQ(ModeModel_SingleF3().GenerateData(1000).aUnits().size(), 42u - 4);
}

}  // namespace
