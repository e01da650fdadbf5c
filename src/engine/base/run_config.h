#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// All that the outside world decides about a run. The defaults describe a test: no display, no
// sound, a virtual clock.
struct RunConfig {
  std::string assetsFolder;
  // Where the player's data lives; made when missing. A running engine holds it as an absolute
  // path without links, so that links are refused only inside it.
  std::string dataFolder;
  // Whether a key of the save is one that the game writes; the save's other rows are set aside as
  // it loads. Empty for every key.
  std::function<bool(std::string_view)> isSaveKey;
  uint64_t seed = 1;
  int screenWidth = 540;
  int screenHeight = 960;
  // Keeps off the desktop: no audio device, clipboard, notifications or opened links.
  bool headless = true;
  // The Unix time at which a virtual clock starts; absent for the system's clock.
  std::optional<double> virtualClockStart = 1'800'000'000;
  // Each of these three is asked of the desktop when absent.
  std::optional<std::string> locale = "en_US";
  std::optional<std::string> timeZone = "UTC";
  std::optional<bool> reachable = true;
  bool printInfoLines = false;
  // Where the HTTP and video modules lie; empty for beside the program.
  std::string modulesFolder;
};

// The configuration of the engine that is running; the defaults when none is.
RunConfig& CurrentRun();

}  // namespace engine
