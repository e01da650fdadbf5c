/*
 * Runs a game in a desktop window, from its configuration to its exit code. RunOnDesktop sets up
 * the engine, the preferences and the window in this order, starts the game and then loops over
 * frames until the application is quitting. Each frame handles the window's events, steps the
 * engine, draws and sleeps until the next one is due.
 */
#include "engine/loop/desktop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <thread>

#include "engine/assets/asset_files.h"
#include "engine/base/frame_report.h"
#include "engine/loop/application.h"
#include "engine/loop/engine.h"
#include "engine/loop/window.h"
#include "engine/prefs/preferences.h"

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

std::string UserDataFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative path is passed over in favour of the one under HOME.
  if (dataHome && dataHome[0] == '/') return dataHome;
  const char* home = std::getenv("HOME");
  if (!home) throw std::runtime_error("neither XDG_DATA_HOME nor HOME says where to keep the save");
  return std::string(home) + "/.local/share";
}

RunConfig DesktopConfig(const DesktopGame& game) {
  return {.assetsFolder = ExecutableFolder() + "/assets",
          .dataFolder = UserDataFolder() + "/" + game.dataFolderName,
          .isSaveKey = game.isSaveKey,
          .seed = std::random_device()(),
          .headless = false,
          .virtualClockStart = std::nullopt,
          .locale = std::nullopt,
          .timeZone = std::nullopt,
          .reachable = std::nullopt};
}

// Counts a pause too, on which a laptop's lid may have closed.
double SecondsSinceBoot() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void RunFrames(const DesktopGame& game, Window& window, Engine& engine) {
  auto nextFrame = SteadyClock::now();
  double lastStep = SecondsSinceBoot();
  const auto step = [&] {
    const double now = SecondsSinceBoot();
    // Passes on the time since the previous step and restarts the count, so two steps in one frame
    // share the elapsed time and do not count it twice.
    engine.Step(now - std::exchange(lastStep, now));
  };
  while (!Application::isQuitting()) {
    const auto frameStart = SteadyClock::now();
    FrameReport::Begin();
    // The time spent paused passes first, so that the resume can tell how long the pause was.
    if (Application::isPaused()) step();
    window.HandleEvents(engine);
    step();
    FrameReport::Current().stepMs = 1000 * Seconds(SteadyClock::now() - frameStart).count();
    window.Draw();
    if (game.afterFrame) game.afterFrame(Seconds(SteadyClock::now() - frameStart).count());

    // Blocks while paused, so that the loop does not keep drawing an idle game.
    if (Application::isPaused()) window.WaitForEvent();
    // A target of 0 or less counts as 1 frame per second, which avoids dividing by zero.
    const Seconds period(1.0 / std::max(1, Application::display().targetFrameRate));
    // Deadlines build on each other, so small delays even out. At 60 frames per second they lie
    // about 16.7 ms apart; after a frame of 40 ms the next starts at once, with no burst to catch
    // up.
    nextFrame = std::max(nextFrame + std::chrono::duration_cast<SteadyClock::duration>(period),
                         SteadyClock::now());
    std::this_thread::sleep_until(nextFrame);
  }
}

}  // namespace

int RunOnDesktop(const DesktopGame& game) {
  try {
    // Declared first, because SDL must outlive the engine's audio and controllers.
    std::optional<Window> window;
    Engine engine(DesktopConfig(game));
    // Comes before the window is made, so a second copy ends without showing one.
    if (!Preferences::Open()) {
      throw std::runtime_error("another copy is already running on " + CurrentRun().dataFolder);
    }
    window.emplace(game.title);
    if (const AtlasSprite* icon = Atlas::Get(game.iconAtlas).Find(game.iconSprite)) {
      window->SetIcon(*icon);
    }
    game.start();
    RunFrames(game, *window, engine);
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    // Failures during the setup, such as a missing HOME, end up here too, as the configuration is
    // made inside the try block.
    std::fprintf(stderr, "%s cannot run: %s.\n", game.title.c_str(), error.what());
    return EXIT_FAILURE;
  }
}

}  // namespace engine
