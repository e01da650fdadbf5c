#include "engine/prefs/save_file.h"

#include <fcntl.h>
#include <sys/file.h>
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

// A value that is left out is only measured, one at a time, and never kept or copied.
const std::string kLoad = Format(
    "SELECT key, CASE WHEN fits THEN value END, fits FROM (SELECT key, value, typeof(key) = 'text' "
    "AND length(key) <= {0} AND (typeof(value) IN ('null', 'integer', 'real') OR typeof(value) = "
    "'text' AND length(value) <= {1}) AS fits FROM preferences)",
    kMaxKeyLength, kMaxValueLength);

// SQLite keeps not-a-number as NULL.
bool IsKept(const Database::Value& stored, const Database::Value& written) {
  const auto* real = std::get_if<double>(&written);
  return real && std::isnan(*real) ? std::holds_alternative<std::monostate>(stored)
                                   : stored == written;
}

// Signals belong to the main thread, and a file size limit should fail a write, not end the game.
void BlockSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : {SIGINT, SIGTERM, SIGXFSZ}) sigaddset(&signals, signal);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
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
    : folder(std::move(dataFolder)), path(folder + "/" + std::string(Preferences::kFileName)) {
  if (folder.empty()) return;
  claim = lock.Take(folder);
  if (heldByAnother()) return;
  try {
    if (lock.held()) Load(loaded, isGameKey);
  } catch (const DatabaseError& error) {
    loaded.clear();
    // The file may well be sound, and saving this run's fresh start would destroy it.
    Log::Error(Format("Cannot read {0} ({1}). It is left as it is and this game will not be saved.",
                      path, error.what()));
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
  size_t leftOut = 0;
  const Database::Reading reading = Database::ReadOrSetAside(path, kSchema, [&](Database& file) {
    file.ForEach(kLoad.c_str(), {}, [&](Database::Row& row) {
      const auto* key = std::get_if<std::string>(&row[0]);
      if (key && row[2] == Database::Value(int64_t{1}) && (!isGameKey || isGameKey(*key))) {
        loaded[*key] = std::move(row[1]);
      } else {
        ++leftOut;
      }
    });
  });
  // Rows arrive one at a time, so damage found halfway leaves some behind.
  if (reading == Database::Reading::NoFile) return loaded.clear();
  if (reading == Database::Reading::Read && leftOut > 0) {
    Log::Error(
        Format("{0} holds {1} entries that the game never writes. They were left out, and "
               "the file was moved to {2}",
               path, leftOut, Database::SetAside(path)));
  } else if (reading == Database::Reading::Read) {
    return;
  }
  // The file is gone, and what was kept of it must not wait for the game's next change.
  unwritten = loaded;
  attemptDue = true;
}

void SaveFile::Save(Values state) {
  if (!writer.joinable()) return;
  const std::lock_guard guard(mutex);
  unwritten = std::move(state);
  if (failing) return;  // The retry timer sets the pace.
  attemptDue = true;
  changed.notify_all();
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
  const std::vector<std::string> lines = std::exchange(problems, {});
  guard.unlock();
  for (const std::string& line : lines) Log::Error(line);
}

void SaveFile::WriteUntilClosed() {
  BlockSignals();
  const auto isWanted = [this] { return attemptDue || closing; };
  std::unique_lock guard(mutex);
  for (;;) {
    if (failing) {
      changed.wait_for(guard, kRetryInterval, isWanted);
    } else {
      changed.wait(guard, [&] { return isWanted() || unwritten; });
    }
    if (closing) break;
    attemptDue = false;
    if (std::optional<Values> state = std::exchange(unwritten, std::nullopt)) {
      writing = true;
      guard.unlock();
      const std::optional<std::string> failure = TryWrite(*state);
      guard.lock();
      writing = false;
      if (failure && !failing) {
        problems.push_back(
            Format("Cannot write {0} ({1}). The last good save stays until writing works again.",
                   path, *failure));
      }
      failing = failure.has_value();
      if (failing && !unwritten) unwritten = std::move(state);
    }
    changed.notify_all();
  }
  database.reset();
}

std::optional<std::string> SaveFile::TryWrite(const Values& state) {
  try {
    try {
      Write(state);
    } catch (const DatabaseError& error) {
      if (!error.isDamage) throw;
      SetDamagedFileAside();
      Write(state);
    }
    return std::nullopt;
  } catch (const std::exception& error) {
    // A new connection notices a disk that has become writable, and starts with a whole state.
    database.reset();
    return error.what();
  }
}

void SaveFile::SetDamagedFileAside() {
  database.reset();
  const std::string aside = Database::SetAside(path);
  const std::lock_guard guard(mutex);
  problems.push_back(Format("{0} is damaged and was moved to {1}", path, aside));
}

void SaveFile::Write(const Values& state) {
  // Writes to a file that was deleted under the game would succeed, and be lost.
  if (database && access(path.c_str(), F_OK) != 0) database.reset();
  const bool whole = !database;
  if (whole) Connect();
  database->Transaction([&] {
    if (whole) {
      database->Run("DELETE FROM preferences");
      written.clear();
    }
    for (const auto& [key, value] : written) {
      if (!state.contains(key)) database->Run("DELETE FROM preferences WHERE key = ?", {key});
    }
    std::vector<const std::string*> changedKeys;
    for (const auto& [key, value] : state) {
      const auto old = written.find(key);
      if (old != written.end() && old->second == value) continue;
      database->Run("REPLACE INTO preferences (key, value) VALUES (?, ?)", {key, value});
      changedKeys.push_back(&key);
    }
    // A file that does not keep what it is given is not ours, however sound it looks.
    bool kept = database->Run("SELECT count(*) FROM preferences") ==
                std::vector<Database::Row>{{static_cast<int64_t>(state.size())}};
    for (const std::string* key : changedKeys) {
      if (!kept) break;
      const std::vector<Database::Row> stored =
          database->Run("SELECT value FROM preferences WHERE key = ?", {*key});
      kept = stored.size() == 1 && IsKept(stored[0][0], state.find(*key)->second);
    }
    if (!kept) throw DatabaseError("it does not keep what is written to it", true);
  });
  written = state;
}

void SaveFile::Connect() {
  std::error_code ignored;  // Opening the file reports it.
  std::filesystem::create_directories(folder, ignored);
  if (!lock.held()) {
    if (lock.Take(folder) != FolderLock::Result::Taken) {
      throw DatabaseError("its folder is out of reach", false);
    }
    if (std::filesystem::exists(path, ignored)) {
      lock.Release();
      throw DatabaseError("it holds a save that this game has not loaded", false);
    }
  }
  database = Database::Open(path, kSchema);
}

}  // namespace engine
