#include "engine/loop/engine.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/asset_files.h"
#include "engine/base/per_run.h"
#include "engine/base/time.h"
#include "engine/loop/application.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

struct ApplicationState {
  std::array<Event<>, static_cast<size_t>(Phase::Commit) + 1> phases;
  Event<> onResize;
  Application::DisplayWishes display;
  bool quitting = false;
  bool paused = false;
};

ApplicationState& State() { return PerRun<ApplicationState>(); }

void Run(Phase phase) { Application::On(phase)(); }

namespace fs = std::filesystem;

// More than any sane home has, and few enough to end a loop of links at once.
constexpr int kMaxLinks = 40;

// The path with no link left in it. SQLite refuses a link anywhere in the path of a file that it
// opens without following links, and many homes are reached through one, or have their save
// folder linked to a synced one. What does not exist yet is placed where the links above it lead,
// a dangling link's own target included, so that the folder made later is the real one.
std::string RealPath(const std::string& path) {
  if (path.empty()) return path;
  std::error_code error;
  fs::path resolved = fs::absolute(path, error).lexically_normal();
  if (!resolved.has_filename() && resolved.has_relative_path()) resolved = resolved.parent_path();
  for (int links = 0; links < kMaxLinks; ++links) {
    fs::path existing = resolved;
    std::vector<fs::path> missing;
    while (!fs::exists(existing, error) && existing.has_relative_path()) {
      missing.push_back(existing.filename());
      existing = existing.parent_path();
    }
    fs::path real = fs::canonical(existing, error);
    if (error) return resolved.string();  // Whoever uses the folder reports why it is out of reach.
    if (missing.empty()) return real.string();
    const fs::path next = real / missing.back();
    if (!fs::is_symlink(fs::symlink_status(next, error))) {
      for (auto part = missing.rbegin(); part != missing.rend(); ++part) real /= *part;
      return real.lexically_normal().string();
    }
    resolved = real / fs::read_symlink(next, error);
    for (auto part = missing.rbegin() + 1; part != missing.rend(); ++part) resolved /= *part;
    resolved = resolved.lexically_normal();
  }
  return resolved.string();
}

}  // namespace

RunConfig& CurrentRun() {
  static RunConfig config;
  return config;
}

Event<>& Application::On(Phase phase) { return State().phases[static_cast<size_t>(phase)]; }
void Application::Quit() { State().quitting = true; }
bool Application::isQuitting() { return State().quitting; }
bool Application::isPaused() { return State().paused; }
Application::DisplayWishes& Application::display() { return State().display; }

int Screen::width() { return CurrentRun().screenWidth; }
int Screen::height() { return CurrentRun().screenHeight; }
Event<>& Screen::onResize() { return State().onResize; }

void Screen::Resize(int newWidth, int newHeight) {
  if (newWidth == width() && newHeight == height()) return;
  CurrentRun().screenWidth = std::max(1, newWidth);
  CurrentRun().screenHeight = std::max(1, newHeight);
  onResize()();
}

Engine::Engine(RunConfig config) {
  detail::DestroyPerRunObjects();  // Whatever was used outside a run.
  Log::Reset(config.printInfoLines);
  config.dataFolder = RealPath(config.dataFolder);
  std::error_code ignored;  // Whoever writes there reports the failure.
  fs::create_directories(config.dataFolder, ignored);
  if (config.modulesFolder.empty()) config.modulesFolder = ExecutableFolder();
  CurrentRun() = std::move(config);
}

Engine::~Engine() {
  Application::Quit();
  TheWorld().NotifyQuit();
  TheWorld().DestroyEverything();
  Run(Phase::Commit);
  detail::DestroyPerRunObjects();
  Log::Reset(false);
  CurrentRun() = {};
}

void Engine::Step(double seconds) {
  Time::AdvanceRealtime(seconds);
  Run(Phase::Background);
  if (State().paused) return;
  World& world = TheWorld();
  Time::BeginFrame(seconds);
  Scenes::ApplyPendingLoad();
  Run(Phase::Input);
  world.RunFirstFrameSteps();
  fixedTimeOwed += Time::deltaTime();
  while (fixedTimeOwed >= Time::kFixedStep) {
    world.RunFixedSteps();
    Run(Phase::Physics);
    fixedTimeOwed -= Time::kFixedStep;
  }
  world.RunFrameSteps();
  world.routines.RunFrame();
  Run(Phase::Animation);
  // Whatever appeared during this frame gets to arrange itself before it is first drawn.
  world.RunFirstFrameSteps();
  world.RunLateFrameSteps();
  world.routines.RunEndOfFrame();
  world.FinishFrame();
  Run(Phase::Commit);
}

void Engine::SetPaused(bool paused) {
  if (std::exchange(State().paused, paused) == paused) return;
  TheWorld().NotifyPause(paused);
  Run(Phase::Commit);
}

}  // namespace engine
