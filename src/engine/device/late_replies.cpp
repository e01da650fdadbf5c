/*
 * Keeps the owed replies in a list that After fills and that the input phase goes through, giving
 * those whose time has come and whose isReady agrees.
 */
#include "engine/device/late_replies.h"

#include "engine/base/time.h"
#include "engine/loop/application.h"

namespace engine {

LateReplies::LateReplies() {
  Application::On(Phase::Input).Add({this, &LateReplies::GiveDueReplies});
}

void LateReplies::After(double seconds, Callback<> reply, std::function<bool()> isReady) {
  owed.push_back({Time::realtimeSinceStartup() + seconds, std::move(reply), std::move(isReady)});
}

void LateReplies::GiveDueReplies() {
  std::vector<Callback<>> due;
  std::erase_if(owed, [&](const Owed& entry) {
    if (entry.dueTime > Time::realtimeSinceStartup()) return false;
    if (entry.isReady && !entry.isReady()) return false;
    due.push_back(entry.reply);
    return true;
  });
  // The replies run after the erasing, because one may call After and so change owed.
  for (const Callback<>& reply : due) Guarded(reply);
}

}  // namespace engine
