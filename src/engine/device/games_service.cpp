#include "engine/device/games_service.h"

#include <algorithm>
#include <cmath>

#include "engine/base/per_run.h"
#include "engine/base/run_config.h"
#include "engine/base/time.h"
#include "engine/prefs/database.h"

namespace engine {
namespace {

constexpr double kComplete = 100;

ScoreEntry ToEntry(const Database::Row& row) {
  return {std::get<std::string>(row[0]), std::get<int64_t>(row[1]),
          static_cast<int>(std::get<int64_t>(row[2])), std::get<int64_t>(row[3])};
}

GamesService::Answer<bool> AsSuccess(Callback<bool> onAnswer) {
  return GamesService::Answer<bool>::SelfContained(
      [onAnswer](const std::optional<bool>& done) { onAnswer(done.has_value()); });
}

}  // namespace

// The database, opened when it is first needed. Only the worker's thread uses it.
class GamesService::Store {
 public:
  // Nothing when the query failed; the next one then opens and checks the file afresh.
  template <class T, class Query>
  std::optional<T> Ask(const Query& query) {
    try {
      if (!database) Connect();
      return query(*database);
    } catch (const std::exception& error) {
      database.reset();
      if (!std::exchange(hasWarned, true)) Log::Warning("Cannot use " + path + ": " + error.what());
      return std::nullopt;
    }
  }

 private:
  void Connect() {
    static const Database::Schema kSchema = {
        "CREATE TABLE IF NOT EXISTS scores (leaderboard TEXT, player TEXT, value INTEGER NOT NULL,"
        " time INTEGER NOT NULL, PRIMARY KEY (leaderboard, player))",
        "CREATE TABLE IF NOT EXISTS achievements (id TEXT PRIMARY KEY, percent REAL NOT NULL)"};
    Database::ReadOrSetAside(path, kSchema, [](Database&) {});
    database = Database::Open(path, kSchema);
  }

  const std::string path = CurrentRun().dataFolder + "/" + kFileName;
  std::optional<Database> database;
  bool hasWarned = false;
};

GamesService& GamesService::instance() { return PerRun<GamesService>(); }

GamesService::GamesService() : store(std::make_unique<Store>()) {}
GamesService::~GamesService() = default;

template <class T, class Query>
void GamesService::Request(Query query, Answer<T> onAnswer) {
  if (conditions.throwOnRequests) throw std::runtime_error("The games service broke down.");
  const auto result = std::make_shared<std::optional<T>>();
  const bool accepted = signedIn && !conditions.failRequests;
  const auto ticket = worker.Post([this, result, query, accepted] {
    if (accepted) *result = store->Ask<T>(query);
  });
  const auto isReady = [this, ticket] {
    // On a virtual clock the frame of the answer must not depend on the speed of the disk.
    if (CurrentRun().virtualClockStart) worker.WaitFor(ticket);
    return worker.IsDone(ticket);
  };
  replies.After(0, Callback<>::SelfContained([result, onAnswer] { onAnswer(*result); }), isReady);
}

void GamesService::Activate(bool withDebugLog) {
  activated = true;
  debugLog = withDebugLog;
}

void GamesService::Authenticate(Callback<bool> onAnswer) {
  const auto answer = [this, onAnswer] {
    signedIn = activated && !conditions.refuseSignIn;
    if (debugLog) Log::Info(signedIn ? "Games service: signed in" : "Games service: refused");
    onAnswer(signedIn);
  };
  replies.After(conditions.signInSeconds, {this, answer});
}

void GamesService::ReportScore(const std::string& leaderboard, int64_t score,
                               Callback<bool> onAnswer) {
  const auto now = static_cast<int64_t>(Clock::UtcNow());
  const auto write = [leaderboard, score, now, playerId = player.id](Database& database) {
    database.Run(
        "INSERT INTO scores VALUES (?, ?, ?, ?) ON CONFLICT DO UPDATE"
        " SET value = excluded.value, time = excluded.time WHERE excluded.value > value",
        {leaderboard, playerId, score, now});
    return true;
  };
  Request<bool>(write, AsSuccess(std::move(onAnswer)));
}

void GamesService::ReportProgress(const std::string& achievement, double percent,
                                  Callback<bool> onAnswer) {
  const double kept = std::isnan(percent) ? 0 : std::clamp(percent, 0.0, kComplete);
  const auto write = [achievement, kept](Database& database) {
    database.Run(
        "INSERT INTO achievements VALUES (?, ?) ON CONFLICT DO UPDATE"
        " SET percent = excluded.percent WHERE excluded.percent > percent",
        {achievement, kept});
    return true;
  };
  Request<bool>(write, AsSuccess(std::move(onAnswer)));
}

void GamesService::LoadAchievements(Answer<std::vector<AchievementProgress>> onAnswer) {
  const auto read = [](Database& database) {
    std::vector<AchievementProgress> all;
    for (const Database::Row& row : database.Run("SELECT id, percent FROM achievements")) {
      const double percent = std::get<double>(row[1]);
      all.push_back({std::get<std::string>(row[0]), percent, percent >= kComplete});
    }
    return all;
  };
  Request<std::vector<AchievementProgress>>(read, std::move(onAnswer));
}

void GamesService::LoadUsers(std::vector<std::string> ids,
                             Answer<std::vector<PlayerProfile>> onAnswer) {
  std::vector<PlayerProfile> known;
  if (std::find(ids.begin(), ids.end(), player.id) != ids.end()) known.push_back(player);
  Request<std::vector<PlayerProfile>>([known](Database&) { return known; }, std::move(onAnswer));
}

void GamesService::LoadPage(const std::string& leaderboard, int from, int count,
                            Answer<LeaderboardPage> onAnswer) {
  const auto read = [leaderboard, from, count, playerId = player.id](Database& database) {
    LeaderboardPage page;
    for (const Database::Row& row :
         database.Run("SELECT player, value, rank() OVER (ORDER BY value DESC), time FROM scores"
                      " WHERE leaderboard = ? ORDER BY value DESC, time",
                      {leaderboard})) {
      const ScoreEntry entry = ToEntry(row);
      const int64_t placeOnPage = int64_t{++page.total} - std::max(from, 1);
      if (placeOnPage >= 0 && placeOnPage < count) page.entries.push_back(entry);
      if (entry.userId == playerId) page.own = entry;
    }
    return page;
  };
  Request<LeaderboardPage>(read, std::move(onAnswer));
}

}  // namespace engine
