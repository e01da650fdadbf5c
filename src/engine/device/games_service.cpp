#include "engine/device/games_service.h"

#include <algorithm>
#include <cmath>

#include "engine/base/format.h"
#include "engine/base/per_run.h"
#include "engine/base/run_config.h"
#include "engine/base/time.h"
#include "engine/prefs/database.h"

namespace engine {
namespace {

constexpr double kComplete = 100;
// Enough of a hostile file's text to tell its rows apart in the log.
constexpr size_t kShownBytes = 40;
constexpr size_t kNamedFaults = 3;

const Database::Schema kSchema = {
    "CREATE TABLE IF NOT EXISTS scores (leaderboard TEXT, player TEXT, value INTEGER NOT NULL,"
    " time INTEGER NOT NULL, PRIMARY KEY (leaderboard, player))",
    "CREATE TABLE IF NOT EXISTS achievements (id TEXT PRIMARY KEY, percent REAL NOT NULL)"};

// A row that is not of the shape that the service writes.
class RowFault : public DatabaseError {
 public:
  explicit RowFault(const std::string& fault) : DatabaseError(fault, true) {}
};

// What each column of a table holds in the rows that the service writes. The columns' affinities
// let a file hold other types there, and a row of another shape is one that the service did not
// write.
struct Shape {
  struct Column {
    const char* name;
    const char* type;
  };
  const char* table;
  std::vector<Column> columns;
  // The columns that tell the rows apart.
  size_t keyColumns;

  // The rowid, the columns and their types, in that order, of the rows that the clause picks.
  std::string Select(std::string_view clause) const {
    std::string names = "rowid", types;
    for (const Column& column : columns) {
      names += Format(", {0}", column.name);
      types += Format(", typeof({0})", column.name);
    }
    return Format("SELECT {0}{1} FROM {2} {3}", names, types, table, clause);
  }

  std::string IsSound() const {
    std::string test;
    for (const Column& column : columns) {
      test +=
          Format("{0}typeof({1}) = '{2}'", test.empty() ? "" : " AND ", column.name, column.type);
    }
    return test;
  }

  const Database::Value& At(const Database::Row& row, size_t column) const {
    return row.at(1 + column);
  }

  // What is wrong with a row that Select answered, naming the row; nothing when it is sound.
  std::optional<std::string> Fault(const Database::Row& row) const {
    for (size_t i = 0; i < columns.size(); ++i) {
      const auto* type = std::get_if<std::string>(&row.at(1 + columns.size() + i));
      if (type && *type == columns[i].type) continue;
      std::string keys;
      for (size_t key = 0; key < keyColumns; ++key) {
        keys += Format("{0}{1} {2}", key == 0 ? "" : ", ", columns[key].name, Shown(At(row, key)));
      }
      const auto* rowid = std::get_if<int64_t>(&row.at(0));
      return Format("row {0} of {1} ({2}) holds {3} as its {4}, where {5} belongs",
                    rowid ? *rowid : 0, table, keys, TypeWords(type ? *type : ""), columns[i].name,
                    TypeWords(columns[i].type));
    }
    return std::nullopt;
  }

  // The row's columns, once they are known to be of the right types and to hold the keys under
  // which the query found them: an index that disagrees with its table is damage that the file's
  // quick check does not see.
  Database::Row Checked(Database::Row row, std::initializer_list<Database::Value> keys = {}) const {
    if (const auto fault = Fault(row)) throw RowFault(*fault);
    size_t key = 0;
    for (const Database::Value& expected : keys) {
      if (At(row, key) != expected) {
        throw RowFault(Format("row {0} of {1} holds {2} {3} but is filed under {4}",
                              std::get<int64_t>(row.at(0)), table, columns[key].name,
                              Shown(At(row, key)), Shown(expected)));
      }
      ++key;
    }
    return {row.begin() + 1, row.begin() + 1 + static_cast<ptrdiff_t>(columns.size())};
  }

  static std::string TypeWords(std::string_view type) {
    if (type == "integer") return "a whole number";
    if (type == "real") return "a number";
    if (type == "text") return "a text";
    if (type == "blob") return "raw bytes";
    return "nothing";
  }

  // A text from the file, cut short and in plain letters, so that nothing in it can pass for
  // another line or garble the log.
  static std::string Shown(const Database::Value& value) {
    if (const auto* whole = std::get_if<int64_t>(&value)) return std::to_string(*whole);
    if (std::holds_alternative<double>(value)) return Format("{0}", std::get<double>(value));
    const auto* text = std::get_if<std::string>(&value);
    if (!text) return "NULL";
    std::string shown = "'";
    for (const char c : std::string_view(*text).substr(0, kShownBytes)) {
      shown += c >= ' ' && c < 0x7f ? c : '?';
    }
    return shown + (text->size() > kShownBytes ? "...'" : "'");
  }
};

const Shape kScores{
    "scores",
    {{"leaderboard", "text"}, {"player", "text"}, {"value", "integer"}, {"time", "integer"}},
    2};
const Shape kAchievements{"achievements", {{"id", "text"}, {"percent", "real"}}, 1};

ScoreEntry ToEntry(const Database::Row& row, int rank) {
  return {std::get<std::string>(row[1]), std::get<int64_t>(row[2]), rank,
          std::get<int64_t>(row[3])};
}

GamesService::Answer<bool> AsSuccess(Callback<bool> onAnswer) {
  return GamesService::Answer<bool>::SelfContained(
      [onAnswer](const std::optional<bool>& done) { onAnswer(done.has_value()); });
}

// The rows of sound shape, to be written into a new file.
struct Carried {
  std::vector<Database::Row> scores;
  std::vector<Database::Row> achievements;
};

}  // namespace

// The database, opened when it is first needed. Only the worker's thread uses it.
class GamesService::Store {
 public:
  // Nothing when the query failed; the next one then opens and checks the file afresh. A row that
  // a query cannot use has the file written again with what is sound, and the query retried.
  template <class T, class Query>
  std::optional<T> Ask(const Query& query) {
    std::optional<std::string> fault;
    for (;;) {
      try {
        if (!database) Connect(fault);
        return query(*database);
      } catch (const std::exception& error) {
        database.reset();
        if (!fault && dynamic_cast<const RowFault*>(&error)) {
          fault = error.what();
          continue;
        }
        if (!std::exchange(hasWarned, true)) {
          Log::Warning("Cannot use " + path + ": " + error.what());
        }
        return std::nullopt;
      }
    }
  }

 private:
  // A file that holds more than the service writes, or one in which a query met a row that it
  // cannot use, is written again with the rows of sound shape, and the whole file is set aside.
  // Only then is every row read: checking each row of a sound file would make each start cost as
  // much as the file is large.
  void Connect(const std::optional<std::string>& fault) {
    Carried carried;
    int64_t unsound = 0;
    std::vector<std::string> faults;
    const Database::Reading reading = Database::ReadOrSetAside(path, kSchema, [&](Database& file) {
      if (!fault && file.IsOwn(kSchema)) return;
      for (const Shape* shape : {&kScores, &kAchievements}) {
        const std::string test = Format("NOT ({0})", shape->IsSound());
        unsound += std::get<int64_t>(
            file.Run(Format("SELECT count(*) FROM {0} WHERE {1}", shape->table, test).c_str())
                .at(0)
                .at(0));
        const std::string named = shape->Select(Format("WHERE {0} LIMIT {1}", test, kNamedFaults));
        for (const Database::Row& row : file.Run(named.c_str())) {
          if (faults.size() < kNamedFaults) faults.push_back(shape->Fault(row).value_or("?"));
        }
      }
      Gather(file, kScores, carried.scores);
      Gather(file, kAchievements, carried.achievements);
    });
    std::string what;
    for (const std::string& one : faults) what += (what.empty() ? "" : "; ") + one;
    if (reading == Database::Reading::Read && unsound > 0) {
      Log::Error(
          Format("{0} holds rows that the game never writes ({1} of them; {2}). They were left "
                 "out, and the file was moved to {3}",
                 path, unsound, what, Database::SetAside(path)));
    } else if (reading == Database::Reading::Read && fault) {
      Log::Error(
          Format("{0} is damaged ({1}). What the game wrote was read, and the file was "
                 "moved to {2}",
                 path, *fault, Database::SetAside(path)));
    } else if (reading == Database::Reading::ReadAndSetAside && unsound > 0) {
      Log::Error(
          Format("{0} also held rows that the game never writes ({1} of them; {2}). They were "
                 "left out, and stay in the copy set aside",
                 path, unsound, what));
    }
    // Otherwise the file stays, and with it all that was gathered.
    if (reading == Database::Reading::NoFile) carried = {};
    database = Database::Open(path, kSchema);
    if (carried.scores.empty() && carried.achievements.empty()) return;
    database->Transaction([&] {
      for (const Database::Row& row : carried.scores) {
        database->Run("INSERT OR IGNORE INTO scores VALUES (?, ?, ?, ?)",
                      {row[0], row[1], row[2], row[3]});
      }
      for (const Database::Row& row : carried.achievements) {
        database->Run("INSERT OR IGNORE INTO achievements VALUES (?, ?)", {row[0], row[1]});
      }
    });
  }

  static void Gather(Database& file, const Shape& shape, std::vector<Database::Row>& rows) {
    // From the table itself, which holds what was written, whatever its index says.
    const std::string sound = shape.Select(Format("NOT INDEXED WHERE {0}", shape.IsSound()));
    file.ForEach(sound.c_str(), {},
                 [&](Database::Row& row) { rows.push_back(shape.Checked(std::move(row))); });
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

void GamesService::LoadAchievements(std::vector<std::string> ids,
                                    Answer<std::vector<AchievementProgress>> onAnswer) {
  const auto read = [ids = std::move(ids)](Database& database) {
    // Found through the index and read from the table, so that the two are seen to agree.
    static const std::string kOne =
        kAchievements.Select("WHERE rowid = (SELECT rowid FROM achievements WHERE id = ?)");
    std::vector<AchievementProgress> known;
    for (const std::string& id : ids) {
      for (Database::Row& row : database.Run(kOne.c_str(), {id})) {
        const double percent = std::get<double>(kAchievements.Checked(std::move(row), {id})[1]);
        known.push_back({id, percent, percent >= kComplete});
      }
    }
    return known;
  };
  Request<std::vector<AchievementProgress>>(read, std::move(onAnswer));
}

void GamesService::LoadUsers(std::vector<std::string> ids,
                             Answer<std::vector<PlayerProfile>> onAnswer) {
  std::vector<PlayerProfile> known;
  if (std::find(ids.begin(), ids.end(), player.id) != ids.end()) known.push_back(player);
  Request<std::vector<PlayerProfile>>([known](Database&) { return known; }, std::move(onAnswer));
}

// A leaderboard may hold any number of rows, so a page reads only its own, and finds ranks by
// counting: the rank of a score is one more than the number of higher ones.
void GamesService::LoadPage(const std::string& leaderboard, int from, int count,
                            Answer<LeaderboardPage> onAnswer) {
  const auto read = [leaderboard, from, count, playerId = player.id](Database& database) {
    static const std::string kRange =
        kScores.Select("WHERE leaderboard = ? ORDER BY value DESC, time, player LIMIT ? OFFSET ?");
    static const std::string kOwn = kScores.Select(
        "WHERE rowid = (SELECT rowid FROM scores WHERE leaderboard = ? AND player = ?)");
    const auto higher = [&](const Database::Value& value) {
      return static_cast<int>(std::get<int64_t>(
          database.Run("SELECT count(*) FROM scores WHERE leaderboard = ? AND value > ?",
                       {leaderboard, value})[0][0]));
    };
    LeaderboardPage page;
    page.total = static_cast<unsigned>(std::get<int64_t>(
        database.Run("SELECT count(*) FROM scores WHERE leaderboard = ?", {leaderboard})[0][0]));
    const int64_t first = std::max(from, 1);
    if (count > 0 && first <= int64_t{page.total}) {
      int64_t place = first;
      for (Database::Row& found :
           database.Run(kRange.c_str(), {leaderboard, int64_t{count}, first - 1})) {
        const Database::Row row = kScores.Checked(std::move(found));
        // Below the first, a score that differs from the one above has all above it higher.
        const bool tied =
            !page.entries.empty() && page.entries.back().value == std::get<int64_t>(row[2]);
        const int rank = page.entries.empty() ? higher(row[2]) + 1
                         : tied               ? page.entries.back().rank
                                              : static_cast<int>(place);
        page.entries.push_back(ToEntry(row, rank));
        ++place;
      }
    }
    for (Database::Row& found : database.Run(kOwn.c_str(), {leaderboard, playerId})) {
      const Database::Row row = kScores.Checked(std::move(found), {leaderboard, playerId});
      page.own = ToEntry(row, higher(row[2]) + 1);
    }
    return page;
  };
  Request<LeaderboardPage>(read, std::move(onAnswer));
}

}  // namespace engine
