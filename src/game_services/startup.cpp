/*
 * Brings up the services in dependency order, once per run, and watches the log for stale touch
 * errors. Log lines enter through OnLogMessageReceived, which passes errors and exceptions to the
 * per-run StaleTouchReporter. The reporter handles main-thread lines at once, and queues those of
 * other threads until the next input phase.
 */
#include "game_services/startup.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/format.h"
#include "engine/base/per_run.h"
#include "engine/device/analytics_log.h"
#include "engine/loop/application.h"
#include "engine/scene/scenes.h"
#include "game_data/g.h"
#include "game_data/game_data.h"
#include "game_data/tables/constants.h"
#include "game_data/tables/game_settings.h"
#include "game_services/achieve_helper.h"
#include "services/analytics/analytic_control.h"
#include "services/analytics/analytics_backends.h"
#include "services/rating/rate_control.h"
#include "services/social/social_control.h"
#include "storage/achievement/achieve_control.h"
#include "storage/language/language_settings.h"

namespace G {
namespace {

constexpr int kFrameRate = 60;

// Reports the error lines about stale touches. The scene's name and the services belong to the main
// thread, so other threads only leave their lines in a queue.
class StaleTouchReporter : public engine::Object {
 public:
  struct Line {
    // Both the "Stale touch" search and the duplicate check use this whole text, so the same
    // condition with another stack trace counts as a new message.
    std::string Message() const {
      return engine::Format("{0}: {1}\n{2}", type, condition, stackTrace);
    }

    std::string type;
    std::string condition;
    std::string stackTrace;
  };

  void Install() {
    engine::Application::On(engine::Phase::Input).Add({this, &StaleTouchReporter::ReportQueued});
    // The log keeps its listeners while the run's objects go.
    engine::Log::AddListener(
        [alive = lifeline()](const std::string& message, engine::LogType type) {
          // The listener receives no stack trace, so the hook gets an empty one.
          if (*alive) OnLogMessageReceived(message, {}, type);
        });
  }

  void Take(const Line& line) {
    if (line.Message().find("Stale touch") == std::string::npos) return;
    // Only lines that passed the filter reach the lock, so ordinary errors from other threads
    // never wait for it.
    if (std::this_thread::get_id() != mainThread) {
      const std::lock_guard lock(queueMutex);
      queue.push_back(line);
    } else if (!std::exchange(reporting, true)) {
      engine::Guarded([&] { Report(line); });
      // Without this reset, every later line on the main thread would be ignored.
      reporting = false;
    }
  }

 private:
  static constexpr size_t kRemembered = 10;

  void ReportQueued() {
    std::vector<Line> lines;
    {
      // Taking the lines out under the lock and reporting them after it keeps other threads from
      // waiting while a report runs.
      const std::lock_guard lock(queueMutex);
      lines.swap(queue);
    }
    for (const Line& line : lines) Take(line);
  }

  void Report(const Line& line) {
    const std::string message = line.Message();
    // The scene and the message are logged even for a duplicate; the check below spares only the
    // crash log and analytics.
    engine::Log::Error(engine::Scenes::activeName());
    engine::Log::Error(message);
    if (std::find(logs.begin(), logs.end(), message) != logs.end()) return;

    engine::CrashLog::Log(
        engine::Format("{0}:: {1}:: {2}", line.type, line.condition, line.stackTrace));
    Jorvu::AnalyticControl::RecordCustomException(line.type, line.condition, line.stackTrace);
    logs.push_back(message);
    // An eleventh message pushes out the oldest, which can then be reported again. A duplicate
    // does not renew its place.
    if (logs.size() > kRemembered) logs.pop_front();
  }

  // This is the thread that creates the reporter, so its first use must be on the main thread.
  const std::thread::id mainThread = std::this_thread::get_id();
  std::mutex queueMutex;
  std::vector<Line> queue;
  // A report logs errors of its own, which come straight back to the hook.
  bool reporting = false;
  std::deque<std::string> logs;
};

}  // namespace

void InitEngineSetting() {
  if (isInited()) return;
  // Set before the work starts, so a call made from within it returns at once.
  SetInited();

  engine::Application::display().keepScreenAwake = false;
  InitEngineSetting_Mobile();

  Jorvu::AnalyticControl::Init(Constants::ANALYTIC_OPTIONS());
  Jorvu::CrashLogImpl::InitOnly();
  // A report uses the crash log and analytics, so both are started before the hook is installed.
  engine::PerRun<StaleTouchReporter>().Install();

  Jorvu::RateControl::instance().Init(GameSettings::instance().buildNumber);
  Jorvu::Achievement::AchieveControl::instance().Init();
  AchieveHelper::Init();
  GameData::instance();
  // The records catch up with the save at every sign-in, whatever kept them from it before.
  Jorvu::SocialControl::onSignedIn().Add(
      engine::Callback<>::SelfContained([] { GameData::instance().ReportEarnedRecords(); }));
  Jorvu::LanguageSettings::Init();
}

void InitEngineSetting_Mobile() {
  engine::Application::display().verticalSync = false;
  engine::Application::display().targetFrameRate = kFrameRate;
}

void OnLogMessageReceived(const std::string& condition, const std::string& stackTrace,
                          engine::LogType type) {
  // Other log types end here, before any text is formatted.
  if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
  engine::PerRun<StaleTouchReporter>().Take({engine::ToString(type), condition, stackTrace});
}

}  // namespace G
