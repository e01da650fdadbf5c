#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/scene/singletons.h"
#include "core/timing/task.h"
#include "engine/device/games_service.h"

namespace Jorvu {

// The game's one door to the games service. It signs the player in and remembers whether later
// starts should try again, reports scores and achievement progress, opens the service's screens and
// fetches leaderboard pages. Signed out, a report answers false and a query answers nothing.
class SocialControl : public SingletonMB<SocialControl> {
 public:
  static constexpr std::string_view SOCIAL_ACCESSED = "_SOCIAL_ACCESSED";
  static constexpr std::string_view SOCIAL_LOGGED_IN = "_SOCIAL_LOGGED_IN";
  static constexpr std::string_view SOCIAL_FIRST_LOGIN = "_SOCIAL_FIRST_LOGIN";

  // One row of a leaderboard.
  struct UserRank {
    std::string uid;
    std::string name;
    std::string image;
    int rank = 0;
    int score = 0;
    bool isFriend = false;
  };

  // One page of a leaderboard.
  struct UserRanks {
    std::vector<UserRank> ranks;
    // Rank -1 when the player is not on the leaderboard.
    UserRank me;
    unsigned total = 0;
  };

  using Result = engine::Callback<bool>;
  template <class T>
  using Answer = engine::GamesService::Answer<T>;
  using ScoreEntries = std::vector<engine::ScoreEntry>;

  bool isFirstAccess() const;
  bool isLogInSuccessed() const;
  bool isFirstLogin() const;
  bool isLoggedIn() const { return loggedIn; }
  bool canUse() const { return isInitialized && loggedIn; }
  // The platform's code in analytics reports.
  std::string type() const { return canUse() ? "7" : "99"; }
  std::string userId() const;
  std::string userName() const;

  // The handlers serve one sign-in, and only while the scene that registered them is current.
  void RegistLoginHandle(engine::Callback<> onStart, Result onFinish);
  void ClearLoginHandle();

  // Raised as the player becomes signed in, so that the game can report what its save has earned
  // and the records may lack.
  static engine::Event<>& onSignedIn();

  // Signs in at the first start ever, and later only if the last sign-in succeeded.
  void Check(Result callback = {}, bool forceRetry = false);
  // Gives up after 13 seconds. An answer that comes later still signs the player in.
  void Login(Result callback = {}, bool ignoreTimeout = false);
  void Logout(Result callback = {});
  void UpdateLoginState();

  void SetScore(const std::string& id, int score, Result callback = {});
  // In percent. Progress that would not raise what was reported is skipped, and answers true.
  void SetAchievement(const std::string& id, float current, Result callback = {});
  void LoadAchievements();

  // Each signs in first when that is needed.
  void ShowLeaderboard(Result callback = {});
  void ShowAchievements(Result callback = {});

  void LoadProfile(const std::string& uid, Answer<engine::PlayerProfile> callback);
  void LoadScores(const std::string& id, int rankFrom, int rankLength, Answer<UserRanks> callback);
  // The top of the leaderboard, as the service gives it or as rows.
  void LoadScores(const std::string& id, Answer<ScoreEntries> callback);
  void LoadScores(const std::string& id, Answer<std::vector<UserRank>> callback);
  // One row for each user, from that user's first entry.
  std::vector<UserRank> ParseScores(const ScoreEntries& entries) const;

 protected:
  void OnCreate() override;

 private:
  struct AchievementInfo {
    float progress = 0;
    bool completed = false;
  };

  void Authenticate();
  void OnAuthenticate(bool success);
  bool HandlersAreCurrent() const;
  void ShowSignedIn(void (engine::GamesService::*show)(), Result callback);
  // Answers once the profiles of the page's users are cached.
  void LoadPage(const std::string& id, int from, int count,
                Answer<engine::LeaderboardPage> callback);
  void CacheProfiles(std::vector<std::string> uids, engine::Callback<> onDone);
  std::optional<engine::PlayerProfile> CachedProfile(const std::string& uid) const;
  UserRank ToRow(const engine::ScoreEntry& entry) const;

  std::string sceneName;
  engine::Callback<> onStartLogin;
  Result onFinishLogin;
  bool isInitialized = false;
  bool loggedIn = false;
  Task checkTimeout;
  // Everyone who waits for the sign-in that is running.
  engine::Event<bool> onLoginCallback;
  std::map<std::string, engine::PlayerProfile> userProfiles;
  std::map<std::string, AchievementInfo> syncedAchievements;
};

}  // namespace Jorvu
