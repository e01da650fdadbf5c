/*
 * Turns event and crash reports into JSON lines in one file of the data folder. The public
 * functions fill a Record and hand it to the run's Journal, whose single worker thread formats and
 * writes it, so callers do not wait for the disk and lines keep the order of posting. Some
 * crash-log reports first pass through Collect, which drops them while collection is off.
 */
#include "engine/device/analytics_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/base/data_file.h"
#include "engine/base/per_run.h"
#include "engine/base/run_config.h"
#include "engine/base/time.h"
#include "engine/device/background_worker.h"
#include "engine/device/late_replies.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Texts are cut to this length, so that no one line can outgrow the file.
constexpr size_t kMaxTextBytes = 4096;

// The two pointers are read later, on the worker's thread, so they must point to text that
// outlives the job, such as a literal.
struct Record {
  const char* service;
  const char* type;
  EventParameters fields;
  EventParameters parameters;
};

std::string ToLine(double time, const Record& record) {
  // The ordered kind writes keys as they were added, so a line begins with its time, service and
  // type.
  nlohmann::ordered_json line;
  line["time"] = static_cast<int64_t>(time);
  line["service"] = record.service;
  line["type"] = record.type;
  for (const auto& [name, text] : record.fields) line[name] = text.substr(0, kMaxTextBytes);
  for (const auto& [name, text] : record.parameters) {
    // Nested under a key of their own, so that a parameter called "time" or "name" cannot
    // overwrite the line's own. Without parameters the key is absent.
    line["parameters"][name] = text.substr(0, kMaxTextBytes);
  }
  // Cutting by bytes can split a UTF-8 character. The replace handler writes a substitute for the
  // broken piece, where the default one would throw. Line breaks inside a text are escaped, which
  // keeps one record to one line.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

class Journal {
 public:
  void Append(Record record) {
    if (folder.empty()) return;
    // The time is taken on the caller's thread, so it tells when the report was made, however late
    // it is written.
    worker.Post([this, time = Clock::UtcNow(), record = std::move(record)] {
      Write(ToLine(time, record));
    });
  }

  void Flush() const { worker.WaitForAll(); }

  // Atomic, as callers on other threads set it while the worker reads and clears it.
  std::atomic<bool> logWarnings = false;
  std::atomic<bool> collecting = false;

 private:
  void Write(const std::string& line) {
    const fs::path path = folder / AnalyticsFile::kName;
    std::error_code error;
    // This looks at the name itself and does not follow a link, so only a regular file is measured
    // and moved aside.
    const fs::file_status status = fs::symlink_status(path, error);
    // The limit is 262144 bytes: at 262000, a line of 144 still fits, while one of 145 moves the
    // file aside first.
    if (fs::is_regular_file(status) &&
        fs::file_size(path, error) + line.size() > AnalyticsFile::kMaxBytes) {
      const fs::path older = folder / AnalyticsFile::kOlderName;
      fs::rename(path, older, error);
      // The line is given up here, as appending it would take the file past its limit.
      if (error) return WarnOnce(older, error);
    }
    const int file = DataFile::Open(path, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (file < 0) return WarnOnce(path, {errno, std::generic_category()});
    std::string_view rest = line;
    // A write that takes nothing says nothing, and means a full disk.
    std::error_code failure = std::make_error_code(std::errc::no_space_on_device);
    while (!rest.empty()) {
      // A write may take only part of the line, so the loop goes on with the rest. An interrupted
      // call is simply repeated.
      const ssize_t count = write(file, rest.data(), rest.size());
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) failure.assign(errno, std::generic_category());
      if (count <= 0) break;
      rest.remove_prefix(static_cast<size_t>(count));
    }
    close(file);
    if (!rest.empty()) WarnOnce(path, failure);
  }

  void WarnOnce(const fs::path& path, const std::error_code& error) {
    // Clearing the flag as it is read gives one warning at most, until Start sets it again.
    if (logWarnings.exchange(false)) {
      Log::Warning("Cannot write " + path.string() + ": " + error.message());
    }
  }

  const fs::path folder = CurrentRun().dataFolder;
  // Declared last and so destroyed first: the jobs still waiting run while the folder and flags
  // they use exist.
  BackgroundWorker worker;
};

Journal& TheJournal() { return PerRun<Journal>(); }

constexpr const char* kEventLog = "event_log";
constexpr const char* kCrashLog = "crash_log";

void Collect(const char* type, EventParameters fields, EventParameters parameters = {}) {
  // Decided at the time of the report, so what comes before collection is turned on is lost, not
  // held back.
  if (!TheJournal().collecting) return;
  TheJournal().Append({kCrashLog, type, std::move(fields), std::move(parameters)});
}

}  // namespace

void AnalyticsFile::Flush() { TheJournal().Flush(); }

void EventLog::Start(const Options& options) {
  TheJournal().logWarnings = options.logWarnings;
  TheJournal().Append(
      {kEventLog, "start", {{"crashReporting", options.crashReporting ? "1" : "0"}}});
}

void EventLog::SetUserId(const std::string& userId) {
  TheJournal().Append({kEventLog, "user", {{"id", userId}}});
}

void EventLog::LogEvent(const std::string& name, const EventParameters& parameters) {
  TheJournal().Append({kEventLog, "event", {{"name", name}}, parameters});
}

void EventLog::ReportError(const std::string& errorId, const std::string& message,
                           const std::string& errorClass, const EventParameters& parameters) {
  TheJournal().Append({kEventLog,
                       "error",
                       {{"name", errorId}, {"message", message}, {"class", errorClass}},
                       parameters});
}

const char* CrashLog::ToString(Status status) {
  return status == Status::Available ? "Available" : "DataFolderNotWritable";
}

void CrashLog::CheckDependencies(Callback<Status> onChecked) {
  // A folder that does not exist fails this test too, and is reported as not writable.
  const bool writable = access(CurrentRun().dataFolder.c_str(), W_OK) == 0;
  const Status status = writable ? Status::Available : Status::DataFolderNotWritable;
  PerRun<LateReplies>().After(0, Callback<>::SelfContained([=] { onChecked(status); }));
}

void CrashLog::Log(const std::string& line) {
  TheJournal().Append({kCrashLog, "log", {{"line", line}}});
}

void CrashLog::SetUserId(const std::string& userId) {
  TheJournal().Append({kCrashLog, "crash_user", {{"id", userId}}});
}

void CrashLog::SetCollectionEnabled(bool enabled) { TheJournal().collecting = enabled; }

void CrashLog::LogEvent(const std::string& name, const EventParameters& parameters) {
  Collect("event", {{"name", name}}, parameters);
}

void CrashLog::SetAnalyticsUserId(const std::string& userId) { Collect("user", {{"id", userId}}); }

void CrashLog::SetUserProperty(const std::string& name, const std::string& value) {
  Collect("property", {{"name", name}, {"value", value}});
}

void CrashLog::SetCurrentScreen(const std::string& name, const std::string& screenClass) {
  Collect("screen", {{"name", name}, {"class", screenClass}});
}

}  // namespace engine
