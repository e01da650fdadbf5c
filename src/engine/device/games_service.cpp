#include "engine/device/games_service.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/base/format.h"
#include "engine/base/per_run.h"
#include "engine/base/run_config.h"
#include "engine/base/time.h"
#include "engine/prefs/database.h"
#include "engine/prefs/notices.h"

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

const std::string kOwnScore =
    kScores.Select("WHERE rowid = (SELECT rowid FROM scores WHERE leaderboard = ? AND player = ?)");
const std::string kOwnProgress =
    kAchievements.Select("WHERE rowid = (SELECT rowid FROM achievements WHERE id = ?)");

// How much of a file is taken over when it is written again: as much as the save loads at most. A
// file beyond that was not written by the game, and carrying it all would make the rewrite, and
// every start after it, grow with the file.
constexpr int64_t kMaxCarriedRows = 100'000;
constexpr int64_t kMaxCarriedBytes = int64_t{16} << 20;

// The rows of one file that a new one takes over, one at a time and never more than the bound: the
// local player's scores first, then the achievements, then the other players' scores.
struct Carrier {
  Database& from;
  Database& into;
  const std::string& playerId;
  int64_t rows = 0;
  int64_t bytes = 0;
  bool isCut = false;

  void CarryAll() {
    Carry(kScores, " AND player = ?", {playerId});
    Carry(kAchievements, "", {});
    Carry(kScores, " AND player IS NOT ?", {playerId});
  }

 private:
  void Carry(const Shape& shape, const std::string& clause,
             std::initializer_list<Database::Value> arguments) {
    // From the table itself, which holds what was written, whatever its index says. One more row
    // than fits tells whether anything was left behind.
    const std::string query =
        shape.Select(Format("NOT INDEXED WHERE {0}{1} LIMIT {2}", shape.IsSound(), clause,
                            std::max<int64_t>(0, kMaxCarriedRows - rows) + 1));
    const std::string insert = &shape == &kScores
                                   ? "INSERT OR IGNORE INTO scores VALUES (?, ?, ?, ?)"
                                   : "INSERT OR IGNORE INTO achievements VALUES (?, ?)";
    from.ForEach(query.c_str(), arguments, [&](Database::Row& found) {
      const Database::Row row = shape.Checked(std::move(found));
      int64_t size = 0;
      for (const Database::Value& value : row) {
        const auto* text = std::get_if<std::string>(&value);
        size += text ? static_cast<int64_t>(text->size()) : int64_t{8};
      }
      if (rows >= kMaxCarriedRows || bytes + size > kMaxCarriedBytes) {
        isCut = true;
        return;
      }
      ++rows;
      bytes += size;
      if (row.size() == 4) {
        into.Run(insert.c_str(), {row[0], row[1], row[2], row[3]});
      } else {
        into.Run(insert.c_str(), {row[0], row[1]});
      }
    });
  }
};

// The rows of a file that are not of the shape that the service writes: how many, and the first
// few by name. Counted by the file itself, so that none of them is ever held.
struct Census {
  int64_t unsound = 0;
  std::string named;

  static Census Of(Database& file) {
    Census census;
    size_t names = 0;
    for (const Shape* shape : {&kScores, &kAchievements}) {
      const std::string test = Format("NOT ({0})", shape->IsSound());
      census.unsound += std::get<int64_t>(
          file.Run(Format("SELECT count(*) FROM {0} NOT INDEXED WHERE {1}", shape->table, test)
                       .c_str())
              .at(0)
              .at(0));
      const std::string named =
          shape->Select(Format("NOT INDEXED WHERE {0} LIMIT {1}", test, kNamedFaults));
      file.ForEach(named.c_str(), {}, [&](const Database::Row& row) {
        if (names++ >= kNamedFaults) return;
        census.named += (census.named.empty() ? "" : "; ") + shape->Fault(row).value_or("?");
      });
    }
    return census;
  }
};

// The file at a path as the system sees it, so that a file can be told from another one put in
// its place, or from itself after a change.
struct Stamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t changed = 0;
  nlink_t names = 0;

  static std::optional<Stamp> Of(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return std::nullopt;
    return Stamp{info.st_dev, info.st_ino, info.st_size,
                 int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec,
                 info.st_nlink};
  }

  bool IsSameFile(const Stamp& other) const {
    return device == other.device && inode == other.inode;
  }
  bool operator==(const Stamp&) const = default;
};

// Where a file that the game made is to be found, and in whose words.
std::string AtFault(const std::exception& error, const std::string& otherwise) {
  const auto* fault = dynamic_cast<const DatabaseError*>(&error);
  return Format("{0} ({1})", fault && !fault->file.empty() ? fault->file : otherwise, error.what());
}

// What stands at the records' name, beside what the game last opened there.
enum class Identity { Own, Gone, Replaced, MoreNames };

// Where the records lie: the file in the data folder, or a file's bytes in memory. Each answers
// for what a file of its kind needs beyond what the service asks of it.
class RecordsFile {
 public:
  explicit RecordsFile(std::string name) : name(std::move(name)) {}
  virtual ~RecordsFile() = default;

  // As Database::Read.
  virtual Database::Reading Read(const std::function<void(Database&)>& read, std::string* why) = 0;
  // The file found, unchanged, as Read read it: with its log or without.
  virtual Database OpenFound(bool withLog) = 0;
  // As Database::Replace; answers the name under which the old file is kept.
  virtual std::string Replace(const std::function<void(Database&)>& fill, bool keepOld) = 0;
  // The file for reading and writing, made with its tables when there is none.
  virtual Database Open() = 0;
  // The file has just passed its checks; until it changes it needs them no more.
  virtual void PassedChecks() = 0;
  virtual bool NeedsChecks() = 0;
  virtual Identity CheckIdentity() = 0;
  // Readies the place for a whole new file, as the one opened is no longer there.
  virtual void BeforeWritingAgain(Identity identity) = 0;
  // What the connection wrote stays where the file lies.
  virtual void Keep(Database& connection) = 0;

  const std::string name;
};

class FileInFolder : public RecordsFile {
 public:
  FileInFolder() : RecordsFile(CurrentRun().dataFolder + "/" + GamesService::kFileName) {}

  Database::Reading Read(const std::function<void(Database&)>& read, std::string* why) override {
    return Database::Read(name, kSchema, read, why);
  }
  Database OpenFound(bool withLog) override { return Database::OpenUntouched(name, withLog); }
  std::string Replace(const std::function<void(Database&)>& fill, bool keepOld) override {
    return Database::Replace(name, kSchema, fill, keepOld);
  }
  Database Open() override {
    Database database = Database::Open(name, kSchema);
    opened = Stamp::Of(name);
    openedLog = Stamp::Of(name + "-wal");
    checked.reset();
    return database;
  }
  void PassedChecks() override { checked = Stamp::Of(name); }
  bool NeedsChecks() override { return !checked || Stamp::Of(name) != checked; }

  // Like SQLite's own check on an open file, by what the name leads to now: writes into a file
  // that was deleted or replaced under the game would succeed, and be lost.
  Identity CheckIdentity() override {
    const std::optional<Stamp> now = Stamp::Of(name);
    if (!now) return Identity::Gone;
    if (!opened || !now->IsSameFile(*opened)) return Identity::Replaced;
    if (now->names > 1) return Identity::MoreNames;
    return Identity::Own;
  }

  void BeforeWritingAgain(Identity identity) override {
    std::error_code ignored;  // Replacing reports it.
    std::filesystem::create_directories(std::filesystem::path(name).parent_path(), ignored);
    // The game's own log beside another program's file would be kept with it, and replayed onto
    // it by any reader of the copy. What the log holds is read through the connection.
    const std::optional<Stamp> log = Stamp::Of(name + "-wal");
    if (identity == Identity::Replaced && log && openedLog && log->IsSameFile(*openedLog)) {
      std::filesystem::remove(name + "-wal", ignored);
    }
  }

  void Keep(Database&) override {}

 private:
  // The file that the connection opened and its log, and a file that passed its checks but could
  // not be opened for writing.
  std::optional<Stamp> opened, openedLog, checked;
};

// The file's bytes, which every change replaces. Damaged copies are kept beside them in memory.
class FileInMemory : public RecordsFile {
 public:
  explicit FileInMemory(std::shared_ptr<std::string> image)
      : RecordsFile(Format("{0} in memory", GamesService::kFileName)), image(std::move(image)) {}

  Database::Reading Read(const std::function<void(Database&)>& read, std::string* why) override {
    std::string fault;
    const Database::Reading reading = Database::ReadImage(*image, name, kSchema, read, &fault);
    if (reading == Database::Reading::NoFile && !image->empty()) {
      Notice(LogType::Error,
             Format("{0} is damaged ({1}) and was set aside as {2}", name, fault, SetAside()));
      image->clear();
    }
    if (why) *why = fault;
    return reading;
  }
  Database OpenFound(bool) override { return Database::FromImage(*image, name, false); }
  std::string Replace(const std::function<void(Database&)>& fill, bool keepOld) override {
    std::string made = Database::BuildImage(kSchema, fill);
    std::string aside = keepOld && !image->empty() ? SetAside() : std::string();
    *image = std::move(made);
    isChecked = false;
    return aside;
  }
  // Nothing can change the bytes between their checks and this, so a file that passed them is
  // opened as it is.
  Database Open() override {
    const bool checked = std::exchange(isChecked, false);
    if (image->empty()) {
      Database made = Database::InMemory();
      made.Make(kSchema);
      *image = made.Image();
      return made;
    }
    Database database = Database::FromImage(*image, name, true);
    if (!checked) database.Make(kSchema);
    return database;
  }
  void PassedChecks() override { isChecked = true; }
  bool NeedsChecks() override { return !isChecked; }
  Identity CheckIdentity() override { return Identity::Own; }
  void BeforeWritingAgain(Identity) override {}
  void Keep(Database& connection) override { *image = connection.Image(); }

 private:
  std::string SetAside() {
    copies.push_back(*image);
    return Format("its copy {0} in memory", copies.size());
  }

  std::shared_ptr<std::string> image;
  std::vector<std::string> copies;
  bool isChecked = false;
};

}  // namespace

// The records file, opened when it is first needed, and what is still to be written to it. Only
// the worker's thread uses it, but for what it has to say, which the main thread passes on. A score
// or progress that cannot be written is kept until it can be; a file that is no longer the one the
// game opened is never written into, and what the game holds goes to a new one in its place.
class GamesService::Store {
 public:
  Store(std::string playerId, std::unique_ptr<RecordsFile> file)
      : file(std::move(file)), path(this->file->name), playerId(std::move(playerId)) {}

  void KeepScore(const std::string& leaderboard, int64_t score, int64_t time) {
    const auto [kept, isNew] = scores.try_emplace(leaderboard, score, time);
    if (!isNew && score > kept->second.first) kept->second = {score, time};
    UpdateOwes();
  }

  void KeepProgress(const std::string& achievement, double percent) {
    const auto [kept, isNew] = progress.try_emplace(achievement, percent);
    if (!isNew) kept->second = std::max(kept->second, percent);
    UpdateOwes();
  }

  // Nothing when the query failed; the next one then opens and checks the file afresh. A row that
  // a query cannot use has the file written again with what is sound, and the query retried. What
  // is kept is written first; a report answers nothing until it is, while a read answers from the
  // file as the game has it.
  template <class T, class Query>
  std::optional<T> Ask(const Query& query, bool isReport) {
    const Notices notices([this](LogType type, const std::string& line) { Note(type, line); });
    std::optional<std::string> fault;
    for (;;) {
      try {
        const bool written = Write(fault);
        if (!database || (isReport && !written)) return std::nullopt;
        std::optional<T> answer = query(*database);
        if (written) Recover();
        return answer;
      } catch (const std::exception& error) {
        // A file that went from under the game is still read through its connection, until it is
        // written again.
        if (!stale) database.reset();
        if (!fault && dynamic_cast<const RowFault*>(&error)) {
          fault = error.what();
          continue;
        }
        Fail(error);
        return std::nullopt;
      }
    }
  }

  // A last attempt at what the file lacks, as the game quits: a file deleted, moved or replaced
  // under the game gets its records back even when nothing asked for them since.
  void Finish() {
    if (!database && !owes) return;
    Ask<bool>([](Database&) { return std::optional(true); }, true);
  }

  // Whether the file lacks something that the game holds.
  bool owesWrites() const { return owes; }

  std::vector<std::pair<LogType, std::string>> TakeNotes() {
    const std::lock_guard guard(notesMutex);
    return std::exchange(notes, {});
  }

 private:
  enum class Trouble { None, Reading, Writing };

  void Note(LogType type, std::string line) {
    const std::lock_guard guard(notesMutex);
    notes.emplace_back(type, std::move(line));
  }

  void UpdateOwes() { owes = stale || !scores.empty() || !progress.empty(); }

  // Said once as requests start failing, and again once writing works.
  void Fail(const std::exception& error) {
    if (trouble != Trouble::None) return;
    trouble = owes ? Trouble::Writing : Trouble::Reading;
    Note(LogType::Warning,
         owes ? Format("Cannot write {0}. The records and medals earned meanwhile are kept, and "
                       "written as soon as it works again.",
                       AtFault(error, path))
              : Format("Cannot use {0}.", AtFault(error, path)));
  }

  void Recover() {
    if (owes || std::exchange(trouble, Trouble::None) != Trouble::Writing) return;
    // A warning, as the failure was, so that the log that showed one shows the other.
    Note(LogType::Warning,
         Format("Writing {0} works again, and the records and medals earned meanwhile are saved.",
                path));
  }

  // Brings the file up to what the game holds. False when the disk refused, which leaves whatever
  // is open as it was; damage throws.
  bool Write(const std::optional<std::string>& fault) {
    try {
      if (!database) Connect(fault);
      if (const Identity identity = file->CheckIdentity(); identity != Identity::Own) {
        WriteAgain(identity);
      }
      WriteKept();
      return true;
    } catch (const DatabaseError& error) {
      if (error.isDamage) throw;
      Fail(error);
      return false;
    }
  }

  void WriteKept() {
    if (scores.empty() && progress.empty()) return;
    database->Transaction([&] {
      // Each row is read back, so that one of the wrong type under the player's key is seen.
      for (const auto& [leaderboard, kept] : scores) {
        database->Run(
            "INSERT INTO scores VALUES (?, ?, ?, ?) ON CONFLICT DO UPDATE"
            " SET value = excluded.value, time = excluded.time WHERE excluded.value > value",
            {leaderboard, playerId, kept.first, kept.second});
        for (Database::Row& row : database->Run(kOwnScore.c_str(), {leaderboard, playerId})) {
          kScores.Checked(std::move(row), {leaderboard, playerId});
        }
      }
      for (const auto& [achievement, percent] : progress) {
        database->Run(
            "INSERT INTO achievements VALUES (?, ?) ON CONFLICT DO UPDATE"
            " SET percent = excluded.percent WHERE excluded.percent > percent",
            {achievement, percent});
        for (Database::Row& row : database->Run(kOwnProgress.c_str(), {achievement})) {
          kAchievements.Checked(std::move(row), {achievement});
        }
      }
    });
    file->Keep(*database);
    scores.clear();
    progress.clear();
    UpdateOwes();
  }

  // A file that holds more than the service writes, or one in which a query met a row that it
  // cannot use, is written again whole with the rows of sound shape, and the file found is kept as
  // a damaged copy. Only then is every row looked at: checking each row of a sound file would make
  // each start cost as much as the file is large. A file that passed its checks is not checked
  // again while it stays unchanged, as when the disk refuses to open it for writing.
  void Connect(const std::optional<std::string>& fault) {
    if (fault || file->NeedsChecks()) Check(fault);
    database = file->Open();
  }

  void Check(const std::optional<std::string>& fault) {
    Census census;
    std::string why;
    const Database::Reading reading = file->Read(
        [&](Database& found) {
          if (!fault && found.IsOwn(kSchema)) return;
          // Counted afresh when the file is read once more without its log.
          census = Census::Of(found);
        },
        &why);
    const bool isOwn = reading != Database::Reading::ReadButNotOwn;
    if (reading == Database::Reading::NoFile || (isOwn && !fault && census.unsound == 0)) {
      file->PassedChecks();
      return;
    }
    bool isCut = false;
    // A log that is damaged together with the file is left out, as it was when the file was read.
    const bool withLog = why != Database::kForeignLogUnread;
    const std::string aside = file->Replace(
        [&](Database& fresh) {
          Database found = file->OpenFound(withLog);
          Carrier carrier{found, fresh, playerId};
          carrier.CarryAll();
          isCut = carrier.isCut;
        },
        true);
    file->PassedChecks();
    const std::string cut = isCut ? Format(
                                        " Only the player's own and the first {0} rows in all were "
                                        "taken over; the rest stay in the copy.",
                                        kMaxCarriedRows)
                                  : "";
    if (!isOwn) {
      // Nothing is lost when a log may be another file's: both are kept, and what they hold read.
      const bool isForeignLog = why == Database::kForeignLog || !withLog;
      Note(isForeignLog ? LogType::Warning : LogType::Error,
           Format("{0} {1}{2}.{3}", path, why, aside, cut));
      if (census.unsound > 0) {
        Note(LogType::Error,
             Format("{0} also held rows that the game never writes ({1} of them; {2}). They were "
                    "left out, and stay in the copy set aside",
                    path, census.unsound, census.named));
      }
    } else if (census.unsound > 0) {
      Note(LogType::Error,
           Format("{0} holds rows that the game never writes ({1} of them; {2}). They were left "
                  "out, and the file was moved to {3}.{4}",
                  path, census.unsound, census.named, aside, cut));
    } else {
      Note(LogType::Error,
           Format("{0} is damaged ({1}). What the game wrote was read, and the file was moved to "
                  "{2}.{3}",
                  path, *fault, aside, cut));
    }
  }

  // Writes what the connection still reads into a whole new file at the path. Whatever stands
  // there now is kept as a damaged copy, so that nothing that another program put there is lost;
  // a file of more names is left to the others.
  void WriteAgain(Identity identity) {
    stale = true;
    UpdateOwes();
    file->BeforeWritingAgain(identity);
    const std::string aside = file->Replace(
        [&](Database& fresh) {
          Carrier carrier{*database, fresh, playerId};
          carrier.CarryAll();
        },
        identity == Identity::Replaced);
    database.reset();
    stale = false;
    UpdateOwes();
    switch (identity) {
      case Identity::Gone:
        Note(LogType::Warning,
             Format("{0} was moved or deleted while the game ran. The records and medals were "
                    "written to it again, whole.",
                    path));
        break;
      case Identity::Replaced:
        Note(LogType::Warning,
             Format("{0} was replaced while the game ran, by another program such as a sync client "
                    "or a restored backup. The game goes on with its own records and medals, and "
                    "kept the file it found as {1}",
                    path, aside));
        break;
      case Identity::MoreNames:
        if (!std::exchange(warnedOfNames, true)) {
          Note(LogType::Warning,
               Format("{0} has more than one name. The game goes on in a file of its own, and the "
                      "others keep what they held.",
                      path));
        }
        break;
      case Identity::Own: break;
    }
    database = file->Open();
  }

  const std::unique_ptr<RecordsFile> file;
  const std::string& path;
  const std::string playerId;
  std::optional<Database> database;
  // The connection reads a file that is no longer at the path, and is to be written there again.
  bool stale = false;
  bool warnedOfNames = false;
  Trouble trouble = Trouble::None;
  // The best of each that the file may lack, by leaderboard or achievement; a score with its time.
  std::map<std::string, std::pair<int64_t, int64_t>> scores;
  std::map<std::string, double> progress;
  std::atomic<bool> owes = false;
  std::mutex notesMutex;
  std::vector<std::pair<LogType, std::string>> notes;
};

GamesService& GamesService::instance() { return PerRun<GamesService>(); }

GamesService::GamesService()
    : store(std::make_unique<Store>(player.id, std::make_unique<FileInFolder>())) {}

GamesService::GamesService(std::shared_ptr<std::string> image)
    : store(std::make_unique<Store>(player.id, std::make_unique<FileInMemory>(std::move(image)))) {}

GamesService::~GamesService() {
  worker.Post([this] { store->Finish(); });
  worker.WaitForAll();
  // What the last requests had to say.
  PassOnNotes();
}

void GamesService::PassOnNotes() {
  for (const auto& [type, line] : store->TakeNotes()) Log::Write(type, line);
}

template <class T>
void GamesService::Request(std::function<std::optional<T>(Store&)> job, Answer<T> onAnswer) {
  if (conditions.throwOnRequests) throw std::runtime_error("The games service broke down.");
  const auto result = std::make_shared<std::optional<T>>();
  const bool accepted = signedIn && !conditions.failRequests;
  const auto ticket = worker.Post([this, result, job = std::move(job), accepted] {
    if (accepted) *result = job(*store);
  });
  const auto isReady = [this, ticket] {
    // On a virtual clock the frame of the answer must not depend on the speed of the disk.
    if (CurrentRun().virtualClockStart) worker.WaitFor(ticket);
    return worker.IsDone(ticket);
  };
  const auto reply = [this, result, onAnswer] {
    PassOnNotes();
    RetryLater();
    onAnswer(*result);
  };
  replies.After(0, {this, reply}, isReady);
}

template <class T, class Query>
void GamesService::Ask(Query query, Answer<T> onAnswer) {
  Request<T>([query = std::move(query)](Store& store) { return store.Ask<T>(query, false); },
             std::move(onAnswer));
}

void GamesService::RetryLater() {
  if (retrying || !store->owesWrites()) return;
  retrying = true;
  replies.After(kRetrySeconds, {this, [this] {
                                  retrying = false;
                                  if (!signedIn) return;
                                  Request<bool>(
                                      [](Store& store) {
                                        return store.Ask<bool>(
                                            [](Database&) { return std::optional(true); }, true);
                                      },
                                      {});
                                }});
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
  const auto report = [leaderboard, score, now](Store& store) {
    store.KeepScore(leaderboard, score, now);
    return store.Ask<bool>([](Database&) { return std::optional(true); }, true);
  };
  Request<bool>(report, AsSuccess(std::move(onAnswer)));
}

void GamesService::ReportProgress(const std::string& achievement, double percent,
                                  Callback<bool> onAnswer) {
  const double kept = std::isnan(percent) ? 0 : std::clamp(percent, 0.0, kComplete);
  const auto report = [achievement, kept](Store& store) {
    store.KeepProgress(achievement, kept);
    return store.Ask<bool>([](Database&) { return std::optional(true); }, true);
  };
  Request<bool>(report, AsSuccess(std::move(onAnswer)));
}

void GamesService::LoadAchievements(std::vector<std::string> ids,
                                    Answer<std::vector<AchievementProgress>> onAnswer) {
  const auto read = [ids = std::move(ids)](Database& database) {
    // Found through the index and read from the table, so that the two are seen to agree.
    std::vector<AchievementProgress> known;
    for (const std::string& id : ids) {
      for (Database::Row& row : database.Run(kOwnProgress.c_str(), {id})) {
        const double percent = std::get<double>(kAchievements.Checked(std::move(row), {id})[1]);
        known.push_back({id, percent, percent >= kComplete});
      }
    }
    return std::optional(known);
  };
  Ask<std::vector<AchievementProgress>>(read, std::move(onAnswer));
}

void GamesService::LoadUsers(std::vector<std::string> ids,
                             Answer<std::vector<PlayerProfile>> onAnswer) {
  std::vector<PlayerProfile> known;
  if (std::find(ids.begin(), ids.end(), player.id) != ids.end()) known.push_back(player);
  Ask<std::vector<PlayerProfile>>([known](Database&) { return std::optional(known); },
                                  std::move(onAnswer));
}

// A leaderboard may hold any number of rows, so a page reads only its own, and finds ranks by
// counting: the rank of a score is one more than the number of higher ones.
void GamesService::LoadPage(const std::string& leaderboard, int from, int count,
                            Answer<LeaderboardPage> onAnswer) {
  const auto read = [leaderboard, from, count, playerId = player.id](Database& database) {
    static const std::string kRange =
        kScores.Select("WHERE leaderboard = ? ORDER BY value DESC, time, player LIMIT ? OFFSET ?");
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
    for (Database::Row& found : database.Run(kOwnScore.c_str(), {leaderboard, playerId})) {
      const Database::Row row = kScores.Checked(std::move(found), {leaderboard, playerId});
      page.own = ToEntry(row, higher(row[2]) + 1);
    }
    return std::optional(page);
  };
  Ask<LeaderboardPage>(read, std::move(onAnswer));
}

}  // namespace engine
