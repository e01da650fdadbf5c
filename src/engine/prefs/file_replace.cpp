// The one way in which the game puts a whole file in place of another: the save and the records
// when they must be written afresh, and any file that is made for the first time. Like a lock file
// that is committed by a rename, the new file is built beside the old one under a name of its own,
// synced, and renamed over it, so that a kill at any moment leaves one whole file or the other.

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/prefs/damaged_copies.h"
#include "engine/prefs/database.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNewSuffix = ".new";

void Sync(const std::string& path, int flags) {
  const int descriptor = open(path.c_str(), flags | O_CLOEXEC);
  if (descriptor < 0) {
    throw DatabaseError(DiskReason(std::error_code(errno, std::generic_category())), false, path);
  }
  const int result = fsync(descriptor);
  const int cause = errno;
  close(descriptor);
  // Some file systems cannot sync a folder; the rename is then as safe as they make it.
  if (result != 0 && cause != EINVAL && cause != EBADF) {
    throw DatabaseError(DiskReason(std::error_code(cause, std::generic_category())), false, path);
  }
}

std::string FolderOf(const std::string& path) {
  const fs::path file(path);
  return file.has_parent_path() ? file.parent_path().string() : std::string(".");
}

bool IsFile(const std::string& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() == fs::file_type::regular;
}

bool IsUnsupported(int cause) {
  return cause == EPERM || cause == ENOTSUP || cause == EOPNOTSUPP || cause == EXDEV ||
         cause == EMLINK;
}

[[noreturn]] void CannotKeep(const std::string& path, const std::error_code& error) {
  throw DatabaseError("it cannot be kept: " + DiskReason(error), false, path);
}

// A second name for the file, or where the file system has no such thing (FAT, exFAT), a copy that
// is on the disk before the original is let go.
void KeepUnder(const std::string& from, const std::string& to) {
  if (link(from.c_str(), to.c_str()) == 0) return;
  if (!IsUnsupported(errno)) CannotKeep(from, std::error_code(errno, std::generic_category()));
  std::error_code error;
  fs::copy_file(from, to, error);
  if (error) {
    std::error_code ignored;
    fs::remove(to, ignored);
    CannotKeep(from, error);
  }
  Sync(to, O_RDONLY);
}

// A log goes with its file by a second name too. Without links it is moved: a copy left beside the
// new file until the end would be replayed onto it by a kill, where a move only lets an older state
// stand under the name for that moment, the whole one being in the copy.
void KeepLogUnder(const std::string& from, const std::string& to) {
  if (link(from.c_str(), to.c_str()) == 0) return;
  if (!IsUnsupported(errno)) CannotKeep(from, std::error_code(errno, std::generic_category()));
  std::error_code error;
  fs::rename(from, to, error);
  if (error) CannotKeep(from, error);
}

void RemoveFile(const std::string& path) {
  std::error_code error;
  fs::remove(path, error);
  if (error && error != std::errc::no_such_file_or_directory) {
    throw DatabaseError("it cannot be deleted: " + DiskReason(error), false, path);
  }
}

void RemoveLogs(const std::string& path) {
  for (const char* suffix : DamagedCopies::kLogSuffixes) {
    std::error_code error;
    fs::remove(path + suffix, error);
    if (error && error != std::errc::no_such_file_or_directory) {
      throw DatabaseError("it cannot be deleted: " + DiskReason(error), false, path + suffix);
    }
  }
}

}  // namespace

std::string Database::Replace(const std::string& path, const Schema& schema,
                              const std::function<void(Database&)>& fill, bool keepOld) {
  const std::string fresh = path + kNewSuffix;
  // In the way of the temporary name, a folder, link or pipe goes aside; a file there is what a
  // kill left of an earlier attempt.
  DamagedCopies::MoveStraysAside(fresh, {"", "-wal", "-shm", "-journal"});
  RemoveFile(fresh);
  RemoveLogs(fresh);
  try {
    // With a rollback journal the whole file is in the file itself once its one transaction
    // commits. Then it is switched to WAL, as the game keeps its files.
    Database made = OpenNew(fresh);
    made.Build(schema, fill);
    made.Run("PRAGMA journal_mode = WAL");
  } catch (const DatabaseError& error) {
    std::error_code ignored;
    fs::remove(fresh, ignored);
    for (const char* suffix : DamagedCopies::kLogSuffixes) fs::remove(fresh + suffix, ignored);
    // The player knows the file by its own name; and nothing here says the old file is damaged.
    throw DatabaseError(error.what(), false, path);
  }
  Sync(fresh, O_RDONLY);

  const bool hasOld = IsFile(path);
  std::error_code error;
  // A log that holds writes is never dropped with its file: the two are kept together.
  const bool hasWrites = hasOld && IsFile(path + "-wal") && fs::file_size(path + "-wal", error) > 0;
  std::string aside;
  if ((keepOld || hasWrites) && hasOld) {
    // Until the rename below the old file is whole under its own name, and after it, its copy is.
    aside = DamagedCopies::NameOf(path, DamagedCopies::Next(path));
    KeepUnder(path, aside);
    for (const char* suffix : {"-wal", "-journal"}) {
      if (IsFile(path + suffix)) KeepLogUnder(path + suffix, aside + suffix);
    }
  } else {
    // Only empty logs or none, or logs without their file, which would be replayed onto the new
    // one.
    RemoveLogs(path);
  }
  fs::rename(fresh, path, error);
  if (error) {
    std::error_code ignored;
    fs::remove(fresh, ignored);
    throw DatabaseError("it cannot be made: " + DiskReason(error), false, path);
  }
  Sync(FolderOf(path), O_RDONLY | O_DIRECTORY);
  // A kill just before this leaves the old logs beside the new file, where reading lets go of a log
  // that has a damaged copy's name too.
  RemoveLogs(path);
  if (!aside.empty()) DamagedCopies::Prune(path);
  return aside;
}

}  // namespace engine
