// The monkey plays for a few minutes from each of several seeds. scripts/soak runs this same test
// for hours, through the three PLUMAGE_SOAK variables.

#include "playtest/monkey.h"

#include <cstdlib>
#include <set>

#include "engine/base/time.h"
#include "engine/render/scene_drawing.h"
#include "game_data/game_data.h"
#include "support/play_test.h"

namespace {

// Gives the fallback when the variable is unset. Text that does not begin with a number makes
// std::stoi throw.
int Setting(const char* variable, int otherwise) {
  const char* value = std::getenv(variable);
  return value ? std::stoi(value) : otherwise;
}

class Soak : public PlayTest, public testing::WithParamInterface<int> {
 protected:
  // The seed also picks the kind of player: rich or poor, online or not, and where they live.
  void LaunchAs(int seed) {
    // Each trait uses its own divisor so that seeds mix them. Seed 6 gives de_DE, a reachable
    // network, a height of 1170 and extra coins; seed 7 gives ja_JP, no network, a height of 960
    // and no extra coins.
    constexpr const char* kLocales[] = {"en_US", "de_DE", "ko_KR", "ja_JP", "zh_TW"};
    config.seed = seed;
    config.locale = kLocales[seed % 5];
    config.reachable = seed % 7 != 0;
    config.screenHeight = seed % 3 == 0 ? 1170 : 960;
    Restart();
    Launch();
    if (seed % 2 == 0) GameData::instance().IncrCoin(200'000);
  }

  // Tries up to 300 times, 1.5 seconds apart, until the title is the single open panel, nothing
  // blocks it and its play button can be reached. Back is used when no closing button is
  // reachable, but not on the title itself.
  void ReturnToTitle() {
    for (int attempt = 0; attempt < 300; ++attempt) {
      const playtest::GameState state = State();
      const bool isTitle = state.scene == "Title" && state.panels.size() == 1;
      if (isTitle && !state.blocker && CanReach("btnPlaySingle")) return;
      if (!TapAnyOf({"btnXX_Y", "btnExit", "btnCancel", "btnSkip", "btnClose"}) && !isTitle) {
        player().Back();
      }
      Wait(1.5);
    }
    FAIL() << "Stuck: " << State().ToJson({});
  }

  // Taps the first reachable name in list order and no more than one, so the order sets the
  // preference.
  bool TapAnyOf(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      if (!CanReach(name)) continue;
      player().Tap(std::string(name));
      return true;
    }
    return false;
  }
};

TEST_P(Soak, TheMonkeyBreaksNothingAndTheTitleCanStillBeReached) {
  LaunchAs(GetParam());
  playtest::Player hands = player();
  playtest::Monkey monkey(hands);
  std::set<std::string> reached;
  // Minutes become seconds on the engine's unscaled clock; the default 5 gives 300.
  const double end = 60.0 * Setting("PLUMAGE_SOAK_MINUTES", 5);
  for (int action = 0; engine::Time::unscaledTime() < end; ++action) {
    monkey.Act();
    const playtest::GameState state = State();
    ASSERT_GE(state.coins, 0);
    ASSERT_EQ(state.errors, 0) << state.ToJson({});
    reached.insert(state.scene);
    reached.insert(state.panels.begin(), state.panels.end());
    // Drawing a frame after actions 0, 16, 32 and so on exercises rendering as well, without the
    // cost of doing it every time.
    if (action % 16 == 0) engine::CaptureScreen();
  }
  ReturnToTitle();

  // Taken just before the relaunch, so that a difference in coins or characters means progress was
  // not saved or not loaded.
  const playtest::GameState before = State();
  Relaunch("Title");
  EXPECT_EQ(State().coins, before.coins);
  EXPECT_EQ(State().characters, before.characters);
  for (const std::string& name : reached) std::printf("reached %s\n", name.c_str());
}

// The end of testing::Range is exclusive: from 1 with 6 seeds it runs 1 to 6.
const int kFirstSeed = Setting("PLUMAGE_SOAK_FIRST_SEED", 1);
INSTANTIATE_TEST_SUITE_P(Seeds, Soak,
                         testing::Range(kFirstSeed, kFirstSeed + Setting("PLUMAGE_SOAK_SEEDS", 6)));

}  // namespace
