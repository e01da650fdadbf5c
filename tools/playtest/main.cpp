// The whole game without a display: it reads one command a line and answers each with a line of
// JSON. docs/playtest.md lists the commands.

#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "app/app.h"
#include "engine/assets/asset_files.h"
#include "engine/prefs/preferences.h"
#include "playtest/game_state.h"
#include "playtest/player.h"
#include "playtest/save_trace.h"

namespace {

constexpr const char* kUsage =
    "usage: playtest --data DIR [--seed N] [--size 540x960] [--locale en_US] [--offline] "
    "[--trace] < script";

struct Options : engine::RunConfig {
  bool trace = false;
};

Options ParseOptions(const std::vector<std::string>& words) {
  Options config{{.assetsFolder = engine::ExecutableFolder() + "/assets"}};
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& option = words[i];
    if (option == "--offline") {
      config.reachable = false;
      continue;
    }
    if (option == "--trace") {
      config.trace = true;
      continue;
    }
    if (++i == words.size()) throw std::runtime_error(kUsage);
    const std::string& value = words[i];
    if (option == "--data") {
      config.dataFolder = value;
    } else if (option == "--locale") {
      config.locale = value;
    } else if (option == "--seed") {
      config.seed = std::stoull(value);
    } else if (option == "--size" && value.find('x') != std::string::npos) {
      config.screenWidth = std::stoi(value);
      config.screenHeight = std::stoi(value.substr(value.find('x') + 1));
    } else {
      throw std::runtime_error(kUsage);
    }
  }
  if (config.dataFolder.empty() || config.screenWidth < 1 || config.screenHeight < 1) {
    throw std::runtime_error(kUsage);
  }
  config.printInfoLines = true;
  config.isSaveKey = IsSaveKey;
  return config;
}

void Play(const Options& config) {
  // The trace outlives the engine, whose last commit holds what leaving the game pays out.
  std::optional<playtest::SaveTrace> trace;
  engine::Engine engine(config);
  if (config.trace) trace.emplace();
  if (!engine::Preferences::Open()) {
    throw std::runtime_error("another copy is already running on " + config.dataFolder);
  }
  StartGame();
  playtest::Player player(engine);
  player.Step();
  for (std::string line; std::getline(std::cin, line);) {
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::string error;
    try {
      player.Do(line);
    } catch (const std::runtime_error& refusal) {
      error = refusal.what();
    }
    // Whoever has read an answer may kill the process and expect that state to be saved.
    engine::Preferences::Flush();
    std::cout << playtest::GameState::Read().ToJson(error) << std::endl;
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Play(ParseOptions({argv + 1, argv + argc}));
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "playtest: %s\n", error.what());
    return 2;
  }
}
