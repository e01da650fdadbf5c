// One run of the game's start on the files of a data folder, for tools/bench/big_files.py, which
// makes the folders and sets each run beside the same on a plain folder. Each run is a process of
// its own, so that the peak of its memory is its own.
//
//   bench_big_files make DIR ROWS MEDALS   a played folder, plus ROWS rows shaped like the game's
//                                          keys in the save, and MEDALS medals and as many scores
//                                          in the records file
//   bench_big_files start DIR              the save's start; then a short session that changes the
//                                          save every frame, and the quit
//   bench_big_files medals DIR             the opening of the medals screen, to its first look
//   bench_big_files records DIR            the same for the records screen
//
// Each run also reports the error lines that it logged. A run fails when the start loses the
// player's coins, or a screen shows a failure or no record of the player's own; with `anything`
// after the folder, on files that hold nothing the game can use, only a screen that never answers
// fails it.

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "app/app.h"
#include "engine/assets/asset_files.h"
#include "engine/base/log.h"
#include "engine/device/games_service.h"
#include "engine/loop/engine.h"
#include "engine/prefs/database.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scenes.h"
#include "figures.h"
#include "playtest/player.h"
#include "screens/device/games_service_screens.h"
#include "services/social/social_achieve_keys.h"

namespace {

using engine::GamesService;

constexpr int kCoins = 4321;

// The most resident memory of this process since it began.
double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

engine::RunConfig Folder(const char* folder) {
  return {.assetsFolder = engine::ExecutableFolder() + "/assets",
          .dataFolder = folder,
          .isSaveKey = IsSaveKey};
}

void SignIn(engine::Engine& engine) {
  GamesService::instance().Activate(false);
  GamesService::instance().Authenticate({});
  engine.Step(playtest::Player::kFrame);
}

// What a player's few sessions leave, through the game's own stores, and then the many rows.
void Make(const char* folder, long rows, long medals) {
  {
    engine::Engine engine(Folder(folder));
    engine::Preferences::SetInt("_COIN", kCoins);
    for (int sticker = 0; sticker < 100; ++sticker) {
      engine::Preferences::SetInt(fmt::format("_AD_VIEW_STICKER_{}", sticker), sticker % 3);
      engine::Preferences::SetString(fmt::format("_AD_VIEW_STICKER_{}_dbl_jv", sticker),
                                     std::string(32, 'a'));
    }
    SignIn(engine);
    for (const auto* ladder :
         {&SocialAchieveKeys::ACHIEVE_UNLOCK_KEYS, &SocialAchieveKeys::ACHIEVE_FIND_KEYS,
          &SocialAchieveKeys::ACHIEVE_SCORE_KEYS}) {
      for (const char* id : *ladder) GamesService::instance().ReportProgress(id, 100, {});
    }
    GamesService::instance().ReportScore(SocialAchieveKeys::LEADER_SCORE, 1200, {});
    GamesService::instance().ReportScore(SocialAchieveKeys::LEADER_FIND, 70, {});
    engine.Step(playtest::Player::kFrame);
  }
  // Counters and their digests' companions under ids of a family, as the game writes them.
  constexpr const char* kCount =
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ";
  const std::string save = std::string(folder) + "/" + std::string(engine::Preferences::kFileName);
  engine::Database::Open(save).Run(
      (std::string(kCount) +
       "INSERT INTO preferences SELECT printf('_AD_VIEW_PRODUCT_%d', i / 2) || "
       "iif(i % 2, '_dbl_jv', ''), iif(i % 2, printf('%016x%016x', i, i * 7919), i % 5) FROM n")
          .c_str(),
      {int64_t{rows}});
  const std::string records = std::string(folder) + "/" + GamesService::kFileName;
  engine::Database file = engine::Database::Open(records);
  file.Run((std::string(kCount) +
            "INSERT INTO achievements SELECT printf('achv_%08d', i), i % 101 FROM n")
               .c_str(),
           {int64_t{medals}});
  file.Run((std::string(kCount) +
            "INSERT INTO scores SELECT iif(i % 2, 'leader_best_scores', 'leader_birds_found'), "
            "printf('player-%08d', i), i % 100000, i FROM n")
               .c_str(),
           {int64_t{medals}});
}

constexpr int kSessionFrames = 10;

int Start(const char* folder, bool anything) {
  const double begin = bench::Now();
  int coins = 0;
  int errors = 0;
  {
    engine::Engine engine(Folder(folder));
    if (!engine::Preferences::Open()) return 1;
    coins = engine::Preferences::GetInt("_COIN");
    engine.Step(playtest::Player::kFrame);
    bench::Report("start_ms", 1000 * (bench::Now() - begin));
    for (int frame = 0; frame < kSessionFrames; ++frame) {
      engine::Preferences::SetInt("_SCORE_NOW", frame);
      engine.Step(playtest::Player::kFrame);
    }
    // What the writing thread met is logged by the time the save is on the disk.
    engine::Preferences::Flush();
    errors = engine::Log::errorCount();
  }
  bench::Report("session_ms", 1000 * (bench::Now() - begin));
  bench::Report("peak_mb", PeakMegabytes());
  bench::Report("errors", errors);
  // A start that lost the player's coins would be quick for no good reason.
  return coins == kCoins || anything ? 0 : 2;
}

// The time from the screen's opening until it shows what the service answered. False when it
// showed a failure, or nothing within ten seconds.
template <class Screen>
bool Open(const char* folder, void (GamesService::*show)(),
          const std::function<bool(const Screen&)>& answered,
          const std::function<bool(const Screen&)>& failed) {
  engine::Engine engine(Folder(folder));
  RegisterResources();
  SignIn(engine);
  const double begin = bench::Now();
  (GamesService::instance().*show)();
  const auto* screen = engine::Scenes::FindFirst<Screen>();
  for (int frames = 0; !screen || !answered(*screen); ++frames) {
    if (frames > 600) return false;
    engine.Step(playtest::Player::kFrame);
    screen = engine::Scenes::FindFirst<Screen>();
  }
  bench::Report("open_ms", 1000 * (bench::Now() - begin));
  bench::Report("peak_mb", PeakMegabytes());
  bench::Report("errors", engine::Log::errorCount());
  return !failed(*screen);
}

int Medals(const char* folder) {
  return Open<AchievementScreen>(
             folder, &GamesService::ShowAchievements,
             [](const auto& screen) {
               return screen.widSteps->activeSelf() || screen.widFailed->activeSelf();
             },
             [](const auto& screen) { return screen.widFailed->activeSelf(); })
             ? 0
             : 3;
}

int Records(const char* folder, bool anything) {
  return Open<LeaderboardScreen>(
             folder, &GamesService::ShowLeaderboards,
             [](const auto& screen) {
               return std::ranges::all_of(
                   screen.boards, [](const auto& board) { return board.answer.has_value(); });
             },
             [anything](const auto& screen) {
               return !anything && std::ranges::any_of(screen.boards, [](const auto& board) {
                 return !board.answer->has_value() || !(*board.answer)->own;
               });
             })
             ? 0
             : 3;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 2 ? argv[1] : "";
  if (mode == "make" && argc == 5) return Make(argv[2], std::stol(argv[3]), std::stol(argv[4])), 0;
  const bool anything = argc == 4 && std::string_view(argv[3]) == "anything";
  if (argc == 3 || anything) {
    if (mode == "start") return Start(argv[2], anything);
    if (mode == "medals") return Medals(argv[2]);
    if (mode == "records") return Records(argv[2], anything);
  }
  std::fputs(
      "usage: bench_big_files make DIR ROWS MEDALS | start DIR [anything] | medals DIR | "
      "records DIR [anything]\n",
      stderr);
  return 1;
}
