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
#include "engine/prefs/notices.h"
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

// Whether a row is one that the game can have written.
const std::string kFits = Format(
    "(typeof(key) = 'text' AND length(key) <= {0} AND (typeof(value) IN ('null', 'integer', "
    "'real') OR typeof(value) = 'text' AND length(value) <= {1}))",
    kMaxKeyLength, kMaxValueLength);
// A value that is left out is only measured, one at a time, and never kept or copied. One pass in
// the file's own order, which costs the same whatever form the table has.
const std::string kLoad = Format(
    "SELECT key, CASE WHEN fits THEN value END, fits FROM (SELECT key, value, {0} AS fits FROM "
    "preferences)",
    kFits);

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

void Fill(Database& file, const SaveFile::Values& state) {
  for (const auto& [key, value] : state) {
    file.Run("INSERT INTO preferences (key, value) VALUES (?, ?)", {key, value});
  }
}

std::string AtFault(const DatabaseError& error, const std::string& otherwise) {
  return Format("{0} ({1})", error.file.empty() ? otherwise : error.file, error.what());
}

std::string Listed(const std::set<std::string, std::less<>>& keys) {
  std::string list;
  for (const std::string& key : keys) list += (list.empty() ? "" : ", ") + key;
  return list;
}

// What the rows of a save give the game: the values loaded whole or, beyond the bound, what the
// game looks up in the file itself (ordered by key, when its path is given) or in what was gathered
// of it; and how many rows the game cannot have written. One pass in the file's own order.
struct Gathering {
  size_t leftOut = 0;
  std::shared_ptr<OversizedSave> oversized;

  static Gathering Of(Database& file, SaveFile::Values& loaded, const SaveFile::KeyTest& isGameKey,
                      const std::string* path) {
    loaded.clear();
    Gathering gathering;
    size_t rows = 0;
    size_t bytes = 0;
    std::shared_ptr<OversizedSave>& gathered = gathering.oversized;
    const bool ordered = path && OversizedSave::IsOrderedByKey(file);
    file.ForEach(kLoad.c_str(), {}, [&](Database::Row& row) {
      auto* key = std::get_if<std::string>(&row[0]);
      if (!key || row[2] != Database::Value(int64_t{1}) || (isGameKey && !isGameKey(*key))) {
        ++gathering.leftOut;
        return;
      }
      if (gathered) return ordered ? void() : gathered->Offer(*key, row[1]);
      ++rows;
      bytes += OversizedSave::SizeOf(*key, row[1]);
      loaded.insert_or_assign(std::move(*key), std::move(row[1]));
      if (rows <= kMaxLoadedRows && bytes <= kMaxLoadedBytes) return;
      const OversizedSave::Limits limits{kMaxLoadedRows / 2, kMaxLoadedBytes / 2, kFits};
      if (ordered) {
        gathered = std::make_shared<OversizedSave>(*path, limits);
      } else {
        gathered = std::make_shared<OversizedSave>(limits);
        for (const auto& [name, value] : loaded) gathered->Offer(name, value);
      }
      loaded.clear();
    });
    return gathering;
  }
};

}  // namespace

FolderLock::Result FolderLock::Take(const std::string& folder) {
  Release();
  descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (!held()) return Result::NoFolder;
  struct stat info {};
  if (fstat(descriptor, &info) == 0) {
    device = info.st_dev;
    inode = info.st_ino;
  }
  // A file system without locks is no reason not to save.
  if (flock(descriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return Result::Taken;
  Release();
  return Result::HeldByAnother;
}

void FolderLock::Release() {
  if (held()) close(std::exchange(descriptor, -1));
}

bool FolderLock::IsOn(const std::string& folder) const {
  struct stat info {};
  return held() && stat(folder.c_str(), &info) == 0 && info.st_dev == device &&
         info.st_ino == inode;
}

void SaveFile::Replacement::Absorb(Replacement&& later) {
  keepOld = keepOld || later.keepOld;
  if (reason.empty()) {
    reason = std::move(later.reason);
    type = later.type;
  }
  if (!carryOver) carryOver = std::move(later.carryOver);
  dropsOwnLogs = dropsOwnLogs || later.dropsOwnLogs;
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
    oversized.reset();
    // The file may well be sound, and saving this run's fresh start would destroy it.
    Log::Error(Format("Cannot read {0}. It is left as it is and this game will not be saved.",
                      AtFault(error, path)));
    return;
  }
  thread = std::thread([this] { WriteUntilClosed(); });
}

SaveFile::~SaveFile() {
  if (!thread.joinable()) return;
  Flush();
  {
    const std::lock_guard guard(mutex);
    writer = Writer::Closing;
  }
  changed.notify_all();
  thread.join();
}

Database::Reading SaveFile::ReadImage(std::string_view image, Values& loaded,
                                      const KeyTest& isGameKey) {
  Gathering gathering;
  const Database::Reading reading = Database::ReadImage(
      image, std::string(Preferences::kFileName), kSchema,
      [&](Database& file) { gathering = Gathering::Of(file, loaded, isGameKey, nullptr); });
  if (reading == Database::Reading::NoFile || gathering.oversized) loaded.clear();
  return reading;
}

std::string SaveFile::ImageOf(const Values& values) {
  return Database::BuildImage(kSchema, [&](Database& file) { Fill(file, values); });
}

void SaveFile::Load(Values& loaded, const KeyTest& isGameKey) {
  Gathering gathering;
  std::string why;
  const Database::Reading reading = Database::Read(
      path, kSchema,
      [&](Database& file) { gathering = Gathering::Of(file, loaded, isGameKey, &path); }, &why);
  const size_t leftOut = gathering.leftOut;
  std::shared_ptr<OversizedSave>& gathered = gathering.oversized;
  // Rows arrive one at a time, so damage found halfway leaves some behind.
  if (reading == Database::Reading::NoFile) return loaded.clear();
  struct stat info {};
  if (lstat(path.c_str(), &info) == 0) {
    device = info.st_dev;
    inode = info.st_ino;
  }
  if (gathered) {
    oversized = gathered;
    // The file goes aside once the game has written what it uses of it.
    replacement = Replacement{true,
                              path +
                                  " holds more than the game ever writes. What the game can "
                                  "have written was taken over, and the file was moved to ",
                              LogType::Error, std::move(gathered)};
    writer = Writer::Due;
    return;
  }
  target = loaded;
  std::string reason;
  LogType type = LogType::Error;
  if (reading == Database::Reading::ReadButNotOwn) {
    reason = path + " " + why;
    // Nothing is lost when a log may be another file's: both are kept, and what they hold is read.
    if (why == Database::kForeignLog || why == Database::kForeignLogUnread) type = LogType::Warning;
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
    const Notices notices([this](LogType type, const std::string& line) { Problem(type, line); });
    const std::string aside = Database::Replace(
        path, kSchema, [&](Database& file) { Fill(file, loaded); }, true);
    Log::Write(type, reason + aside);
    inode = 0;
    device = 0;
    if (lstat(path.c_str(), &info) == 0) {
      device = info.st_dev;
      inode = info.st_ino;
    }
  } catch (const DatabaseError& error) {
    Log::Error(Format("Cannot write {0}. The last good save stays until writing works again.",
                      AtFault(error, path)));
    replacement = Replacement{true, reason, type};
    writer = Writer::Failing;
  }
  ReportProblems();
}

std::optional<Database::Value> SaveFile::Find(std::string_view key) const {
  if (!oversized || (isGameKey && !isGameKey(key))) return std::nullopt;
  return oversized->Find(key);
}

void SaveFile::Save(Changes changes, bool cleared) {
  if (!thread.joinable()) return;
  const std::lock_guard guard(mutex);
  if (cleared) {
    target.clear();
    unwritten.clear();
    unwrittenCleared = true;
    deleted.clear();
    if (replacement) replacement->carryOver.reset();
  }
  const bool carryingOver = replacement && replacement->carryOver;
  std::set<std::string, std::less<>> reset;
  for (auto& [key, value] : changes) {
    if (value) {
      target.insert_or_assign(key, *value);
    } else if (const auto entry = target.find(key); entry != target.end()) {
      target.erase(entry);
    }
    if (carryingOver && !value) deleted.insert(key);
    if (unusable.contains(key)) reset.insert(key);
    unwritten.insert_or_assign(key, std::move(value));
  }
  if (cleared) reset.insert(unusable.begin(), unusable.end());
  if (!reset.empty() && !std::exchange(keptCopy, true)) {
    Replacement keeping{
        true,
        Format("{0} holds values that the game cannot use: {1}. They were reset, "
               "the game goes on in a file of its own, and kept the one it found as ",
               path, Listed(reset)),
        LogType::Warning};
    replacement ? replacement->Absorb(std::move(keeping)) : void(replacement = std::move(keeping));
  }
  // While failing, the retry timer sets the pace; while writing, the thread looks again after.
  if (writer == Writer::Idle) {
    writer = Writer::Due;
    changed.notify_all();
  }
}

void SaveFile::KeepCopyBeforeChanging(std::string key) {
  const std::lock_guard guard(mutex);
  unusable.insert(std::move(key));
}

bool SaveFile::Flush() {
  if (!thread.joinable()) return false;
  std::unique_lock guard(mutex);
  if (writer == Writer::Failing) writer = Writer::Retrying;
  changed.notify_all();
  changed.wait(guard, [this] { return writer == Writer::Idle || writer == Writer::Failing; });
  const bool saved = writer == Writer::Idle;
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

void SaveFile::Problem(LogType type, std::string line) {
  const std::lock_guard guard(mutex);
  problems.emplace_back(type, std::move(line));
}

bool SaveFile::IsPending() const {
  return !unwritten.empty() || unwrittenCleared || replacement.has_value();
}

void SaveFile::WriteUntilClosed() {
  BlockSignals();
  const Notices notices([this](LogType type, const std::string& line) { Problem(type, line); });
  std::unique_lock guard(mutex);
  for (;;) {
    if (writer == Writer::Failing) {
      changed.wait_for(guard, kRetryInterval, [this] { return writer != Writer::Failing; });
    } else {
      changed.wait(guard, [this] { return writer != Writer::Idle; });
    }
    if (writer == Writer::Closing) break;
    const bool wasFailing = writer == Writer::Failing || writer == Writer::Retrying;
    writer = Writer::Writing;
    guard.unlock();
    const std::optional<std::string> failure = TryWrite();
    guard.lock();
    if (failure && !wasFailing) {
      problems.emplace_back(LogType::Error, Format("Cannot write {0}. The last good save stays "
                                                   "until writing works again.",
                                                   *failure));
    } else if (!failure && wasFailing) {
      problems.emplace_back(LogType::Warning,
                            Format("Writing {0} works again, and the game is saved.", path));
    }
    if (writer != Writer::Closing) {
      writer = failure ? Writer::Failing : IsPending() ? Writer::Due : Writer::Idle;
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
        Replacement damaged{true, path + " is damaged and was moved to "};
        if (replacement) damaged.Absorb(std::move(*replacement));
        damaged.reason = path + " is damaged and was moved to ";
        damaged.type = LogType::Error;
        replacement = std::move(damaged);
      }
      Write();
    }
    return std::nullopt;
  } catch (const std::exception& error) {
    // A new connection notices a disk that has become writable.
    database.reset();
    const auto* fault = dynamic_cast<const DatabaseError*>(&error);
    return fault ? AtFault(*fault, path) : Format("{0} ({1})", path, error.what());
  }
}

void SaveFile::Write() {
  std::optional<Replacement> forIdentity = ReplacementFor(CheckIdentity());
  std::unique_lock guard(mutex);
  std::optional<Replacement> replacing = std::exchange(replacement, std::nullopt);
  if (forIdentity) {
    replacing ? replacing->Absorb(std::move(*forIdentity))
              : void(replacing = std::move(forIdentity));
  }
  const bool whole = replacing.has_value();
  Values state;
  Changes changes = std::exchange(unwritten, {});
  const bool cleared = std::exchange(unwrittenCleared, false);
  if (whole) state = target;
  guard.unlock();
  try {
    if (whole) {
      WriteWhole(state, replacing);
    } else {
      if (!database) Connect();
      WriteChanges(changes, cleared);
    }
  } catch (...) {
    guard.lock();
    // What was not written waits for the next attempt, beneath whatever came since, unless a
    // clearing since has made it moot.
    if (!unwrittenCleared) {
      for (auto& [key, value] : changes) unwritten.try_emplace(key, std::move(value));
      unwrittenCleared = cleared;
    }
    if (replacing) {
      if (replacement) replacing->Absorb(std::move(*replacement));
      replacement = std::move(replacing);
    }
    database.reset();
    throw;
  }
}

void SaveFile::WriteWhole(const Values& state, std::optional<Replacement>& replacing) {
  Claim();
  database.reset();
  if (replacing->dropsOwnLogs) {
    std::error_code ignored;
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(path + suffix, ignored);
  }
  std::set<std::string, std::less<>> deletedKeys;
  const std::shared_ptr<const OversizedSave> carryOver = replacing->carryOver;
  if (carryOver) {
    const std::lock_guard guard(mutex);
    deletedKeys = deleted;
  }
  const std::string aside = Database::Replace(
      path, kSchema,
      [&](Database& fresh) {
        Fill(fresh, state);
        if (carryOver) carryOver->CarryOver(fresh, state, deletedKeys, isGameKey);
      },
      replacing->keepOld);
  // From here on the new file is in place, whatever fails after.
  const Replacement done = std::move(*replacing);
  replacing.reset();
  if (carryOver) {
    const std::lock_guard guard(mutex);
    deleted.clear();
  }
  if (!aside.empty() && !done.reason.empty()) Problem(done.type, done.reason + aside);
  Connect();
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
    // A file that does not keep what it is given is not ours, however sound it looks.
    for (const auto& [key, value] : changes) {
      const std::vector<Database::Row> stored =
          database->Run("SELECT value FROM preferences WHERE key = ?", {key});
      const bool kept = value ? stored.size() == 1 && IsKept(stored[0][0], *value) : stored.empty();
      if (!kept) throw DatabaseError("it does not keep what is written to it", true);
    }
  });
}

// Like SQLite's own check on an open file, by what the name leads to now: writes into a file that
// was deleted or replaced under the game would succeed, and be lost.
SaveFile::Identity SaveFile::CheckIdentity() {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return inode == 0 ? Identity::Missing : Identity::Gone;
  if (inode == 0 || info.st_dev != device || info.st_ino != inode) return Identity::Replaced;
  if (info.st_nlink > 1) return Identity::MoreNames;
  return Identity::Own;
}

std::optional<SaveFile::Replacement> SaveFile::ReplacementFor(Identity identity) {
  switch (identity) {
    case Identity::Own: return std::nullopt;
    case Identity::Missing: return Replacement{};
    case Identity::Gone:
      Problem(LogType::Warning, Format("{0} was moved or deleted while the game ran. The game's "
                                       "progress was written to it again, whole.",
                                       path));
      return Replacement{};
    case Identity::Replaced:
      return Replacement{
          .keepOld = true,
          .reason = path +
                    " was replaced while the game ran, by another program such as a "
                    "sync client or a restored backup. The game goes on with its own "
                    "progress, and kept the file it found as ",
          .type = LogType::Warning,
          .dropsOwnLogs = inode != 0};
    case Identity::MoreNames:
      // Writes through another name of the file would change what that name holds.
      if (!std::exchange(warnedOfNames, true)) {
        Problem(LogType::Warning,
                Format("{0} has more than one name. The game goes on in a file of its own, and "
                       "the others keep what they held.",
                       path));
      }
      return Replacement{};
  }
  return std::nullopt;
}

void SaveFile::Claim() {
  std::error_code ignored;  // Opening the file reports it.
  std::filesystem::create_directories(folder, ignored);
  if (lock.IsOn(folder)) return;
  // The folder that was claimed has been moved or deleted, or none could be claimed at the start.
  if (lock.Take(folder) != FolderLock::Result::Taken) {
    lock.Release();
    throw DatabaseError("its folder is out of reach", false, folder);
  }
}

void SaveFile::Connect() {
  Claim();
  database = Database::Open(path, kSchema);
  struct stat info {};
  if (lstat(path.c_str(), &info) == 0) {
    device = info.st_dev;
    inode = info.st_ino;
  }
}

}  // namespace engine
