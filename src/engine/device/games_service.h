#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/callback.h"
#include "engine/device/background_worker.h"
#include "engine/device/device_screen.h"
#include "engine/device/late_replies.h"

namespace engine {

struct PlayerProfile {
  std::string id;
  std::string name;
  // The name of a sprite; empty for a user without a picture.
  std::string image;
  bool isFriend = false;
};

struct ScoreEntry {
  std::string userId;
  int64_t value = 0;
  // From 1; equal scores share a rank.
  int rank = 0;
  // When it was set, in Unix seconds.
  int64_t time = 0;
};

struct LeaderboardPage {
  std::vector<ScoreEntry> entries;
  // The local player's entry, whether or not it is on this page.
  std::optional<ScoreEntry> own;
  unsigned total = 0;
};

struct AchievementProgress {
  std::string id;
  double percent = 0;
  bool completed = false;
};

// Stands in for a phone's games service. It is local and real: it signs in the one player of this
// machine and keeps that player's best scores and achievement progress in a database in the data
// folder. It invents nobody else. Its file is outside input like the save: a file that holds more
// than the service writes is written again with the rows it can use, up to a bound, and the file
// found is kept as a damaged copy. Reads take what they answer and no more, however large the file.
// A report that the disk refuses is kept, and written with the next request or a retry a second
// later; a file deleted, moved or replaced under the game is written again at its path. The disk is
// touched on a background thread, and every answer comes in a later frame. Signed out, every
// request fails.
class GamesService : public Object {
 public:
  static constexpr const char* kFileName = "games_service.db";

  // How the service behaves; tests make it worse.
  struct Conditions {
    double signInSeconds = 0;
    bool refuseSignIn = false;
    bool failRequests = false;
    bool throwOnRequests = false;
  };

  static GamesService& instance();
  GamesService();
  // A service whose records file is these bytes in memory, rather than the file in the data folder.
  // They are the file as the service leaves it, written again when it held what the service never
  // writes: for trying the service on any file without a disk.
  explicit GamesService(std::shared_ptr<std::string> image);
  ~GamesService() override;

  // Nobody can sign in before this. The debug log is a line for each sign-in.
  void Activate(bool withDebugLog);
  void Authenticate(Callback<bool> onAnswer);
  void SignOut() { signedIn = false; }
  bool isSignedIn() const { return signedIn; }
  const PlayerProfile& localUser() const { return player; }

  // A lower score or progress than the one on record succeeds and changes nothing. One that cannot
  // be written answers false, and is written as soon as it can be.
  void ReportScore(const std::string& leaderboard, int64_t score, Callback<bool> onAnswer);
  void ReportProgress(const std::string& achievement, double percent, Callback<bool> onAnswer);

  // A failure answers nothing.
  template <class T>
  using Answer = Callback<const std::optional<T>&>;

  // The progress of these achievements, in this order; one never reported is left out.
  void LoadAchievements(std::vector<std::string> ids,
                        Answer<std::vector<AchievementProgress>> onAnswer);
  // Ids that name nobody are left out.
  void LoadUsers(std::vector<std::string> ids, Answer<std::vector<PlayerProfile>> onAnswer);
  // Of all players and all time. The best entry is number 1.
  void LoadPage(const std::string& leaderboard, int from, int count,
                Answer<LeaderboardPage> onAnswer);

  void ShowLeaderboards() { screen.Open(DeviceScreen::kLeaderboards); }
  void ShowAchievements() { screen.Open(DeviceScreen::kAchievements); }

  Conditions conditions;

 private:
  class Store;
  static constexpr double kRetrySeconds = 1;

  template <class T>
  void Request(std::function<std::optional<T>(Store&)> job, Answer<T> onAnswer);
  // A request that only reads.
  template <class T, class Query>
  void Ask(Query query, Answer<T> onAnswer);
  // Tries again what the file still lacks, once a second while it does.
  void RetryLater();
  // Logs on this thread what the worker's requests had to say.
  void PassOnNotes();

  const PlayerProfile player{"local-player", "Player"};
  bool activated = false;
  bool debugLog = false;
  bool signedIn = false;
  bool retrying = false;
  DeviceScreen screen;
  LateReplies replies;
  std::unique_ptr<Store> store;
  BackgroundWorker worker;
};

}  // namespace engine
