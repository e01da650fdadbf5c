#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/callback.h"

namespace engine {

using EventParameters = std::vector<std::pair<std::string, std::string>>;

// The file behind the two stand-ins below: one JSON object a line, in the data folder. A background
// thread does the writing. Nothing leaves the machine, and no location is read.
namespace AnalyticsFile {

inline constexpr const char* kName = "analytics.jsonl";
// A file that would outgrow kMaxBytes replaces the one of this name, and a new one is begun.
inline constexpr const char* kOlderName = "analytics.1.jsonl";
inline constexpr size_t kMaxBytes = 256 * 1024;

// Waits until every line so far is in the file. The end of a run does so too.
void Flush();

}  // namespace AnalyticsFile

// Stands in for a phone's analytics service. Safe to call from any thread.
namespace EventLog {

struct Options {
  // Never written to the file.
  std::string appKey;
  bool crashReporting = false;
  // Whether the service logs its own problems as warnings.
  bool logWarnings = false;
};

void Start(const Options& options);
void SetUserId(const std::string& userId);
void LogEvent(const std::string& name, const EventParameters& parameters);
void ReportError(const std::string& errorId, const std::string& message,
                 const std::string& errorClass, const EventParameters& parameters);

}  // namespace EventLog

// Stands in for a phone's crash-report service, which collects events as well as log lines. All but
// CheckDependencies is safe to call from any thread.
namespace CrashLog {

enum class Status { Available, DataFolderNotWritable };
const char* ToString(Status status);

// Answers in the next frame.
void CheckDependencies(Callback<Status> onChecked);

void Log(const std::string& line);
void SetUserId(const std::string& userId);

// The four reports below are dropped until collection is on.
void SetCollectionEnabled(bool enabled);
void LogEvent(const std::string& name, const EventParameters& parameters);
void SetAnalyticsUserId(const std::string& userId);
void SetUserProperty(const std::string& name, const std::string& value);
void SetCurrentScreen(const std::string& name, const std::string& screenClass);

}  // namespace CrashLog

}  // namespace engine
