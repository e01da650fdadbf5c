// The real game, played by a robot that measures it.
//
//   bench_game first     quits after the first frame
//   bench_game window    one whole game in the window, from the splash back to the title
//   bench_game games DIR 200 games without a window, watching the memory

#include <functional>
#include <string_view>

#include "app/app.h"
#include "engine/assets/asset_files.h"
#include "engine/audio/audio.h"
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
    if (state.panels.size() == 1 && state.running) {
      if (!TapBird("COIN")) TapBird(wantsToLose(state) ? "WRONG" : "CORRECT");
    } else if (state.panels.size() > 1 && state.panels.back() == "continue") {
      engine::Input::PressKey(engine::Key::Back);
    } else {
      TapButton();
    }
  }

  std::function<bool(const GameState&)> wantsToLose;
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

  void TapButton() {
    for (const playtest::VisibleControl& control : playtest::VisibleControls()) {
      const std::string& name = control.object->name;
      if (engine::Input::HitTest(playtest::FlipY(control.point)) != control.object) continue;
      for (const char* wanted :
           {"btnXX_Y", "btnSkip", "btnPlaySingle", "btnOpen", "btnClaim", "btnClose"}) {
        if (name != wanted) continue;
        if (name == "btnPlaySingle") ++gamesBegun;
        return Press(control.point);
      }
    }
  }

  std::optional<engine::Vec2> pressed;
};

int CountSprites() {
  int count = 0;
  for (const auto* widget :
       engine::Scenes::Find("Game_Single")->GetAllInChildren<engine::Widget>()) {
    count += widget->enabled() && widget->color.a > 0;
  }
  return count;
}

int PlayInWindow(bool onlyFirstFrame) {
  constexpr size_t kBusyFrames = 180;
  Robot robot;
  std::vector<double> frames;
  std::optional<bench::Stretch> busy;
  double resident = 0;
  robot.wantsToLose = [&](const GameState&) { return busy.has_value(); };

  engine::DesktopGame game = PlumageOnDesktop();
  game.afterFrame = [&, isFirst = true](double seconds) mutable {
    if (std::exchange(isFirst, false)) {
      bench::Report("first_frame_at", bench::Now());
      if (onlyFirstFrame) engine::Application::Quit();
      return;
    }
    frames.push_back(seconds);
    if (busy && busy->size() < kBusyFrames) {
      // The robot keeps still here, so that its own work is not counted.
      busy->AddFrame(seconds);
      if (busy->size() == kBusyFrames) busy->Finish();
      return;
    }
    robot.Play();
    resident = std::max(resident, bench::ResidentMegabytes());
    if (!busy && robot.state.running && robot.state.birds.size() >= kFullField) {
      bench::Report("sprites", CountSprites());
      busy.emplace();
    }
    if (busy && robot.state.scene == "Title") engine::Application::Quit();
  };
  const int status = engine::RunOnDesktop(game);
  if (frames.empty()) return status;
  bench::Report("frames", static_cast<double>(frames.size()));
  bench::Report("slow_frame_ms", 1000 * bench::Percentile(frames, 0.999));
  bench::Report("slowest_frame_ms", 1000 * bench::Percentile(frames, 1));
  bench::Report("resident_mb", resident);
  return status;
}

void PlayManyGames(const char* dataFolder) {
  engine::Engine engine(
      {.assetsFolder = engine::ExecutableFolder() + "/assets", .dataFolder = dataFolder});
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
