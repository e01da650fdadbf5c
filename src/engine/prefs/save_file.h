#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// The disk side of the preferences. It is handed complete states and writes them on a thread of its
// own, each as one transaction. A state that is overtaken before it is written is skipped, so the
// file always holds a state that the game really had at the end of a frame.
class SaveFile {
 public:
  using Values = std::map<std::string, Database::Value, std::less<>>;
  // Whether a key is one that the game writes; empty when every key is.
  using KeyTest = std::function<bool(std::string_view)>;

  // Claims the folder and fills `loaded` from the file. Rows that the game cannot have written are
  // left in a copy set aside, and the rest is written again whole.
  SaveFile(std::string dataFolder, Values& loaded, const KeyTest& isGameKey = {});
  // Makes a last attempt at whatever is unwritten.
  ~SaveFile();

  bool heldByAnother() const { return claim == FolderLock::Result::HeldByAnother; }

  // Returns at once.
  void Save(Values state);
  // Waits for an attempt at the newest state; false when it failed.
  bool Flush();
  // Logs what went wrong on the writing thread, so that log listeners hear of it on this one.
  void ReportProblems();

 private:
  void Load(Values& loaded, const KeyTest& isGameKey);
  void WriteUntilClosed();
  // Answers what went wrong, if anything did.
  std::optional<std::string> TryWrite(const Values& state);
  void Write(const Values& state);
  void Connect();
  void SetDamagedFileAside();

  const std::string folder;
  const std::string path;
  FolderLock lock;
  FolderLock::Result claim = FolderLock::Result::NoFolder;

  // The writing thread's own.
  std::optional<Database> database;
  Values written;

  std::mutex mutex;
  std::condition_variable changed;
  std::optional<Values> unwritten;
  std::vector<std::string> problems;
  bool attemptDue = false;
  bool writing = false;
  bool failing = false;
  bool closing = false;

  // Not started when the file must be left alone for the whole run.
  std::thread writer;
};

}  // namespace engine
