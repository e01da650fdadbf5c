#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/prefs/database.h"
#include "engine/prefs/oversized_save.h"

namespace engine {

// An exclusive claim on a folder. The system drops it when the process ends, however that happens,
// and it needs no file of its own, so it works on a read-only disk. The claim is on the folder that
// had the name when it was taken: once that folder is moved or deleted, the name needs a new one.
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
  // Whether the folder of this name is still the one claimed.
  bool IsOn(const std::string& folder) const;

 private:
  int descriptor = -1;
  dev_t device = 0;
  ino_t inode = 0;
};

// The disk side of the preferences: a lock on the folder, the load, and a thread that writes each
// frame's changes, each batch as one transaction. Changes that pile up while the disk is slow or
// full are written together, so the file always holds a state that the game really had at the end
// of a frame. A file that is no longer the one the game wrote (replaced, moved or deleted under the
// running game) is never written into: the game's whole state goes to a new file, and whatever was
// found in the old one's place is kept as a damaged copy.
//
// A save that holds more than the game ever writes is not loaded whole (see OversizedSave): what
// the game looks up is taken from what was gathered of it, and once the game's own file has
// replaced it, it stays as a damaged copy.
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

  // What a start would load from a save of these bytes, read in memory with the same checks, and
  // without the folder, its lock or the writing that follows: for trying the reader on any file.
  // A save beyond the bound loads nothing here.
  static Database::Reading ReadImage(std::string_view image, Values& loaded,
                                     const KeyTest& isGameKey = {});
  // The bytes of the whole file that the game writes for these values.
  static std::string ImageOf(const Values& values);

  bool heldByAnother() const { return claim == FolderLock::Result::HeldByAnother; }
  // True while keys missing from what was loaded may still be in the file (see above).
  bool isPartlyLoaded() const { return oversized != nullptr; }
  // The value of a key that the game writes, from the file as it was found; main thread only.
  std::optional<Database::Value> Find(std::string_view key) const;
  // What was found needs looking up no more: the game has deleted every key.
  void ForgetFound() { oversized.reset(); }

  // Returns at once. With `cleared`, every key was deleted before these changes.
  void Save(Changes changes, bool cleared = false);
  // The value found under the key cannot be used. Before the game first changes it, the file as it
  // now stands is kept as a damaged copy and the save goes on in a whole new file, once a run; a
  // value that is only read leaves the file as it is.
  void KeepCopyBeforeChanging(std::string key);
  // Waits for an attempt at the newest state; false when it failed.
  bool Flush();
  // Logs what went wrong on the writing thread, so that log listeners hear of it on this one.
  void ReportProblems();

 private:
  // Where the writing thread stands. Every change of it happens under the mutex.
  enum class Writer {
    // The file holds the newest state that the game handed over.
    Idle,
    // A newer state waits for the thread, which takes it at once.
    Due,
    Writing,
    // The last attempt failed; the next comes after a pause, or when Flush asks for one.
    Failing,
    // Failing, and Flush asks for an attempt now.
    Retrying,
    Closing,
  };

  // How a whole file is to take the place of the one there.
  struct Replacement {
    bool keepOld = false;
    // Logged with the old file's new name, when it is kept.
    std::string reason;
    LogType type = LogType::Error;
    // The rows taken over from an oversized save, which go over too.
    std::shared_ptr<const OversizedSave> carryOver;
    // The logs at the save's name are the game's own, of a file that is no longer there; kept with
    // the file found in its place they would be replayed onto it.
    bool dropsOwnLogs = false;

    // Two pending replacements as one: the old file is kept if either wanted it.
    void Absorb(Replacement&& later);
  };

  // What stands at the save's name, beside what the game last wrote there.
  enum class Identity { Own, Missing, Gone, Replaced, MoreNames };

  void Load(Values& loaded, const KeyTest& isGameKey);
  void WriteUntilClosed();
  // Answers what went wrong, if anything did.
  std::optional<std::string> TryWrite();
  void Write();
  void WriteWhole(const Values& state, std::optional<Replacement>& replacing);
  void WriteChanges(const Changes& changes, bool cleared);
  Identity CheckIdentity();
  // The replacement that the file's identity calls for, if any.
  std::optional<Replacement> ReplacementFor(Identity identity);
  void Claim();
  void Connect();
  void Problem(LogType type, std::string line);
  bool IsPending() const;

  const std::string folder;
  const std::string path;
  KeyTest isGameKey;
  FolderLock lock;
  FolderLock::Result claim = FolderLock::Result::NoFolder;
  // What was gathered of an oversized save; main thread only.
  std::shared_ptr<const OversizedSave> oversized;

  // The writing thread's own: the connection and the file that the game last had in place.
  std::optional<Database> database;
  dev_t device = 0;
  ino_t inode = 0;
  bool warnedOfNames = false;

  std::mutex mutex;
  std::condition_variable changed;
  Writer writer = Writer::Idle;
  // The game's whole state as last handed over, and what of it the file may lack.
  Values target;
  Changes unwritten;
  bool unwrittenCleared = false;
  // Keys deleted while rows of an oversized save are still to be carried over.
  std::set<std::string, std::less<>> deleted;
  std::optional<Replacement> replacement;
  // Keys whose found values cannot be used, and whether the copy for them was already asked for.
  std::set<std::string, std::less<>> unusable;
  bool keptCopy = false;
  std::vector<std::pair<LogType, std::string>> problems;

  // Not started when the file must be left alone for the whole run.
  std::thread thread;
};

}  // namespace engine
