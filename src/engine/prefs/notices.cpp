/*
 * Keeps the handlers of one thread as a chain through `outer`, with `current` at the innermost, so
 * Notices must be destroyed in the reverse order of their making.
 */
#include "engine/prefs/notices.h"

#include <utility>

namespace engine {
namespace {

thread_local Notices::Report* current = nullptr;

}  // namespace

Notices::Notices(Report report)
    : report(std::move(report)), outer(std::exchange(current, &this->report)) {}

Notices::~Notices() { current = outer; }

void Notice(LogType type, const std::string& line) {
  current ? (*current)(type, line) : Log::Write(type, line);
}

}  // namespace engine
