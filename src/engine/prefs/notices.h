#pragma once

#include <functional>
#include <string>

#include "engine/base/log.h"

namespace engine {

// While one lives, what the file operations of its thread would log (entries moved aside, old
// copies deleted) goes to `report` instead, so that a thread of its own can pass it on.
class Notices {
 public:
  using Report = std::function<void(LogType, const std::string&)>;

  explicit Notices(Report report);
  Notices(const Notices&) = delete;
  Notices& operator=(const Notices&) = delete;
  ~Notices();

 private:
  Report report;
  Report* outer;
};

// Logs the line, or hands it to the thread's innermost Notices.
void Notice(LogType type, const std::string& line);

}  // namespace engine
