/*
 * Gives a test a real engine over a temporary data folder and collects its warning and error
 * lines. The constructor fills the configuration and starts the engine. A restart builds a new
 * engine from the same configuration, so stored data and overridden assets carry over. Error lines
 * that a test has not taken by its end make it fail.
 */
#include "support/engine_test.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/assets/asset_files.h"
#include "engine/base/log.h"

namespace fs = std::filesystem;

TempFolder::TempFolder() : folder(fs::temp_directory_path() / "plumage-XXXXXX") {
  // mkdtemp writes the final name over the X letters in place, so the string itself must be handed
  // over.
  if (!mkdtemp(folder.data())) throw std::runtime_error("Cannot make " + folder);
  // As the engine holds a data folder, so that paths compare equal where the temporary folder lies
  // behind a link.
  folder = fs::canonical(folder);
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports a failure without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

EngineTest::EngineTest() {
  config.assetsFolder = engine::ExecutableFolder() + "/assets";
  config.dataFolder = dataFolder.path();
  Restart();
}

EngineTest::~EngineTest() {
  MarkDestroyed();  // The test body is gone, and with it all that its callbacks captured.
  Quit();
  for (const std::string& line : errors) ADD_FAILURE() << "Unexpected error line: " << line;
}

void EngineTest::Quit() { run.reset(); }

void EngineTest::Restart() {
  // Assigning alone would build the new engine while the old one still lives, and both would use
  // the same data folder.
  Quit();
  run = std::make_unique<engine::Engine>(config);
  engine::Log::AddListener([this](const std::string& message, engine::LogType type) {
    if (type == engine::LogType::Info) return;
    (type == engine::LogType::Warning ? warnings : errors).push_back(message);
  });
}

void EngineTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) run->Step(kFrame);
}

void EngineTest::Wait(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

bool EngineTest::WaitUntil(const std::function<bool()>& condition, double maxSeconds) {
  // The condition is tested before the first frame and once more after the last, so a limit of 0
  // still tests it once.
  for (long frames = std::lround(maxSeconds / kFrame); !condition(); --frames) {
    if (frames <= 0) return false;
    Step();
  }
  return true;
}

engine::SceneObject& EngineTest::NewObject(std::string name, const engine::Builder& build) {
  return engine::SceneObject::Create(std::move(name), nullptr, build);
}

void EngineTest::OverrideAsset(const std::string& path, const std::string& content) {
  // The first override builds a folder of links to the shared assets. Later overrides reuse it,
  // and so do restarts, because the configuration is changed along with the current run.
  if (!ownAssets) {
    ownAssets = std::make_unique<TempFolder>();
    for (const auto& entry : fs::recursive_directory_iterator(config.assetsFolder)) {
      const fs::path twin =
          ownAssets->path() / entry.path().lexically_relative(config.assetsFolder);
      if (entry.is_directory()) {
        fs::create_directory(twin);
      } else {
        fs::create_symlink(entry.path(), twin);
      }
    }
    engine::CurrentRun().assetsFolder = config.assetsFolder = ownAssets->path();
  }
  const fs::path file = fs::path(ownAssets->path()) / path;
  fs::create_directories(file.parent_path());
  // Without this, writing would follow the link and change the shared asset for other tests.
  fs::remove(file);
  std::ofstream(file, std::ios::binary) << content;
}

std::vector<std::string> EngineTest::TakeErrors() { return std::exchange(errors, {}); }

bool EngineTest::TookError(const std::string& text) {
  return std::erase_if(errors, [&](const std::string& line) {
           return line.find(text) != std::string::npos;
         }) > 0;
}
