/*
 * Plays a round through the game's own data classes, then checks what the games service and the
 * data folder still hold after a broken row, a full disk and a folder reached through a link. The
 * tests go through Play, which signs in, reports the round and waits until the service shows its
 * score, so that what follows starts from a settled state. Best and Medals read back from the
 * service, not from the player data. A Restart between writing and reading makes the later checks
 * depend on the files.
 */
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "engine/device/games_service.h"
#include "engine/prefs/database.h"
#include "game_data/game_data.h"
#include "services/social/social_achieve_keys.h"
#include "services/social/social_control.h"
#include "storage/achievement/achieve_control.h"
#include "support/engine_test.h"

// The records file and the data folder's path, beyond the table of hostile folders that the whole
// games play through: each test starts from a played save with coins, records and medals.
namespace {

namespace fs = std::filesystem;
using namespace SocialAchieveKeys;
using engine::Database;
using engine::GamesService;
using Percents = std::map<std::string, long>;

constexpr int kCoins = 2500;
// Ten times this is 12,000, which passes the step of 10,000 in the full-disk test, while 1,200
// alone does not.
constexpr int kBest = 1200;

class KeptProgressTest : public EngineTest {
 protected:
  // Restart comes last, so that the run the tests use starts with the folder made and named in the
  // config. The member realFolder is set before this body runs, although it is declared at the end
  // of the class.
  KeptProgressTest() {
    fs::create_directories(realFolder);
    config.dataFolder = realFolder;
    Restart();
  }

  static GameData& data() { return GameData::instance(); }

  void SignIn() {
    Jorvu::SocialControl::instance().Login();
    EXPECT_TRUE(WaitUntil([] { return Jorvu::SocialControl::instance().canUse(); }));
  }

  // A round that ends with these coins and this score, reported as the result panel reports it.
  void Play(int coins, int score) {
    SignIn();
    // IncrCoin adds to what is there, so the difference is passed: with 100 coins held and 2,500
    // wanted, it adds 2,400.
    data().IncrCoin(coins - data().GetCoin());
    Jorvu::Achievement::AchieveControl::instance().Incr("found", "UNIT1", "LEV1", false, 7, false);
    for (int id = 1004; id <= 1012; ++id) data().AddCharacter(id);
    data().IncrScore(score);
    data().FlushInGameData();
    // Best waits for an answer itself, so each look at this condition asks the service for a page
    // and waits for it.
    EXPECT_TRUE(WaitUntil([&] { return Best() == score; }));
  }

  // The optional tells "no answer yet" from an answer without a score. A failed page and a board
  // without the player both give -1, which no test score equals.
  int64_t Best() {
    std::optional<int64_t> best;
    GamesService::instance().LoadPage(
        LEADER_SCORE, 1, 1, {this, [&](const std::optional<engine::LeaderboardPage>& page) {
                               best = page && page->own ? page->own->value : -1;
                             }});
    EXPECT_TRUE(WaitUntil([&] { return best.has_value(); }));
    return best.value_or(-1);
  }

  // Percentages are rounded to whole numbers, so that maps can be compared exactly.
  Percents Medals() {
    std::optional<Percents> medals;
    GamesService::instance().LoadAchievements(
        AllAchieveKeys(),
        {this, [&](const std::optional<std::vector<engine::AchievementProgress>>& all) {
           // Filled before the check for failure, so that a failed load ends the wait with an
           // empty map instead of letting it run out.
           medals.emplace();
           if (!all) return;
           for (const auto& step : *all) (*medals)[step.id] = std::lround(step.percent);
         }});
    EXPECT_TRUE(WaitUntil([&] { return medals.has_value(); }));
    return medals.value_or(Percents{});
  }

  std::string servicePath() const { return realFolder + "/" + GamesService::kFileName; }

  const std::string realFolder = dataFolder.path() + "/disk/share/plumage";
};

TEST_F(KeptProgressTest, ARowOfTheWrongTypeStaysInTheCopySetAside) {
  Play(kCoins, kBest);
  Quit();
  // The row goes in after Quit and before Restart, so the next start is the one that meets it. Its
  // value 'x' is a text where the game expects a number.
  Database::Open(servicePath())
      .Run("INSERT INTO scores VALUES ('leader_best_scores', 'b', 'x', 0)");
  Restart();
  SignIn();
  EXPECT_EQ(Best(), kBest);
  EXPECT_TRUE(
      TookError("of scores (leaderboard 'leader_best_scores', player 'b') holds a text as "
                "its value, where a whole number belongs"));
  // The bad row must survive for inspection in the copy, whose name is that of the records file
  // with a numbered ending.
  const std::vector<Database::Row> kept = Database::Open(servicePath() + ".damaged-1")
                                              .Run("SELECT value FROM scores WHERE player = 'b'");
  EXPECT_EQ(kept, (std::vector<Database::Row>{{"x"}}));
}

// While this lives no file can grow, as on a full disk.
class FullDisk {
 public:
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &normal);
    // The hard limit stays as it was, because a process without privileges may raise its soft
    // limit again only up to the hard one. The limit counts for the whole process, so it also hits
    // the preferences file.
    const rlimit full{0, normal.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
  }
  ~FullDisk() { setrlimit(RLIMIT_FSIZE, &normal); }

 private:
  rlimit normal{};
};

TEST_F(KeptProgressTest, RecordsEarnedWhileTheDiskIsFullAreWrittenOnceItIsNot) {
  Play(kCoins, kBest);
  const Percents before = Medals();
  {
    const FullDisk full;
    // Without the reset the second round would add to the first, giving 13,200 instead of the
    // 12,000 expected below.
    data().ResetInGameData();
    data().IncrScore(kBest * 10);
    data().FlushInGameData();
    // Leaves time for repeated attempts at saving, which the count of messages below depends on.
    Wait(2);
    EXPECT_EQ(Best(), kBest);
  }
  const auto said = [&](const std::string& text) {
    return std::ranges::count_if(warnings, [&](const std::string& line) {
      return line.find(servicePath()) != std::string::npos && line.find(text) != std::string::npos;
    });
  };
  // Once for the disk, however often the game tried meanwhile.
  EXPECT_EQ(said("). The records and medals earned meanwhile are kept"), 1);
  EXPECT_TRUE(TookError(realFolder + "/preferences.db ("));
  // Nothing is reported again here: the game has to save by itself within three seconds of the
  // limit being lifted.
  EXPECT_TRUE(WaitUntil([&] { return Best() == kBest * 10; }, 3));
  EXPECT_EQ(said(" works again, and the records and medals earned meanwhile are saved"), 1);
  // The medal of a round of 10,000.
  EXPECT_FALSE(before.contains(ACHIEVE_SCORE_KEYS[4]));
  EXPECT_EQ(Medals()[ACHIEVE_SCORE_KEYS[4]], 100);
  // Up to here the new best could come from memory. After a restart it must come from the files.
  Restart();
  SignIn();
  EXPECT_EQ(Best(), kBest * 10);
  EXPECT_EQ(data().GetScoreBest(), kBest * 10);
}

TEST_F(KeptProgressTest, AFolderBehindALinkToNothingYetIsMadeWhereTheLinkLeads) {
  // Neither this folder nor its parent exists yet, so the game has to make both by following the
  // link.
  const std::string target = dataFolder.path() + "/synced/plumage";
  fs::create_symlink(target, dataFolder.path() + "/linked");
  config.dataFolder = dataFolder.path() + "/linked";
  Restart();
  Play(kCoins, kBest);
  Restart();
  EXPECT_EQ(data().GetCoin(), kCoins);
  // symlink_status does not follow links, so this proves that a real file lies in the target, not
  // another link.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target + "/preferences.db")));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target + "/" + GamesService::kFileName)));
}

}  // namespace
