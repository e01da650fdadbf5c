#include <SDL2/SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "engine/assets/asset_files.h"
#include "engine/base/data_file.h"
#include "engine/device/analytics_log.h"
#include "engine/device/games_service.h"
#include "engine/device/haptics.h"
#include "engine/prefs/database.h"
#include "support/analytics_lines.h"
#include "support/engine_test.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class AnalyticsFileTest : public EngineTest {
 protected:
  const std::string path = dataFolder.path() + "/" + AnalyticsFile::kName;
};

TEST_F(AnalyticsFileTest, KeepsEveryLineWholeFromManyThreadsAndForAnyText) {
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([] {
      for (int n = 0; n < 100; ++n) EventLog::LogEvent("E", {{"text", "a\n\"b\"\xff"}});
    });
  }
  for (std::thread& thread : threads) thread.join();
  Restart();
  EXPECT_EQ(TakeAnalyticsLines(), std::vector<std::string>(400, "E text=a\n\"b\"\uFFFD"));
}

TEST_F(AnalyticsFileTest, StaysWithinItsSizeAndNeverHoldsTheKey) {
  EventLog::Start({.appKey = "SECRETKEY"});
  AnalyticsFile::Flush();
  EXPECT_EQ(ReadFile(path).value().find("SECRETKEY"), std::string::npos);

  for (int i = 0; i < 200; ++i) CrashLog::Log(std::string(AnalyticsFile::kMaxBytes, 'x'));
  CrashLog::Log("last");
  AnalyticsFile::Flush();
  EXPECT_LE(fs::file_size(path), AnalyticsFile::kMaxBytes);
  EXPECT_LE(fs::file_size(dataFolder.path() + "/" + AnalyticsFile::kOlderName),
            AnalyticsFile::kMaxBytes);
  EXPECT_EQ(TakeAnalyticsLines().back(), "[log] line=last");
}

TEST_F(AnalyticsFileTest, NoLinkIsFollowedAndNoPipeWaitedOn) {
  const TempFolder elsewhere;
  const std::string outside = elsewhere.path() + "/theirs";
  for (const char* kind : {"pipe", "link to nothing", "link to a file"}) {
    const std::string_view what = kind;
    if (what == "pipe") {
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    } else {
      if (what == "link to a file") std::ofstream(outside) << "theirs\n";
      fs::create_symlink(outside, path);
    }
    EventLog::LogEvent("KEPT", {});
    // Opening a pipe for writing waits for a reader: the guard is one, so that a fault fails the
    // test instead of hanging it.
    auto flushed = std::async(std::launch::async, [] { AnalyticsFile::Flush(); });
    if (flushed.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
      const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
      flushed.wait();
      close(reader);
      fs::remove(path);
      FAIL() << "the log waited on a " << kind;
    }
    EXPECT_TRUE(TookError(path + " is not a file, and was moved to ")) << kind;
    EXPECT_EQ(TakeAnalyticsLines(), std::vector<std::string>{"KEPT"}) << kind;
    const std::string aside = path + DataFile::kSetAsideSuffix;
    EXPECT_EQ(fs::symlink_status(aside).type(),
              what == "pipe" ? fs::file_type::fifo : fs::file_type::symlink);
    fs::remove(aside);
    EXPECT_EQ(ReadFile(outside),
              what == "link to a file" ? std::optional<std::string>("theirs\n") : std::nullopt);
  }
}

TEST_F(AnalyticsFileTest, AFileThatCannotBeWrittenIsWarnedOfOnce) {
  fs::create_directory(path);
  EventLog::Start({.logWarnings = true});
  EventLog::LogEvent("LOST", {});
  EventLog::LogEvent("LOST", {});
  AnalyticsFile::Flush();
  EXPECT_EQ(warnings, std::vector<std::string>{"Cannot write " + path + ": Is a directory"});
}

class GamesServiceTest : public EngineTest {
 protected:
  static GamesService& service() { return GamesService::instance(); }

  void SignIn() {
    service().Activate(false);
    service().Authenticate({});
    Step();
  }

  std::optional<bool> Report(int score) {
    std::optional<bool> answer;
    service().ReportScore("board", score, {this, [&](bool success) { answer = success; }});
    EXPECT_FALSE(answer) << "answered within the call";
    Step();
    return answer;
  }

  LeaderboardPage Page(int from = 1, int count = 10) {
    std::optional<LeaderboardPage> page;
    service().LoadPage("board", from, count,
                       {this, [&](const std::optional<LeaderboardPage>& got) { page = got; }});
    Step();
    return page.value();
  }

  const std::string path = dataFolder.path() + "/" + GamesService::kFileName;
};

TEST_F(GamesServiceTest, KeepsOnlyTheBestAcrossARestartEvenWhenUnansweredAtQuit) {
  EXPECT_EQ(Report(900), false) << "signed out";
  SignIn();
  EXPECT_EQ(Page().total, 0u);
  for (const int score : {300, 500, 400}) service().ReportScore("board", score, {});
  for (const double percent : {60.0, 40.0}) service().ReportProgress("a'; --", percent, {});
  service().ReportProgress("b", 250, {});

  Restart();
  SignIn();
  const LeaderboardPage page = Page();
  EXPECT_EQ(page.total, 1u);
  EXPECT_EQ(page.own.value().value, 500);
  std::vector<AchievementProgress> all;
  service().LoadAchievements(
      {"a'; --", "never", "b"},
      {this, [&](const std::optional<decltype(all)>& got) { all = got.value(); }});
  Step();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_TRUE(all[0].percent == 60 && !all[0].completed);
  EXPECT_TRUE(all[1].percent == 100 && all[1].completed);
}

TEST_F(GamesServiceTest, PagesAreRangesOfTheRankingAndEqualScoresShareARank) {
  SignIn();
  Report(10);
  Database::Open(path).Run(
      "INSERT INTO scores VALUES ('board', 'a', 30, 1), ('board', 'b', 30, 2), ('board', 'c', 20, "
      "3), ('other', 'd', 99, 4)");
  const struct {
    int from, count;
    std::vector<std::pair<std::string, int>> entries;
  } pages[] = {{1, 10, {{"a", 1}, {"b", 1}, {"c", 3}, {"local-player", 4}}},
               {2, 2, {{"b", 1}, {"c", 3}}},
               {3, 1, {{"c", 3}}},
               {0, 1, {{"a", 1}}},
               {4, 9, {{"local-player", 4}}},
               {5, 1, {}},
               {1, 0, {}},
               {-7, -1, {}}};
  for (const auto& test : pages) {
    const LeaderboardPage page = Page(test.from, test.count);
    std::vector<std::pair<std::string, int>> entries;
    for (const ScoreEntry& entry : page.entries) entries.emplace_back(entry.userId, entry.rank);
    EXPECT_EQ(entries, test.entries) << test.from << " " << test.count;
    EXPECT_EQ(page.own.value().rank, 4);
    EXPECT_EQ(page.total, 4u);
  }
}

TEST_F(GamesServiceTest, ARowOfAnotherShapeIsNamedAndSetAsideAndTheRestKept) {
  SignIn();
  Report(10);
  service().ReportProgress("medal", 50, {});
  Step();
  Database::Open(path).Run("INSERT INTO scores VALUES ('board', 'rival', 'many', 0)");
  const LeaderboardPage page = Page();
  EXPECT_EQ(page.total, 1u);
  EXPECT_EQ(page.own.value().value, 10);
  EXPECT_TRUE(TookError(path +
                        " holds rows that the game never writes (1 of them; row 2 of scores "
                        "(leaderboard 'board', player 'rival') holds a text as its value, where a "
                        "whole number belongs). They were left out, and the file was moved to " +
                        path + ".damaged-1"));
  std::optional<std::vector<AchievementProgress>> medals;
  service().LoadAchievements({"medal"}, {this, [&](const auto& got) { medals = got; }});
  Step();
  ASSERT_EQ(medals.value().size(), 1u);
  EXPECT_EQ(medals.value()[0].percent, 50);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(GamesServiceTest, ADamagedFileIsSetAsideAndAnUnusableFolderFailsTheReport) {
  std::ofstream(path) << std::string(4096, 'x');
  SignIn();
  EXPECT_EQ(Report(7), true);
  EXPECT_TRUE(TookError("damaged"));

  config.dataFolder = path + "/beneath-a-file";
  Restart();
  SignIn();
  EXPECT_EQ(Report(8), false);
}

// The same file as bytes in memory answers as the file does, is written again in memory as the file
// would be, and keeps what is reported into it.
TEST_F(GamesServiceTest, RecordsInMemoryAnswerAndAreWrittenAgainAsTheFileIs) {
  SignIn();
  Report(10);
  Quit();
  Database::Open(path).Run(
      "INSERT INTO scores VALUES ('board', 'rival', 20, 1), ('board', 'stranger', 'many', 0)");
  const auto image = std::make_shared<std::string>(ReadFile(path).value());
  const std::string found = *image;
  const auto ranks = [](const LeaderboardPage& page) {
    std::vector<std::pair<std::string, int>> ranks;
    for (const ScoreEntry& entry : page.entries) ranks.emplace_back(entry.userId, entry.rank);
    return ranks;
  };
  Restart();
  SignIn();
  const LeaderboardPage onDisk = Page();
  EXPECT_TRUE(TookError("moved to " + path + ".damaged-1"));
  {
    GamesService inMemory(image);
    inMemory.Activate(false);
    inMemory.Authenticate({});
    Step();
    std::optional<LeaderboardPage> page;
    const auto load = [&] {
      inMemory.LoadPage("board", 1, 10, {this, [&](const auto& got) { page = got; }});
      Step();
      return page.value();
    };
    EXPECT_EQ(ranks(load()), ranks(onDisk));
    EXPECT_EQ(ranks(load()),
              (std::vector<std::pair<std::string, int>>{{"rival", 1}, {"local-player", 2}}));
    EXPECT_TRUE(TookError(std::string(GamesService::kFileName) +
                          " in memory holds rows that the game never writes (1 of them; row 3 of "
                          "scores (leaderboard 'board', player 'stranger') holds a text as its "
                          "value, where a whole number belongs). They were left out, and the file "
                          "was moved to its copy 1 in memory"));
    inMemory.ReportScore("board", 30, {});
    Step();
  }
  EXPECT_NE(*image, found);
  EXPECT_EQ(Database::FromImage(*image, "written", false)
                .Run("SELECT player, value FROM scores ORDER BY value"),
            (std::vector<Database::Row>{{"rival", int64_t{20}}, {"local-player", int64_t{30}}}));
}

// A records file that must be written again, killed at moments all through its rebuild: what stands
// at its name is always a whole file with the player's record, the one found or the one made.
TEST_F(GamesServiceTest, AKillDuringARebuildLeavesTheFileFoundOrTheNewOneWhole) {
  SignIn();
  Report(10);
  Quit();
  {
    Database file = Database::Open(path);
    file.Run(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) INSERT "
        "INTO scores SELECT 'board', printf('rival-%d', i), i, 0 FROM n");
    // Statistics that a database tool adds make the file one that the game writes again.
    file.Run("ANALYZE");
  }
  const std::string found = dataFolder.path() + "/found.db";
  fs::copy_file(path, found);
  // The first run is left to finish, and the others are killed at moments all through one.
  std::chrono::microseconds whole{0};
  bool sawOld = false, sawNew = false;
  for (int tenths = 10; tenths >= 0; --tenths) {
    for (const auto& entry : fs::directory_iterator(dataFolder.path())) {
      if (entry.path().filename().string().starts_with(GamesService::kFileName)) {
        fs::remove(entry.path());
      }
    }
    fs::copy_file(found, path);
    const auto began = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
      Restart();
      SignIn();
      Page();
      _exit(0);
    }
    if (tenths < 10) {
      std::this_thread::sleep_for(whole * tenths / 10);
      kill(child, SIGKILL);
    }
    waitpid(child, nullptr, 0);
    if (tenths == 10) {
      whole = std::chrono::duration_cast<std::chrono::microseconds>(
          std::chrono::steady_clock::now() - began);
    }
    const std::vector<Database::Row> own =
        Database::OpenUntouched(path).Run("SELECT value FROM scores WHERE player = 'local-player'");
    EXPECT_EQ(own, (std::vector<Database::Row>{{int64_t{10}}})) << tenths;
    const bool isOld = !Database::OpenUntouched(path)
                            .Run("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_stat1'")
                            .empty();
    (isOld ? sawOld : sawNew) = true;
  }
  EXPECT_TRUE(sawOld && sawNew) << "the kills did not fall on both sides of the rebuild";
}

using HapticsTest = EngineTest;

TEST_F(HapticsTest, RumblesAConnectedControllerAndLeavesItStill) {
  CurrentRun().headless = false;
  Haptics::Cancel();
  EXPECT_FALSE(SDL_WasInit(SDL_INIT_JOYSTICK)) << "opened before the first pattern";

  static std::atomic<int> pulses, level;
  pulses = 0;
  SDL_VirtualJoystickDesc controller{};
  controller.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  controller.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  controller.naxes = SDL_CONTROLLER_AXIS_MAX;
  controller.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  controller.Rumble = [](void*, Uint16 heavy, Uint16 light) {
    level = heavy + light;
    if (level > 0) ++pulses;
    return 0;
  };
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0);
  ASSERT_GE(SDL_JoystickAttachVirtualEx(&controller), 0);

  Haptics::Play(HapticPattern::Failure);
  for (int waits = 0; waits < 2000 && pulses < 3; ++waits) SDL_Delay(5);
  Quit();
  EXPECT_EQ(pulses, 3);
  EXPECT_EQ(level, 0);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace engine
