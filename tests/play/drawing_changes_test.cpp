// The window paints only what changed from one frame to the next. Here every frame of whole games
// is painted that way, as the window does, and compared pixel for pixel with a painting of the
// whole screen in the same state.

#include <sstream>

#include "engine/base/time.h"
#include "engine/loop/application.h"
#include "game_data/game_data.h"
#include "playtest/monkey.h"
#include "support/play_test.h"
#include "support/repaint_check.h"

namespace {

class DrawingChangesTest : public PlayTest {
 protected:
  // From now on every frame of the engine is checked, until the next Launch or Relaunch.
  void Watch() {
    engine::Application::On(engine::Phase::Commit).Add({this, &DrawingChangesTest::CheckFrame});
  }

  void Resize(int width, int height) {
    engine::Screen::Resize(width, height);
    Step();
  }

  void CheckFrame() {
    if (engine::Time::frameCount() == checkedFrame || engine::Application::isQuitting()) return;
    checkedFrame = engine::Time::frameCount();
    const std::optional<int> row = check.Frame();
    ++frames;
    painted += check.changed().size();
    if (row && mismatches++ == 0) {
      std::ostringstream where;
      where << "frame " << checkedFrame << ", row " << *row << ", " << State().ToJson({});
      firstMismatch = where.str();
    }
  }

  void ExpectEveryFrameMatched() {
    EXPECT_GT(frames, 0);
    EXPECT_EQ(mismatches, 0) << "of " << frames << " frames; the first at " << firstMismatch;
  }

  RepaintCheck check;
  int checkedFrame = -1;
  int frames = 0, mismatches = 0;
  size_t painted = 0;
  std::string firstMismatch;
};

TEST_F(DrawingChangesTest, AScriptedTourOfTheGameLooksAsIfEveryFrameWereRepaintedWhole) {
  Launch();
  Watch();
  AwaitPanel("agreement");
  Tap("btnXX_Y");
  AwaitScene("Title");
  Tap("btnOption");
  AwaitPanel("option");
  Tap("btnLanguage");
  Wait(0.5);
  Tap("btnLanguage");
  player().Back();
  Resize(540, 1170);
  for (const auto& [button, panel] : {std::pair{"btnBook", "book"}, {"btnShop", "shop"}}) {
    Tap(button);
    AwaitPanel(panel);
    player().Drag({270, 700}, {270, 300});
    Wait(1);
    player().Back();
    AwaitPanel("STATIC");
  }

  Tap("btnPlaySingle");
  AwaitScene("Game_Single");
  AwaitPanel("tutorial");
  Tap("btnSkip");
  AwaitWave();
  TapBird("CORRECT");
  AwaitWave();
  Resize(600, 960);
  Tap("btnPause");
  AwaitPanel("pause");
  Wait(0.5);
  Tap("btnResume");
  AwaitWave();
  Resize(540, 960);
  ASSERT_TRUE(WaitUntil([] { return TopPanel() == "continue" || TopPanel() == "result"; }, 120));
  if (TopPanel() == "continue") player().Back();
  AwaitPanel("result");
  Wait(2);
  player().Back();
  AwaitScene("Title", 20);

  GameData::instance().IncrCoin(10'000);
  Tap("btnPlayMulti");
  AwaitPanel("multi_enter");
  Tap("btnLeague1");
  AwaitScene("Game_Multi", 20);
  AwaitWave(20);
  TapBird("CORRECT");
  Wait(3);
  ExpectEveryFrameMatched();
  std::printf("%d frames, %zu rectangles painted\n", frames, painted);
}

TEST_F(DrawingChangesTest, TheMonkeysGamesLookAsIfEveryFrameWereRepaintedWhole) {
  for (const int seed : {3, 8}) {
    config.seed = seed;
    Restart();
    Launch();
    GameData::instance().IncrCoin(200'000);
    Watch();
    playtest::Player hands = player();
    playtest::Monkey monkey(hands);
    const int heights[] = {960, 1170, 1000};
    for (const int height : heights) {
      engine::Screen::Resize(540, height);
      monkey.Run(15);
    }
  }
  ExpectEveryFrameMatched();
}

// The comparison above would see a region that the window forgot to paint.
TEST_F(DrawingChangesTest, AForgottenRegionIsSeen) {
  Launch();
  Watch();
  check.forgetsARegion = true;
  AwaitPanel("agreement");
  Tap("btnXX_Y");
  AwaitScene("Title");
  EXPECT_GT(mismatches, 0);
}

}  // namespace
