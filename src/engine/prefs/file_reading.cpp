// How the game reads one of its files: every check that a file from the folder must pass before its
// rows are trusted, in the order in which they cost. The checks of what the file holds are the same
// for a file's bytes in memory.

#include <fmt/core.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/base/log.h"
#include "engine/prefs/damaged_copies.h"
#include "engine/prefs/database.h"
#include "engine/prefs/notices.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr uintmax_t kSmallestPage = 512;

// A missing file counts as empty; a file that cannot be examined must not.
uintmax_t SizeOf(const std::string& path) {
  std::error_code error;
  const uintmax_t size = fs::file_size(path, error);
  if (!error) return size;
  if (error == std::errc::no_such_file_or_directory) return 0;
  throw DatabaseError(DiskReason(error), error == std::errc::is_a_directory, path);
}

// SQLite would take a stump for a new file, and on disk delete the log beside it.
void CheckIsWhole(uintmax_t size, const std::string& name) {
  if (size < kSmallestPage) throw DatabaseError("it is cut short", true, name);
}

bool Before(const timespec& left, const timespec& right) {
  return left.tv_sec != right.tv_sec ? left.tv_sec < right.tv_sec : left.tv_nsec < right.tv_nsec;
}

// The game's own log only ever has the one name. A second name is a damaged copy's: an atomic
// replacement keeps the old file's log by a link and was stopped before it let this name go, so the
// log belongs to the file that was replaced.
void LetGoOfKeptLogs(const std::string& path) {
  for (const char* suffix : {"-wal", "-shm"}) {
    struct stat log {};
    if (lstat((path + suffix).c_str(), &log) != 0 || !S_ISREG(log.st_mode) || log.st_nlink < 2) {
      continue;
    }
    std::error_code error;
    if (fs::remove(path + suffix, error)) {
      Notice(LogType::Warning, fmt::format("{}{} has another name, the log of a damaged copy that "
                                           "keeps it, and no longer stands beside the save",
                                           path, suffix));
    }
  }
}

// A log that SQLite would replay onto the file cannot be shown to be the file's own when it was
// last written before the file itself last changed: the game's writes always reach the log after
// the file was put in place.
bool HasForeignLog(const std::string& path) {
  struct stat file {};
  struct stat log {};
  if (lstat(path.c_str(), &file) != 0 || lstat((path + "-wal").c_str(), &log) != 0) return false;
  return S_ISREG(log.st_mode) && log.st_size > 0 && Before(log.st_mtim, file.st_ctim);
}

}  // namespace

Database::Reading Database::Read(const std::string& path, const Schema& schema,
                                 const std::function<void(Database&)>& read, std::string* why) {
  try {
    DamagedCopies::MoveStrayLogsAside(path);
    LetGoOfKeptLogs(path);
    std::error_code error;
    const fs::file_type type = fs::symlink_status(path, error).type();
    if (type != fs::file_type::regular && type != fs::file_type::not_found &&
        type != fs::file_type::directory) {
      throw DatabaseError("it is not a file", true, path);
    }
    const uintmax_t size = SizeOf(path);
    if (size == 0 && SizeOf(path + "-wal") == 0) {
      if (type == fs::file_type::not_found) return Reading::NoFile;
      throw DatabaseError("it is empty", true, path);
    }
    CheckIsWhole(size, path);
    if (fs::symlink_status(path + "-journal", error).type() == fs::file_type::regular &&
        SizeOf(path + "-journal") > 0) {
      // Another program was killed in the middle of a write: until its journal is rolled back the
      // file holds half of that write. SQLite rolls it back as the file is first read.
      Database rollingBack(path, path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW);
      sqlite3_db_config(rollingBack.connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      rollingBack.Run("SELECT count(*) FROM sqlite_master");
    }
    const bool foreignLog = HasForeignLog(path);
    const auto readWith = [&](bool withLog) {
      return OpenUntouched(path, withLog).ReadChecked(schema, read);
    };
    if (!foreignLog) {
      const bool isOwn = readWith(true);
      if (why) *why = kNotOwn;
      return isOwn ? Reading::Read : Reading::ReadButNotOwn;
    }
    try {
      readWith(true);
      if (why) *why = kForeignLog;
    } catch (const DatabaseError& error) {
      // A log replayed onto a file that is not its own makes a mixture of the two; the file that
      // someone put in its place may well be sound on its own.
      if (!error.isDamage) throw;
      readWith(false);
      if (why) *why = kForeignLogUnread;
    }
    return Reading::ReadButNotOwn;
  } catch (const DatabaseError& error) {
    if (!error.isDamage) throw;
    Notice(LogType::Error, fmt::format("{} is damaged ({}) and was moved to {}", path, error.what(),
                                       SetAside(path)));
    return Reading::NoFile;
  }
}

Database::Reading Database::ReadImage(std::string_view image, const std::string& name,
                                      const Schema& schema,
                                      const std::function<void(Database&)>& read,
                                      std::string* why) {
  if (image.empty()) return Reading::NoFile;
  try {
    CheckIsWhole(image.size(), name);
    const bool isOwn = FromImage(image, name, false).ReadChecked(schema, read);
    if (why) *why = isOwn ? "" : kNotOwn;
    return isOwn ? Reading::Read : Reading::ReadButNotOwn;
  } catch (const DatabaseError& error) {
    if (!error.isDamage) throw;
    if (why) *why = error.what();
    return Reading::NoFile;
  }
}

bool Database::ReadChecked(const Schema& schema, const std::function<void(Database&)>& read) {
  // The schema first: a column worked out by a formula must never be read, not even by a check.
  const bool isOwn = IsOwn(schema);
  if (Run("PRAGMA quick_check(1)") != std::vector<Row>{{"ok"}}) {
    throw DatabaseError("it fails its integrity check", true, path);
  }
  // None of the extras can run: the connection takes no trigger, view or schema code.
  read(*this);
  return isOwn;
}

}  // namespace engine
