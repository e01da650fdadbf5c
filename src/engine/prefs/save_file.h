#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/prefs/database.h"

namespace engine {

// An exclusive claim on a folder. The system drops it when the process ends, however that happens,
// and it needs no file of its own, so it works on a read-only disk.
class FolderLock {
 public:
  enum class Result { Taken, HeldByAnother, NoFolder };

  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock() { Release(); }

  Result Take(const std::string& folder);
  void Release();
  bool held() const { return descriptor >= 0; }

 private:
  int descriptor = -1;
};

// The disk side of the preferences. It is handed each frame's changes and writes them on a thread
// of its own, each batch as one transaction. Changes that pile up while the disk is slow or full
// are written together, so the file always holds a state that the game really had at the end of a
// frame.
//
// A save that holds more than the game ever writes is not loaded whole: what the game looks up is
// taken from it as it is asked for, the file itself is never written again, and once the game's
// own file has replaced it, it stays as a damaged copy. The new file takes over what the game can
// have written; the game's keys come in families that share a beginning, and no family of its own
// runs to thousands of keys, so a family that does is left in the copy, but for what the game used.
class SaveFile {
 public:
  using Values = std::map<std::string, Database::Value, std::less<>>;
  // A value for each key that was set, and none for each key that was deleted.
  using Changes = std::map<std::string, std::optional<Database::Value>, std::less<>>;
  // Whether a key is one that the game writes; empty when every key is.
  using KeyTest = std::function<bool(std::string_view)>;

  // Claims the folder and fills `loaded` from the file. Rows that the game cannot have written are
  // left in a copy set aside, and the rest is written again whole.
  SaveFile(std::string dataFolder, Values& loaded, const KeyTest& isGameKey = {});
  // Makes a last attempt at whatever is unwritten.
  ~SaveFile();

  bool heldByAnother() const { return claim == FolderLock::Result::HeldByAnother; }
  // True while keys missing from what was loaded may still be in the file (see above).
  bool isPartlyLoaded() const { return found.has_value(); }
  // The value of a key that the game writes, from the file as it was found; main thread only.
  std::optional<Database::Value> Find(std::string_view key);
  // What was found needs looking up no more: the game has deleted every key.
  void ForgetFound() { found.reset(); }

  // Returns at once. With `cleared`, every key was deleted before these changes.
  void Save(Changes changes, bool cleared = false);
  // Before anything more is written to the file, keeps it as it now stands as a damaged copy, and
  // goes on in a whole new file. Once a run.
  void KeepCopy();
  // Waits for an attempt at the newest state; false when it failed.
  bool Flush();
  // Logs what went wrong on the writing thread, so that log listeners hear of it on this one.
  void ReportProblems();

 private:
  // How a whole file is to take the place of the one there.
  struct Replacement {
    bool keepOld = false;
    // Logged with the old file's new name, when it is kept.
    std::string reason;
    LogType type = LogType::Error;
    // The rows of the old file that the game can have written and has not changed go over too.
    bool carryOver = false;
  };

  void Load(Values& loaded, const KeyTest& isGameKey);
  void WriteUntilClosed();
  // Answers what went wrong, if anything did.
  std::optional<std::string> TryWrite();
  void Write();
  void WriteWhole(const Values& state, const std::optional<Replacement>& replacement);
  void WriteChanges(const Changes& changes, bool cleared);
  // Copies into `fresh` the rows of the found file that the game can have written, except those
  // of `state` and those deleted since it was found.
  void CarryOver(Database& fresh, const Values& state,
                 const std::set<std::string, std::less<>>& deleted);
  // False when the file is no longer the one connected, or has another name that writes would
  // reach.
  bool IsStillOwn();
  void Claim();
  void Connect();

  const std::string folder;
  const std::string path;
  KeyTest isGameKey;
  FolderLock lock;
  FolderLock::Result claim = FolderLock::Result::NoFolder;
  // The file as it was found, while it is only partly loaded; main thread only.
  std::optional<Database> found;

  // The writing thread's own.
  std::optional<Database> database;
  dev_t device = 0;
  ino_t inode = 0;

  std::mutex mutex;
  std::condition_variable changed;
  // The game's whole state as last handed over, and what of it the file may lack.
  Values target;
  Changes unwritten;
  bool unwrittenCleared = false;
  // Keys deleted while rows of the found file are still to be carried over.
  std::set<std::string, std::less<>> deleted;
  bool hasUnwritten = false;
  std::optional<Replacement> replacement;
  bool keptCopy = false;
  std::vector<std::pair<LogType, std::string>> problems;
  bool attemptDue = false;
  bool writing = false;
  bool failing = false;
  bool closing = false;

  // Not started when the file must be left alone for the whole run.
  std::thread writer;
};

}  // namespace engine
