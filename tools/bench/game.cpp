// The real game, played by a robot that measures it.
//
//   bench_game first     quits after the first frame
//   bench_game window    one whole game in the window, from the splash back to the title
//   bench_game games DIR 200 games without a window, watching the memory

#include <algorithm>
#include <functional>
#include <string_view>

#include "app/app.h"
#include "engine/assets/asset_files.h"
#include "engine/audio/audio.h"
#include "engine/base/frame_report.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/loop/application.h"
#include "engine/render/scene_drawing.h"
#include "engine/scene/scenes.h"
#include "figures.h"
#include "playtest/game_state.h"
#include "playtest/player.h"
#include "playtest/screen_view.h"

namespace {

using playtest::GameState;

constexpr size_t kFullField = 29;

// Plays single games: it finds birds until told to lose, and takes the way out of every dialog.
class Robot {
 public:
  // Call once a frame; it acts now and then, as a quick player would.
  void Play() {
    if (pressed) engine::Input::Release(*std::exchange(pressed, std::nullopt));
    if (engine::Time::frameCount() % 10 != 0) return;
    state = GameState::Read();
    if (state.panels.size() == 1 && state.running && pausesNow && pausesNow()) {
      TapButton({"btnPause"});
    } else if (state.panels.size() == 1 && state.running) {
      if (!TapBird("COIN")) TapBird(wantsToLose(state) ? "WRONG" : "CORRECT");
    } else if (state.panels.size() > 1 && state.panels.back() == "continue") {
      engine::Input::PressKey(engine::Key::Back);
    } else {
      TapButton(
          {"btnXX_Y", "btnSkip", "btnPlaySingle", "btnOpen", "btnClaim", "btnClose", "btnResume"});
    }
  }

  std::function<bool(const GameState&)> wantsToLose;
  std::function<bool()> pausesNow;
  GameState state;
  int gamesBegun = 0;

 private:
  void Press(engine::Vec2 windowPixel) {
    engine::Input::Press(*(pressed = playtest::FlipY(windowPixel)));
  }

  bool TapBird(std::string_view type) {
    for (const GameState::Bird& bird : state.birds) {
      if (bird.type == type) return Press(bird.point), true;
    }
    return false;
  }

  void TapButton(std::initializer_list<const char*> names) {
    for (const playtest::VisibleControl& control : playtest::VisibleControls()) {
      const std::string& name = control.object->name;
      if (engine::Input::HitTest(playtest::FlipY(control.point)) != control.object) continue;
      for (const char* wanted : names) {
        if (name != wanted) continue;
        if (name == "btnPlaySingle") ++gamesBegun;
        return Press(control.point);
      }
    }
  }

  std::optional<engine::Vec2> pressed;
};

// A frame as it was measured: its seconds, of which the processor spent `cpuSeconds` on it, the
// rest waiting for its turn, and what it did.
struct Measured {
  double seconds, cpuSeconds;
  engine::FrameReport did;
};

// What the slowest frames did, each a line "slowest_N_what value", N from 1 for the slowest.
void ReportSlowest(std::vector<Measured> frames) {
  constexpr size_t kShown = 5;
  const size_t shown = std::min(kShown, frames.size());
  std::partial_sort(frames.begin(), frames.begin() + static_cast<ptrdiff_t>(shown), frames.end(),
                    [](const Measured& a, const Measured& b) { return a.seconds > b.seconds; });
  for (size_t i = 0; i < shown; ++i) {
    const auto& [seconds, cpuSeconds, did] = frames[i];
    const std::string prefix = "slowest_" + std::to_string(i + 1) + "_";
    const auto report = [&](const char* what, double value) {
      bench::Report((prefix + what).c_str(), value);
    };
    report("ms", 1000 * seconds);
    report("cpu_ms", 1000 * cpuSeconds);
    report("step_ms", did.stepMs);
    report("gather_ms", did.gatherMs);
    report("trace_ms", did.traceMs);
    report("paint_ms", did.paintMs);
    report("show_ms", did.showMs);
    report("painted_pixels", static_cast<double>(did.paintedPixels));
    report("repainted_all", did.repaintedAll);
    report("scenes_loaded", did.scenesLoaded);
    report("objects_made", did.objectsMade);
    report("texts_laid_out", did.textsLaidOut);
    report("texts_rasterized", did.textsRasterized);
  }
}

int CountSprites() {
  int count = 0;
  for (const auto* widget :
       engine::Scenes::Find("Game_Single")->GetAllInChildren<engine::Widget>()) {
    count += widget->enabled() && widget->color.a > 0;
  }
  return count;
}

// The screens measured on the way through a game, in the order a player meets them.
struct Stop {
  const char* name;
  std::function<bool(const GameState&)> reached;
  // Frames between reaching the screen and measuring it, for its opening animations.
  int settle;
};

int PlayInWindow(bool onlyFirstFrame) {
  constexpr size_t kStillFrames = 180;
  const Stop stops[] = {
      {"title", [](const GameState& s) { return s.scene == "Title" && !s.blocker; }, 120},
      {"first_wave", [](const GameState& s) { return s.running && s.wave == 1; }, 30},
      {"pause", [](const GameState& s) { return !s.panels.empty() && s.panels.back() == "pause"; },
       60},
      {"full_field", [](const GameState& s) { return s.running && s.birds.size() >= kFullField; },
       0},
  };
  size_t next = 0;
  int settling = -1;
  Robot robot;
  std::vector<double> frames;
  std::vector<Measured> reports;
  // The processor time of this thread when the last frame's measuring ended.
  double cpuBefore = bench::Now(CLOCK_THREAD_CPUTIME_ID);
  std::optional<bench::Stretch> still;
  double resident = 0;
  robot.wantsToLose = [&](const GameState&) { return next == std::size(stops); };
  // While the first wave is measured its clock runs down into the hurry-up, whose balloon and
  // fence keep moving under the pause panel; the pause is measured early in the next wave instead,
  // over a still field.
  robot.pausesNow = [&] { return next == 2 && robot.state.wave >= 2; };

  engine::DesktopGame game = PlumageOnDesktop();
  game.afterFrame = [&, isFirst = true](double seconds) mutable {
    if (std::exchange(isFirst, false)) {
      bench::Report("first_frame_at", bench::Now());
      if (onlyFirstFrame) engine::Application::Quit();
      return;
    }
    frames.push_back(seconds);
    reports.push_back(
        {seconds, bench::Now(CLOCK_THREAD_CPUTIME_ID) - cpuBefore, engine::FrameReport::Current()});
    // The robot's own work in this call is no part of the next frame.
    struct AtEnd {
      double& cpu;
      ~AtEnd() { cpu = bench::Now(CLOCK_THREAD_CPUTIME_ID); }
    } atEnd{cpuBefore};
    if (still) {
      // The robot keeps still here, so that its own work is not counted.
      still->AddFrame(seconds);
      if (still->size() < kStillFrames) return;
      still->Finish(stops[next].name);
      still.reset();
      ++next;
    }
    if (settling > 0) {
      --settling;
      return;
    }
    if (settling == 0) {
      settling = -1;
      if (std::string_view(stops[next].name) == "full_field") {
        bench::Report("sprites", CountSprites());
      }
      still.emplace();
      return;
    }
    resident = std::max(resident, bench::ResidentMegabytes());
    if (next < std::size(stops) && engine::Time::frameCount() % 10 == 0) {
      robot.state = GameState::Read();
      if (stops[next].reached(robot.state)) {
        settling = stops[next].settle;
        return;
      }
    }
    robot.Play();
    if (next == std::size(stops) && robot.state.scene == "Title") engine::Application::Quit();
  };
  const int status = engine::RunOnDesktop(game);
  if (frames.empty()) return status;
  bench::Report("frames", static_cast<double>(frames.size()));
  bench::Report("slow_frame_ms", 1000 * bench::Percentile(frames, 0.999));
  bench::Report("slowest_frame_ms", 1000 * bench::Percentile(frames, 1));
  ReportSlowest(std::move(reports));
  bench::Report("resident_mb", resident);
  return status;
}

void PlayManyGames(const char* dataFolder) {
  engine::Engine engine({.assetsFolder = engine::ExecutableFolder() + "/assets",
                         .dataFolder = dataFolder,
                         .isSaveKey = IsSaveKey});
  StartGame();
  Robot robot;
  robot.wantsToLose = [](const GameState& state) { return state.wave > 8; };
  for (const int games : {10, 200}) {
    while (robot.gamesBegun <= games) {
      engine.Step(playtest::Player::kFrame);
      robot.Play();
      engine::Audio::TakePlayed();  // Only a run without a window keeps this list.
      if (engine::Time::frameCount() % 30 == 0) engine::CaptureScreen();
    }
    bench::Report(("resident_mb_" + std::to_string(games)).c_str(), bench::ResidentMegabytes());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "games" && argc > 2) return PlayManyGames(argv[2]), 0;
  return PlayInWindow(mode == "first");
}
