// The window paints only what changed from one frame to the next. Here every frame of whole games
// is painted that way, as the window does, and compared pixel for pixel with a painting of the
// whole screen in the same state.

#include <cstring>
#include <sstream>

#include "engine/base/time.h"
#include "engine/loop/application.h"
#include "engine/render/scene_drawing.h"
#include "game_data/game_data.h"
#include "playtest/monkey.h"
#include "support/play_test.h"

namespace {

using engine::PixelRect;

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
    const engine::ScenePicture scene;
    std::vector<PixelRect> changed = scene.FindChanges(changes);
    if (forgetsARegion && !changed.empty()) changed.pop_back();
    if (shown.width() != engine::Screen::width() || shown.height() != engine::Screen::height()) {
      shown = engine::Texture(engine::Screen::width(), engine::Screen::height());
    }
    engine::Canvas canvas(shown);
    scene.Draw(canvas, changed);
    ++frames;
    painted += changed.size();

    const engine::Texture whole = engine::CaptureScreen();
    for (int y = 0; y < whole.height(); ++y) {
      if (std::memcmp(whole.Row(y), shown.Row(y), sizeof(uint32_t) * whole.width()) == 0) continue;
      if (mismatches++ == 0) {
        std::ostringstream where;
        where << "frame " << checkedFrame << ", row " << y << ", " << State().ToJson({});
        firstMismatch = where.str();
      }
      break;
    }
  }

  void ExpectEveryFrameMatched() {
    EXPECT_GT(frames, 0);
    EXPECT_EQ(mismatches, 0) << "of " << frames << " frames; the first at " << firstMismatch;
  }

  engine::FrameChanges changes;
  engine::Texture shown;
  bool forgetsARegion = false;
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
  forgetsARegion = true;
  AwaitPanel("agreement");
  Tap("btnXX_Y");
  AwaitScene("Title");
  EXPECT_GT(mismatches, 0);
}

}  // namespace
