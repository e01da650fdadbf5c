/*
 * Keeps one process-wide log state behind a lock. Write counts the line, prints it if its type
 * calls for that, and then calls the listeners, all under the lock, so lines from different
 * threads do not mix. CurrentException turns the exception being handled into such a line, and
 * Reset empties the state.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <exception>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
  // Recursive, because a listener may log.
  std::recursive_mutex mutex;
  std::vector<Log::Listener> listeners;
  int errorCount = 0;
  bool printInfo = false;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* ToString(LogType type) {
  switch (type) {
    case LogType::Error: return "Error";
    case LogType::Warning: return "Warning";
    case LogType::Exception: return "Exception";
    case LogType::Info: break;
  }
  return "Log";
}

void Log::Write(LogType type, const std::string& message) {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  if (type == LogType::Error || type == LogType::Exception) ++state.errorCount;
  if (type != LogType::Info || state.printInfo) {
    std::fprintf(stderr, "%s: %s\n", ToString(type), message.c_str());
  }
  // A copy is walked because a listener may call AddListener or Reset, which change the vector.
  for (const Listener& listener : std::vector(state.listeners)) listener(message, type);
}

void Log::CurrentException() {
  try {
    // Rethrowing is how the type is found; with no exception being handled this would end the
    // process.
    throw;
  } catch (const std::exception& error) {
    Write(LogType::Exception, error.what());
  } catch (...) {
    Write(LogType::Exception, "Unknown exception.");
  }
}

void Log::AddListener(Listener listener) {
  const std::lock_guard lock(State().mutex);
  State().listeners.push_back(std::move(listener));
}

int Log::errorCount() {
  const std::lock_guard lock(State().mutex);
  return State().errorCount;
}

void Log::Reset(bool printInfo) {
  const std::lock_guard lock(State().mutex);
  State().listeners.clear();
  State().errorCount = 0;
  State().printInfo = printInfo;
}

}  // namespace engine
