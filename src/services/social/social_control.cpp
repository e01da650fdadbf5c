/*
 * Signs the player in to the games service and passes scores, achievement progress and leaderboard
 * queries between it and the game. Login asks for the advertising identifier, then Authenticate
 * asks the service. Both the service's answer and the time-out end in OnAuthenticate, which stores
 * the result and answers the waiting callbacks. Reports and leaderboard queries are let through by
 * canUse, which needs OnCreate to have run and loggedIn to be set. Leaderboard pages pass through
 * LoadPage, which caches the users' profiles first, because ToRow reads names and images from that
 * cache.
 */
#include "services/social/social_control.h"

#include <set>

#include "engine/base/per_run.h"
#include "presentation/navigation/navigation_controller.h"
#include "services/social/social_achieve_keys.h"
#include "storage/convert/convert_util.h"
#include "storage/device/device_util.h"
#include "storage/prefs/encrypted_player_prefs.h"

namespace Jorvu {
namespace {

using EncryptedPlayerPrefs::GetInt;
using EncryptedPlayerPrefs::SetInt;
using engine::GamesService;
using engine::LeaderboardPage;

constexpr float kLoginTimeoutSeconds = 13;
constexpr int kTopScores = 25;

GamesService& Service() { return GamesService::instance(); }

// A type of its own, because PerRun finds its object by type.
struct SignIns {
  engine::Event<> event;
};

// A service that breaks down must not take its caller with it.
template <class Request>
void Attempt(const char* operation, const Request& request) {
  try {
    request();
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("[JORVU::SocialControl] ") + operation + ":: " + error.what());
  }
}

}  // namespace

void SocialControl::OnCreate() {
  // The service is activated before its sign-in state is read. A session that it already holds
  // sets loggedIn here without raising onSignedIn.
  Service().Activate(true);
  isInitialized = true;
  UpdateLoginState();
  UINavigationController::onSceneChangeRequested().Add({this, &SocialControl::ClearLoginHandle});
}

engine::Event<>& SocialControl::onSignedIn() { return engine::PerRun<SignIns>().event; }

bool SocialControl::isFirstAccess() const { return GetInt(SOCIAL_ACCESSED) != 1; }
bool SocialControl::isLogInSuccessed() const { return GetInt(SOCIAL_LOGGED_IN) == 1; }
// True only while the stored count of ended sign-ins is 1. OnAuthenticate moves it from 0 to 1 and
// then to 2, where it stays.
bool SocialControl::isFirstLogin() const { return GetInt(SOCIAL_FIRST_LOGIN) == 1; }

std::string SocialControl::userId() const {
  return canUse() ? Service().localUser().id : DeviceUtil::GetAdvertisingIdentifier();
}

std::string SocialControl::userName() const {
  const std::string& name = Service().localUser().name;
  // Signed out, userId is the advertising identifier, so the nick is made from that. A signed-in
  // player with an empty name gets one made from the service's id.
  return canUse() && !name.empty() ? name : ConvertUtil::CreateNick(userId());
}

void SocialControl::RegistLoginHandle(engine::Callback<> onStart, Result onFinish) {
  sceneName = engine::Scenes::activeName();
  onStartLogin = std::move(onStart);
  onFinishLogin = std::move(onFinish);
}

void SocialControl::ClearLoginHandle() {
  sceneName.clear();
  onStartLogin = {};
  onFinishLogin = {};
}

// After ClearLoginHandle the stored name is empty and does not match a named scene, so cleared
// handlers count as out of date.
bool SocialControl::HandlersAreCurrent() const { return sceneName == engine::Scenes::activeName(); }

void SocialControl::Check(Result callback, bool forceRetry) {
  if (isFirstAccess()) {
    // Stored before the sign-in ends. If the game is closed halfway, the next start is no longer a
    // first one, and without a stored success it does not ask again unless forceRetry is set.
    SetInt(SOCIAL_ACCESSED, 1);
  } else if (!isLogInSuccessed() && !forceRetry) {
    // No sign-in will follow, so the handlers registered for it are dropped.
    ClearLoginHandle();
    return callback(loggedIn);
  }
  Login(std::move(callback));
}

// Callers that arrive during a running sign-in join the same event and are answered together. Each
// such call also restarts the time-out and asks the service again.
void SocialControl::Login(Result callback, bool ignoreTimeout) {
  if (loggedIn) {
    ClearLoginHandle();
    return callback(true);
  }
  // Kept before anything can stall, so that the time-out has someone to answer.
  onLoginCallback.AddOnce(std::move(callback));
  checkTimeout.Stop();
  if (!ignoreTimeout) {
    // A time-out goes the same way as a refusal, so the waiting callers, the handlers and the
    // stored state are all dealt with in one place.
    checkTimeout =
        TaskUtil::DelayCall(kLoginTimeoutSeconds, {this, [this] { OnAuthenticate(false); }}, true);
  }
  if (HandlersAreCurrent()) engine::Guarded([this] { onStartLogin.CallOnce(); });
  // Authentication begins only when this request answers. The time-out is already running, so it
  // covers this step as well.
  DeviceUtil::RequestAdvertisingIdentifier({this, &SocialControl::Authenticate});
}

void SocialControl::Authenticate() {
  Service().Authenticate({this, &SocialControl::OnAuthenticate});
}

void SocialControl::OnAuthenticate(bool success) {
  checkTimeout.Stop();
  // Read before UpdateLoginState overwrites it. If a time-out leaves loggedIn false and a later
  // answer makes it true, onSignedIn is raised on that later answer.
  const bool wasLoggedIn = loggedIn;
  UpdateLoginState();
  SetInt(SOCIAL_LOGGED_IN, loggedIn ? 1 : 0);
  const int endings = GetInt(SOCIAL_FIRST_LOGIN);
  if (endings == 0 || endings == 1) SetInt(SOCIAL_FIRST_LOGIN, endings + 1);

  // loggedIn comes from the service itself, so it can be true while success is false, as when the
  // time-out fires just after a sign-in. The callers then hear false, but the player counts as
  // signed in.
  const bool result = loggedIn && success;
  if (HandlersAreCurrent()) engine::Guarded([&] { onFinishLogin(result); });
  // Cleared once used, so an answer that comes after the time-out does not run the finish handler
  // a second time.
  ClearLoginHandle();
  onLoginCallback(result);
  if (loggedIn && !wasLoggedIn) onSignedIn()();
}

void SocialControl::Logout(Result callback) {
  // With this at 0, Check leaves the player signed out at later starts unless forceRetry is set.
  SetInt(SOCIAL_LOGGED_IN, 0);
  Service().SignOut();
  loggedIn = false;
  callback(true);
}

void SocialControl::UpdateLoginState() { loggedIn = Service().isSignedIn(); }

void SocialControl::SetScore(const std::string& id, int score, Result callback) {
  if (!canUse() || id.empty()) return callback(false);
  Attempt("SetScore", [&] { Service().ReportScore(id, score, callback); });
}

void SocialControl::SetAchievement(const std::string& id, float current, Result callback) {
  if (!canUse() || id.empty()) return callback(false);
  if (const auto synced = syncedAchievements.find(id); synced != syncedAchievements.end()) {
    // With 40 reported, another 40 or a 30 answers true without a request, while 55 is sent. Once
    // completed, nothing more is sent.
    if (synced->second.completed || current <= synced->second.progress) return callback(true);
  }
  const auto onAnswer = [this, id, current, callback](bool success) {
    // Stored only on success, so a failed report leaves the old progress in place and the same
    // value can be sent again.
    if (success) syncedAchievements[id] = {current, current == 100};
    callback(success);
  };
  Attempt("SetAchievement", [&] { Service().ReportProgress(id, current, {this, onAnswer}); });
}

void SocialControl::LoadAchievements() {
  const auto onAnswer = [this](const std::optional<std::vector<engine::AchievementProgress>>& all) {
    // Emptied even when the load fails. SetAchievement then finds no earlier progress and sends
    // the next report to the service.
    syncedAchievements.clear();
    if (!all) return;
    for (const engine::AchievementProgress& one : *all) {
      syncedAchievements[one.id] = {static_cast<float>(one.percent), one.completed};
    }
  };
  // The game's own are all that it can have reported.
  Attempt("LoadAchievements", [&] {
    Service().LoadAchievements(SocialAchieveKeys::AllAchieveKeys(), {this, onAnswer});
  });
}

void SocialControl::ShowLeaderboard(Result callback) {
  ShowSignedIn(&GamesService::ShowLeaderboards, std::move(callback));
}

void SocialControl::ShowAchievements(Result callback) {
  ShowSignedIn(&GamesService::ShowAchievements, std::move(callback));
}

// Takes the screen to open as a member function pointer, so both screens share one path. The
// callback hears true only when the player is signed in and the guarded call reports success.
void SocialControl::ShowSignedIn(void (GamesService::*show)(), Result callback) {
  const auto open = [show, callback](bool signedIn) {
    const bool opened = signedIn && engine::Guarded([&] { (Service().*show)(); });
    callback(opened);
  };
  if (canUse()) return open(true);
  Login({this, open});
}

std::optional<engine::PlayerProfile> SocialControl::CachedProfile(const std::string& uid) const {
  const auto found = userProfiles.find(uid);
  if (found == userProfiles.end()) return std::nullopt;
  return found->second;
}

// Fetches only the profiles that are not cached yet. When there are none, or the player is signed
// out, onDone runs before this method returns.
void SocialControl::CacheProfiles(std::vector<std::string> uids, engine::Callback<> onDone) {
  std::erase_if(uids, [this](const std::string& uid) { return userProfiles.contains(uid); });
  if (uids.empty() || !canUse()) return onDone();
  const auto onAnswer =
      [this, onDone](const std::optional<std::vector<engine::PlayerProfile>>& profiles) {
        // A failed load still runs onDone. The users stay uncached, so a later page asks for them
        // again.
        if (profiles) {
          for (const engine::PlayerProfile& profile : *profiles) userProfiles[profile.id] = profile;
        }
        onDone();
      };
  Service().LoadUsers(std::move(uids), {this, onAnswer});
}

void SocialControl::LoadProfile(const std::string& uid, Answer<engine::PlayerProfile> callback) {
  // Answers nothing when the profile is still not in the cache after the load.
  CacheProfiles({uid}, {this, [this, uid, callback] { callback(CachedProfile(uid)); }});
}

void SocialControl::LoadPage(const std::string& id, int from, int count,
                             Answer<LeaderboardPage> callback) {
  if (!canUse() || id.empty()) return callback(std::nullopt);
  const auto onPage = [this, callback](const std::optional<LeaderboardPage>& page) {
    if (!page) return callback(std::nullopt);
    std::vector<std::string> uids;
    for (const engine::ScoreEntry& entry : page->entries) uids.push_back(entry.userId);
    // The page is captured by copy, because the reference passed to onPage need not outlive this
    // call while the profiles are loading.
    CacheProfiles(std::move(uids), {this, [callback, page] { callback(page); }});
  };
  Service().LoadPage(id, from, count, {this, onPage});
}

void SocialControl::LoadScores(const std::string& id, int rankFrom, int rankLength,
                               Answer<UserRanks> callback) {
  const auto onPage = [this, callback](const std::optional<LeaderboardPage>& page) {
    if (!page) return callback(std::nullopt);
    // Kept as it is when the page has no entry of the player's own: the id is filled in, the name
    // is empty and the rank is -1.
    UserRank me{.uid = userId(), .rank = -1};
    if (const auto& own = page->own) {
      me = {.uid = own->userId,
            .name = userName(),
            .rank = own->rank,
            .score = static_cast<int>(own->value)};
    }
    callback(UserRanks{ParseScores(page->entries), me, page->total});
  };
  LoadPage(id, rankFrom, rankLength, {this, onPage});
}

void SocialControl::LoadScores(const std::string& id, Answer<ScoreEntries> callback) {
  const auto onPage = [callback](const std::optional<LeaderboardPage>& page) {
    callback(page ? std::optional(page->entries) : std::nullopt);
  };
  // Starts at rank 1 and asks for 25 entries, so a full page covers ranks 1 to 25.
  LoadPage(id, 1, kTopScores, {this, onPage});
}

void SocialControl::LoadScores(const std::string& id, Answer<std::vector<UserRank>> callback) {
  const auto onEntries = [this, callback](const std::optional<ScoreEntries>& entries) {
    // An empty leaderboard is answered like a failed load, so a caller that gets rows has at least
    // one.
    if (!entries || entries->empty()) return callback(std::nullopt);
    std::vector<UserRank> rows;
    for (const engine::ScoreEntry& entry : *entries) rows.push_back(ToRow(entry));
    callback(rows);
  };
  // The Answer type is spelled out because it selects the overload that gives raw entries.
  LoadScores(id, Answer<ScoreEntries>{this, onEntries});
}

std::vector<SocialControl::UserRank> SocialControl::ParseScores(const ScoreEntries& entries) const {
  std::vector<UserRank> rows;
  std::set<std::string> listed;
  for (const engine::ScoreEntry& entry : entries) {
    // insert reports false for an id already in the set. Entries of users A, B, A therefore give
    // the rows A, B, in the order of the page.
    if (listed.insert(entry.userId).second) rows.push_back(ToRow(entry));
  }
  return rows;
}

SocialControl::UserRank SocialControl::ToRow(const engine::ScoreEntry& entry) const {
  // A user without a cached profile is shown by id, so a failed profile load does not remove the
  // row.
  const engine::PlayerProfile profile =
      CachedProfile(entry.userId).value_or(engine::PlayerProfile{.name = entry.userId});
  return {entry.userId,    profile.name, profile.image, entry.rank, static_cast<int>(entry.value),
          profile.isFriend};
}

}  // namespace Jorvu
