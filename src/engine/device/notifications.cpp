/*
 * Holds scheduled notifications until they fall due, then moves them to the list of showing ones
 * and hands them to the desktop. The check runs in the background phase, so it goes on while the
 * application is paused. The desktop's part runs notify-send on a worker, so the frame does not
 * wait for that program.
 */
#include "engine/device/notifications.h"

#include <system_error>

#include "engine/base/per_run.h"
#include "engine/base/run_config.h"
#include "engine/base/time.h"
#include "engine/device/background_worker.h"
#include "engine/device/device.h"
#include "engine/device/program.h"
#include "engine/loop/application.h"

namespace engine::Notifications {
namespace {

struct Schedule : Object {
  struct Entry {
    Notification notification;
    double dueTime;
  };

  Schedule() { Application::On(Phase::Background).Add({this, &Schedule::ShowDue}); }

  void ShowDue() {
    // Takes the whole list and puts back what is not yet due, which keeps the order in which they
    // were set.
    for (Entry& entry : std::exchange(waiting, {})) {
      if (entry.dueTime > Time::realtimeSinceStartup()) {
        waiting.push_back(std::move(entry));
      } else {
        ShowOnDesktop(showing.emplace_back(std::move(entry.notification)));
      }
    }
  }

  void ShowOnDesktop(const Notification& notification) {
    if (CurrentRun().headless) return;
    // The words are copied for the worker, as the notification may be cleared meanwhile. After
    // "--", a title that begins with a dash is not read as an option.
    worker.Post([words = std::vector<std::string>{"--app-name", Device::package().name, "--",
                                                  notification.title, notification.message}] {
      try {
        RunProgram("notify-send", words);
      } catch (const std::system_error& error) {
        Log::Warning(error.what());
      }
    });
  }

  std::vector<Entry> waiting;
  std::vector<Notification> showing;
  BackgroundWorker worker;
};

}  // namespace

void SetNotification(Notification notification) {
  auto& waiting = PerRun<Schedule>().waiting;
  std::erase_if(waiting,
                [&](const auto& entry) { return entry.notification.id == notification.id; });
  // Dividing as a double keeps fractions: 1500 ms set at 10 s falls due at 11.5 s.
  const double dueTime =
      Time::realtimeSinceStartup() + static_cast<double>(notification.delayMs) / 1000;
  waiting.push_back({std::move(notification), dueTime});
}

void ClearShowingNotifications() { PerRun<Schedule>().showing.clear(); }

std::vector<Notification> scheduled() {
  std::vector<Notification> list;
  for (const auto& entry : PerRun<Schedule>().waiting) list.push_back(entry.notification);
  return list;
}

const std::vector<Notification>& showing() { return PerRun<Schedule>().showing; }

}  // namespace engine::Notifications
