/*
 * Plays haptic patterns as rumble on the connected game controllers. Haptics::Play first raises
 * the event for listeners, then, unless the run is headless, hands the pattern to the run's
 * Rumbler. That posts a task to its worker, which finds the controllers and holds the pattern's
 * pulses one after another. Caller and worker coordinate through an atomic turn number: raising it
 * outdates the pattern in progress and those still queued.
 */
#include "engine/device/haptics.h"

#include <SDL.h>

#include <atomic>
#include <vector>

#include "engine/base/per_run.h"
#include "engine/base/run_config.h"
#include "engine/device/background_worker.h"

namespace engine {
namespace {

// The strengths of a controller's two motors, 0 to 1, held for a time.
struct Pulse {
  float heavy;
  float light;
  int milliseconds;
};

// The rests are pulses too, with both motors at 0, so Success takes 40 + 50 + 70 = 160 ms.
std::vector<Pulse> PulsesOf(HapticPattern pattern) {
  constexpr Pulse kRest{0, 0, 50};
  switch (pattern) {
    case HapticPattern::Vibration: return {{0.7f, 0.7f, 300}};
    case HapticPattern::LightImpact: return {{0, 0.4f, 40}};
    case HapticPattern::MediumImpact: return {{0.4f, 0.5f, 60}};
    case HapticPattern::HeavyImpact: return {{1, 0.6f, 90}};
    case HapticPattern::Selection: return {{0, 0.3f, 20}};
    case HapticPattern::Success: return {{0, 0.4f, 40}, kRest, {0.3f, 0.8f, 70}};
    case HapticPattern::Warning: return {{0.8f, 0.4f, 80}, kRest, {0.4f, 0.2f, 60}};
    case HapticPattern::Failure:
      return {{0.6f, 0.2f, 60}, kRest, {0.6f, 0.2f, 60}, kRest, {1, 0.3f, 120}};
    case HapticPattern::Default: break;
  }
  return {{0.5f, 0.5f, 100}};
}

class Rumbler {
 public:
  // Cancelling first makes a running pattern end early, so that Close, which is queued behind it,
  // need not wait for the whole pattern.
  ~Rumbler() {
    Cancel();
    if (used) worker.Post([this] { Close(); });
  }

  void Play(HapticPattern pattern) {
    if (!std::exchange(used, true)) {
      // Keeps the window's event loop away from the controllers, which belong to the worker.
      SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
      worker.Post([this] { opened = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; });
    }
    // The turn is raised here, on the caller's thread, so an older pattern becomes outdated at
    // once and not when the worker reaches the new one.
    worker.Post([this, pattern, turn = ++currentTurn] { Perform(pattern, turn); });
  }

  void Cancel() { ++currentTurn; }

 private:
  void Perform(HapticPattern pattern, int turn) {
    if (!opened || turn != currentTurn) return;
    FindControllers();
    if (controllers.empty()) return;
    constexpr int kSlice = 10;
    for (const Pulse& pulse : PulsesOf(pattern)) {
      Rumble(pulse);
      // Waits in slices, so that a cancel during a 300 ms pulse takes effect after about 10 ms.
      for (int held = 0; held < pulse.milliseconds && turn == currentTurn; held += kSlice) {
        SDL_Delay(kSlice);
      }
      if (turn != currentTurn) break;
    }
    // Zero strength stops the motors, also when the loop was left early.
    Rumble({});
  }

  void FindControllers() {
    SDL_GameControllerUpdate();
    // SDL counts the openings, so those that are still plugged in stay open throughout.
    const std::vector<SDL_GameController*> known = std::exchange(controllers, {});
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_GameController* found = SDL_GameControllerOpen(i)) controllers.push_back(found);
    }
    for (SDL_GameController* controller : known) SDL_GameControllerClose(controller);
  }

  void Rumble(const Pulse& pulse) const {
    // Scales to SDL's 16-bit range: 0.5 becomes 32767 and 1 becomes 65535. A strength outside 0 to
    // 1 would not fit.
    const auto level = [](float strength) { return static_cast<Uint16>(strength * 0xffff); };
    for (SDL_GameController* controller : controllers) {
      SDL_GameControllerRumble(controller, level(pulse.heavy), level(pulse.light),
                               pulse.milliseconds);
    }
  }

  void Close() {
    for (SDL_GameController* controller : controllers) SDL_GameControllerClose(controller);
    if (opened) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_TLSCleanup();
  }

  bool used = false;
  // A pattern plays only as long as its turn is the current one.
  std::atomic<int> currentTurn = 0;
  // These two are the worker's alone.
  bool opened = false;
  std::vector<SDL_GameController*> controllers;
  // Declared last and so destroyed first, while the members that its tasks use still exist.
  BackgroundWorker worker;
};

}  // namespace

void Haptics::Play(HapticPattern pattern) {
  onPlay()(pattern);
  if (!CurrentRun().headless) PerRun<Rumbler>().Play(pattern);
}

void Haptics::Cancel() { PerRun<Rumbler>().Cancel(); }

Event<HapticPattern>& Haptics::onPlay() { return PerRun<Event<HapticPattern>>(); }

}  // namespace engine
