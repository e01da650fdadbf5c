/*
 * Checks that starting the engine settings loads the player and language once per run, and that
 * chosen error lines go to the analytics file. A line seen among the last ten reported ones is not
 * written again. Lines logged on other threads are picked up by the next frame, so that test steps
 * once before it counts.
 */
#include "game_services/startup.h"

#include <thread>

#include "engine/assets/asset_files.h"
#include "engine/device/analytics_log.h"
#include "game_data/game_data.h"
#include "storage/achievement/achieve_control.h"
#include "storage/language/language_settings.h"
#include "support/engine_test.h"

namespace {

class StartupTest : public EngineTest {
 protected:
  // Flushes first, since the count reads the file itself. The colons after the text end the match,
  // so "Stale touch 1" would not count "Stale touch 10".
  int CrashLogLines(const std::string& text) {
    engine::AnalyticsFile::Flush();
    const std::string file =
        engine::ReadFile(dataFolder.path() + "/" + engine::AnalyticsFile::kName).value_or("");
    const std::string line = "Error:: " + text + ":: ";
    int count = 0;
    for (size_t at = file.find(line); at != std::string::npos; at = file.find(line, at + 1))
      ++count;
    return count;
  }
};

TEST_F(StartupTest, LoadsThePlayerAndTheLanguageOncePerRun) {
  config.locale = "ko_KR";
  Restart();
  G::InitEngineSetting();
  EXPECT_EQ(Jorvu::DataContext<>::context(), &GameData::instance());
  EXPECT_EQ(Jorvu::LanguageSettings::GetLanguageCode(), "ko");

  auto& achievements = Jorvu::Achievement::AchieveControl::instance();
  // Raises a counter that is not yet saved, so a second load from storage would set it back.
  achievements.Incr("continue", "", "", false, 1, false);
  G::InitEngineSetting();
  EXPECT_EQ(achievements.Get("continue", "", "", false), 1) << "reloaded over an unsaved counter";
}

TEST_F(StartupTest, AStaleTouchIsReportedOnceAmongTheLastTen) {
  G::InitEngineSetting();
  engine::Log::Warning("Stale touch 0");
  engine::Log::Error("Something else");
  // The one error is "Something else". The warning does not count, although it has the text of a
  // stale touch.
  EXPECT_EQ(TakeErrors().size(), 1u);

  engine::Log::Error("Stale touch 0");
  EXPECT_EQ(TakeErrors().size(), 3u) << "the line, the scene's name and the line again";
  // Number 0 comes again but is still remembered, so its count stays 1. Ten different lines then
  // fill the memory.
  for (int i = 0; i < 10; ++i) engine::Log::Error("Stale touch " + std::to_string(i));
  EXPECT_EQ(CrashLogLines("Stale touch 0"), 1);
  // An eleventh line pushes out number 0, which is therefore written a second time below.
  engine::Log::Error("Stale touch 10");
  engine::Log::Error("Stale touch 0");
  EXPECT_EQ(CrashLogLines("Stale touch 0"), 2);
  TakeErrors();
}

TEST_F(StartupTest, LinesFromOtherThreadsAreReportedInTheNextFrame) {
  G::InitEngineSetting();
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) threads.emplace_back([] { engine::Log::Error("Stale touch afar"); });
  // After the joins all four lines have been logged, so a single step is enough to handle them.
  // Being the same text, they count as one.
  for (std::thread& thread : threads) thread.join();
  Step();
  EXPECT_EQ(CrashLogLines("Stale touch afar"), 1);
  TakeErrors();
}

}  // namespace
