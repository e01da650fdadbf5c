#include "engine/prefs/save_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/prefs/preferences.h"

namespace engine {
namespace {

constexpr std::chrono::seconds kRetryInterval{1};

const Database::Schema kSchema = {
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID"};

// Longer than any key the game makes, a digest's companion or a downloaded app's id included.
constexpr int kMaxKeyLength = 1024;
// The longest text that the game stores is the achievement counters: at most 24 characters for
// each, and there are a few hundred at most, so under 10,000 in all. Anything longer was not
// written by the game, and keeping it would make memory and the start grow with the file.
constexpr int kMaxValueLength = 65536;
// The game writes a few hundred keys, and a few kilobytes in all. A save far beyond that is not
// loaded whole, so that neither memory nor the start grows with it.
constexpr size_t kMaxLoadedRows = 100'000;
constexpr size_t kMaxLoadedBytes = size_t{16} << 20;
// Far more than the game's products, stickers, flags or promoted apps will ever number.
constexpr size_t kMaxFamilySize = 1000;

const std::string kFits = Format(
    "typeof(key) = 'text' AND length(key) <= {0} AND (typeof(value) IN ('null', 'integer', "
    "'real') OR typeof(value) = 'text' AND length(value) <= {1})",
    kMaxKeyLength, kMaxValueLength);
// A value that is left out is only measured, one at a time, and never kept or copied.
const std::string kLoadAll = Format(
    "SELECT key, CASE WHEN fits THEN value END, fits FROM (SELECT key, value, {0} AS fits FROM "
    "preferences)",
    kFits);
const std::string kLoad = Format("{0} LIMIT {1}", kLoadAll, kMaxLoadedRows + 1);
constexpr size_t kCarryPiece = 1000;
const std::string kCarry = Format(
    "SELECT key, CASE WHEN {0} THEN value END, {0} FROM preferences WHERE typeof(key) = "
    "'text' AND key ",
    kFits);
const std::string kCarryFrom = Format("{0}>= ? ORDER BY key LIMIT {1}", kCarry, kCarryPiece);
const std::string kCarryAfter = Format("{0}> ? ORDER BY key LIMIT {1}", kCarry, kCarryPiece);
const std::string kFind =
    Format("SELECT CASE WHEN {0} THEN value END, {0} FROM preferences WHERE key = ?", kFits);

// SQLite keeps not-a-number as NULL.
bool IsKept(const Database::Value& stored, const Database::Value& written) {
  const auto* real = std::get_if<double>(&written);
  return real && std::isnan(*real) ? std::holds_alternative<std::monostate>(stored)
                                   : stored == written;
}

size_t SizeOf(const std::string& key, const Database::Value& value) {
  const auto* text = std::get_if<std::string>(&value);
  return key.size() + (text ? text->size() : sizeof(double));
}

// Signals belong to the main thread, and a file size limit should fail a write, not end the game.
void BlockSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : {SIGINT, SIGTERM, SIGXFSZ}) sigaddset(&signals, signal);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

std::function<void(Database&)> Filler(const SaveFile::Values& state) {
  return [&state](Database& file) {
    for (const auto& [key, value] : state) {
      file.Run("INSERT INTO preferences (key, value) VALUES (?, ?)", {key, value});
    }
  };
}

// A file that does not keep what it is given is not ours, however sound it looks.
void ExpectKept(Database& file, const SaveFile::Values& state) {
  auto expected = state.begin();
  bool kept = true;
  file.ForEach("SELECT key, value FROM preferences ORDER BY key", {}, [&](Database::Row& row) {
    kept = kept && expected != state.end() && row[0] == Database::Value(expected->first) &&
           IsKept(row[1], expected->second);
    if (expected != state.end()) ++expected;
  });
  if (!kept || expected != state.end()) {
    throw DatabaseError("it does not keep what is written to it", true);
  }
}

// The keys of a family share what comes before the first digit, the id of a product or sticker,
// and so lie side by side in the order of keys.
std::string_view FamilyOf(std::string_view key) {
  return key.substr(0, key.find_first_of("0123456789"));
}

std::string AtFault(const DatabaseError& error, const std::string& otherwise) {
  return Format("{0} ({1})", error.file.empty() ? otherwise : error.file, error.what());
}

}  // namespace

FolderLock::Result FolderLock::Take(const std::string& folder) {
  descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (!held()) return Result::NoFolder;
  // A file system without locks is no reason not to save.
  if (flock(descriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return Result::Taken;
  Release();
  return Result::HeldByAnother;
}

void FolderLock::Release() {
  if (held()) close(std::exchange(descriptor, -1));
}

SaveFile::SaveFile(std::string dataFolder, Values& loaded, const KeyTest& isGameKey)
    : folder(std::move(dataFolder)),
      path(folder + "/" + std::string(Preferences::kFileName)),
      isGameKey(isGameKey) {
  if (folder.empty()) return;
  claim = lock.Take(folder);
  if (heldByAnother()) return;
  try {
    if (lock.held()) Load(loaded, isGameKey);
  } catch (const DatabaseError& error) {
    loaded.clear();
    found.reset();
    // The file may well be sound, and saving this run's fresh start would destroy it.
    Log::Error(Format("Cannot read {0}. It is left as it is and this game will not be saved.",
                      AtFault(error, path)));
    return;
  }
  writer = std::thread([this] { WriteUntilClosed(); });
}

SaveFile::~SaveFile() {
  if (!writer.joinable()) return;
  Flush();
  {
    const std::lock_guard guard(mutex);
    closing = true;
  }
  changed.notify_all();
  writer.join();
}

void SaveFile::Load(Values& loaded, const KeyTest& isGameKey) {
  size_t rows = 0;
  size_t bytes = 0;
  size_t leftOut = 0;
  const Database::Reading reading = Database::Read(path, kSchema, [&](Database& file) {
    file.ForEach(kLoad.c_str(), {}, [&](Database::Row& row) {
      if (++rows > kMaxLoadedRows || bytes > kMaxLoadedBytes) return;
      const auto* key = std::get_if<std::string>(&row[0]);
      if (key && row[2] == Database::Value(int64_t{1}) && (!isGameKey || isGameKey(*key))) {
        bytes += SizeOf(*key, row[1]);
        loaded[*key] = std::move(row[1]);
      } else {
        ++leftOut;
      }
    });
  });
  // Rows arrive one at a time, so damage found halfway leaves some behind.
  if (reading == Database::Reading::NoFile) return loaded.clear();
  if (rows > kMaxLoadedRows || bytes > kMaxLoadedBytes) {
    loaded.clear();
    found = Database::OpenUntouched(path);
    // The file goes aside once the game has written what it uses of it.
    replacement = Replacement{true,
                              path +
                                  " holds more than the game ever writes. What the game can "
                                  "have written was taken over, and the file was moved to ",
                              LogType::Error, true};
    return;
  }
  target = loaded;
  std::string reason;
  if (reading == Database::Reading::ReadButNotOwn) {
    reason = path + " " + Database::kNotOwn;
  } else if (leftOut > 0) {
    reason = Format(
        "{0} holds {1} entries that the game never writes. They were left out, and the file was "
        "moved to ",
        path, leftOut);
  } else {
    return;
  }
  // What was kept of the file must not wait for the game's next change.
  try {
    Log::Error(reason + Database::Replace(path, kSchema, Filler(loaded), true));
  } catch (const DatabaseError& error) {
    Log::Error(Format("Cannot write {0}. The last good save stays until writing works again.",
                      AtFault(error, path)));
    replacement = Replacement{true, reason};
    hasUnwritten = true;
    failing = true;
  }
}

std::optional<Database::Value> SaveFile::Find(std::string_view key) {
  if (!found || (isGameKey && !isGameKey(key))) return std::nullopt;
  try {
    std::vector<Database::Row> rows = found->Run(kFind.c_str(), {std::string(key)});
    if (rows.size() == 1 && rows[0][1] == Database::Value(int64_t{1})) return std::move(rows[0][0]);
  } catch (const DatabaseError& error) {
    Log::Error("Cannot read " + AtFault(error, path));
    found.reset();
  }
  return std::nullopt;
}

void SaveFile::Save(Changes changes, bool cleared) {
  if (!writer.joinable()) return;
  const std::lock_guard guard(mutex);
  if (cleared) {
    target.clear();
    unwritten.clear();
    unwrittenCleared = true;
    deleted.clear();
    if (replacement) replacement->carryOver = false;
  }
  const bool carryingOver = replacement && replacement->carryOver;
  for (auto& [key, value] : changes) {
    if (value) {
      target.insert_or_assign(key, *value);
    } else if (const auto entry = target.find(key); entry != target.end()) {
      target.erase(entry);
    }
    if (carryingOver && !value) deleted.insert(key);
    unwritten.insert_or_assign(key, std::move(value));
  }
  hasUnwritten = true;
  if (failing) return;  // The retry timer sets the pace.
  attemptDue = true;
  changed.notify_all();
}

void SaveFile::KeepCopy() {
  if (!writer.joinable()) return;
  const std::lock_guard guard(mutex);
  if (std::exchange(keptCopy, true)) return;
  const std::string reason =
      path +
      " holds values that the game cannot use. The game goes on in a file of its own, and "
      "kept the one it found as ";
  if (!replacement) replacement = Replacement{};
  replacement->keepOld = true;
  if (replacement->reason.empty()) replacement->reason = reason;
  if (replacement->reason == reason) replacement->type = LogType::Warning;
}

bool SaveFile::Flush() {
  if (!writer.joinable()) return false;
  std::unique_lock guard(mutex);
  attemptDue = true;
  changed.notify_all();
  changed.wait(guard, [this] { return !attemptDue && !writing; });
  const bool saved = !failing;
  guard.unlock();
  ReportProblems();
  return saved;
}

void SaveFile::ReportProblems() {
  std::unique_lock guard(mutex);
  const auto lines = std::exchange(problems, {});
  guard.unlock();
  for (const auto& [type, line] : lines) Log::Write(type, line);
}

void SaveFile::WriteUntilClosed() {
  BlockSignals();
  const Database::Notices notices([this](LogType type, const std::string& line) {
    const std::lock_guard guard(mutex);
    problems.emplace_back(type, line);
  });
  const auto isWanted = [this] { return attemptDue || closing; };
  std::unique_lock guard(mutex);
  for (;;) {
    if (failing) {
      changed.wait_for(guard, kRetryInterval, isWanted);
    } else {
      changed.wait(guard, [&] { return isWanted() || hasUnwritten; });
    }
    if (closing) break;
    attemptDue = false;
    if (hasUnwritten) {
      writing = true;
      guard.unlock();
      const std::optional<std::string> failure = TryWrite();
      guard.lock();
      writing = false;
      if (failure && !failing) {
        problems.emplace_back(LogType::Error, Format("Cannot write {0}. The last good save stays "
                                                     "until writing works again.",
                                                     *failure));
      }
      failing = failure.has_value();
    }
    changed.notify_all();
  }
  database.reset();
}

std::optional<std::string> SaveFile::TryWrite() {
  try {
    try {
      Write();
    } catch (const DatabaseError& error) {
      if (!error.isDamage) throw;
      {
        const std::lock_guard guard(mutex);
        if (!replacement) replacement = Replacement{};
        replacement->keepOld = true;
        replacement->reason = path + " is damaged and was moved to ";
        replacement->type = LogType::Error;
      }
      Write();
    }
    return std::nullopt;
  } catch (const std::exception& error) {
    // A new connection notices a disk that has become writable, and starts with a whole state.
    database.reset();
    const auto* fault = dynamic_cast<const DatabaseError*>(&error);
    return fault ? AtFault(*fault, path) : Format("{0} ({1})", path, error.what());
  }
}

void SaveFile::Write() {
  if (database && !IsStillOwn()) database.reset();
  std::unique_lock guard(mutex);
  std::optional<Replacement> replacing = std::exchange(replacement, std::nullopt);
  const bool whole = !database || replacing;
  Values state;
  Changes changes;
  bool cleared = false;
  if (whole) {
    state = target;
    unwritten.clear();
    unwrittenCleared = false;
  } else {
    changes = std::exchange(unwritten, {});
    cleared = std::exchange(unwrittenCleared, false);
  }
  hasUnwritten = false;
  guard.unlock();
  try {
    whole ? WriteWhole(state, replacing) : WriteChanges(changes, cleared);
  } catch (...) {
    guard.lock();
    hasUnwritten = true;
    if (replacing && replacement) replacing->keepOld |= replacement->keepOld;
    if (replacing) replacement = std::move(replacing);
    database.reset();
    throw;
  }
}

void SaveFile::WriteWhole(const Values& state, const std::optional<Replacement>& replacing) {
  Claim();
  std::optional<Replacement> replacement = replacing;
  struct stat info {};
  if (!replacement && lstat(path.c_str(), &info) == 0 && info.st_nlink > 1) {
    // Writes through another name of the file would change what that name holds.
    replacement = Replacement{};
    const std::lock_guard guard(mutex);
    problems.emplace_back(
        LogType::Warning,
        Format("{0} has {1} names. The game goes on in a file of its own, and the others keep what "
               "they held.",
               path, info.st_nlink));
  }
  if (replacement) {
    database.reset();
    std::set<std::string, std::less<>> deletedKeys;
    if (replacement->carryOver) {
      const std::lock_guard guard(mutex);
      deletedKeys = deleted;
    }
    const auto fill = [&](Database& fresh) {
      Filler(state)(fresh);
      if (replacement->carryOver) CarryOver(fresh, state, deletedKeys);
    };
    const std::string aside = Database::Replace(path, kSchema, fill, replacement->keepOld);
    if (replacement->carryOver) {
      const std::lock_guard guard(mutex);
      deleted.clear();
    }
    if (!aside.empty() && !replacement->reason.empty()) {
      const std::lock_guard guard(mutex);
      problems.emplace_back(replacement->type, replacement->reason + aside);
    }
    Connect();
    return;
  }
  Connect();
  database->Transaction([&] {
    database->Run("DELETE FROM preferences");
    Filler(state)(*database);
    ExpectKept(*database, state);
  });
}

void SaveFile::WriteChanges(const Changes& changes, bool cleared) {
  database->Transaction([&] {
    if (cleared) database->Run("DELETE FROM preferences");
    for (const auto& [key, value] : changes) {
      if (value) {
        database->Run("REPLACE INTO preferences (key, value) VALUES (?, ?)", {key, *value});
      } else {
        database->Run("DELETE FROM preferences WHERE key = ?", {key});
      }
    }
    for (const auto& [key, value] : changes) {
      const std::vector<Database::Row> stored =
          database->Run("SELECT value FROM preferences WHERE key = ?", {key});
      const bool kept = value ? stored.size() == 1 && IsKept(stored[0][0], *value) : stored.empty();
      if (!kept) throw DatabaseError("it does not keep what is written to it", true);
    }
  });
}

void SaveFile::CarryOver(Database& fresh, const Values& state,
                         const std::set<std::string, std::less<>>& deletedKeys) {
  Database found = Database::OpenUntouched(path);
  std::string family;
  size_t familySize = 0;
  std::vector<std::pair<std::string, Database::Value>> members;
  const auto endFamily = [&] {
    for (const auto& [key, value] : members) {
      fresh.Run("INSERT INTO preferences (key, value) VALUES (?, ?)", {key, value});
    }
    members.clear();
    familySize = 0;
  };
  // In pieces from the last key on, so that the scan can leap over the rest of a crowded family.
  std::string from;
  bool leapt = true;
  for (bool more = true; more;) {
    size_t rows = 0;
    const std::string& query = leapt ? kCarryFrom : kCarryAfter;
    leapt = false;
    found.ForEach(query.c_str(), {from}, [&](Database::Row& row) {
      if (leapt) return;
      ++rows;
      const std::string& key = std::get<std::string>(row[0]);
      from = key;
      if (FamilyOf(key) != family) {
        endFamily();
        family = FamilyOf(key);
      }
      if (++familySize > kMaxFamilySize) {
        members.clear();
        // Past every key of the family: its own beginning followed by a digit.
        from = family + ":";
        leapt = true;
        return;
      }
      if (row[2] != Database::Value(int64_t{1}) || (isGameKey && !isGameKey(key))) return;
      if (!state.contains(key) && !deletedKeys.contains(key)) {
        members.emplace_back(key, std::move(row[1]));
      }
    });
    more = leapt || rows == kCarryPiece;
  }
  endFamily();
}

bool SaveFile::IsStillOwn() {
  // Writes to a file that was deleted or replaced under the game would succeed, and be lost.
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && info.st_dev == device && info.st_ino == inode &&
         info.st_nlink == 1;
}

void SaveFile::Claim() {
  std::error_code ignored;  // Opening the file reports it.
  std::filesystem::create_directories(folder, ignored);
  if (lock.held()) return;
  if (lock.Take(folder) != FolderLock::Result::Taken) {
    throw DatabaseError("its folder is out of reach", false, folder);
  }
  if (std::filesystem::exists(path, ignored)) {
    lock.Release();
    throw DatabaseError("it holds a save that this game has not loaded", false);
  }
}

void SaveFile::Connect() {
  database = Database::Open(path, kSchema);
  struct stat info {};
  if (lstat(path.c_str(), &info) == 0) {
    device = info.st_dev;
    inode = info.st_ino;
  }
}

}  // namespace engine
