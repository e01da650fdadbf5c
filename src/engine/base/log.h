#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogType { Error, Warning, Info, Exception };

const char* ToString(LogType type);

// The run's log. Lines go to standard error (Info lines only when the run asks for them) and to the
// listeners. Safe to call from any thread.
namespace Log {

// Called on the thread that logged the line, one line at a time.
using Listener = std::function<void(const std::string& message, LogType type)>;

void Write(LogType type, const std::string& message);
inline void Info(const std::string& message) { Write(LogType::Info, message); }
inline void Warning(const std::string& message) { Write(LogType::Warning, message); }
inline void Error(const std::string& message) { Write(LogType::Error, message); }
// Logs the exception being handled; call it inside a catch block.
void CurrentException();

// The listener stays for the rest of the run.
void AddListener(Listener listener);
// Error and Exception lines so far in this run.
int errorCount();

// The engine calls this as a run begins and ends.
void Reset(bool printInfo);

}  // namespace Log

// Runs a step whose failure must not stop the frame. False when it threw.
template <class Step>
bool Guarded(Step&& step) {
  try {
    step();
    return true;
  } catch (...) {
    Log::CurrentException();
    return false;
  }
}

}  // namespace engine
