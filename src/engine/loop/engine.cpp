#include "engine/loop/engine.h"

#include <algorithm>
#include <array>
#include <filesystem>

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
  std::error_code ignored;  // Whoever writes there reports the failure.
  std::filesystem::create_directories(config.dataFolder, ignored);
  config.dataFolder = std::filesystem::absolute(config.dataFolder, ignored);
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
