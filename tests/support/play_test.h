#pragma once

#include <functional>
#include <string>

#include "engine/ui/label.h"
#include "playtest/game_state.h"
#include "playtest/player.h"
#include "support/engine_test.h"

// A test that plays the whole game, through the same hands as the playtest tool. With the variable
// PLUMAGE_SHOTS naming a folder, Look also saves screenshots there.
class PlayTest : public EngineTest {
 protected:
  // Starts the game in a scene, as if the player had come there. Set up the player's data and
  // `config` (then Restart) before.
  void Launch(const std::string& scene = "Splash");
  // Quits, and starts again on the same save.
  void Relaunch(const std::string& scene = "Splash");

  playtest::Player player() { return playtest::Player(*run); }
  static playtest::GameState State() { return playtest::GameState::Read(); }
  static std::string TopPanel();
  static bool ShowsButton(const std::string& name);
  // Whether a tap would land on the control now.
  static bool CanReach(const std::string& name);
  static bool ShowsLabel(const std::string& text);
  // In window pixels: the widget's rectangle, and the room that a label's text takes with the
  // glyphs of other scripts that stand higher than its lines.
  static engine::Rect WindowRect(const engine::Widget& widget);
  static engine::Rect InkedRect(engine::Label& label);

  // Waits until the control can be reached and taps it; throws when it cannot within ten seconds.
  void Tap(const std::string& control);
  // These wait until the panel is open on top, or the scene has faded in, and throw otherwise.
  void AwaitPanel(const std::string& type, double maxSeconds = 10);
  void AwaitScene(const std::string& scene, double maxSeconds = 10);

  // Until the wave's clock runs; throws when it does not.
  void AwaitWave(double maxSeconds = 10);
  // Taps the first live bird of a type ("CORRECT", "WRONG" or "COIN") and answers it.
  playtest::GameState::Bird TapBird(const std::string& type);

  // Checks the screen in every language, on a normal and a tall window: no text may be missing,
  // too small, outside its box or the screen, lie over another of its panel, or stay in the
  // language that the screen was opened in. A check of the screen's own runs in each of them.
  void Look(const std::string& name, const std::function<void()>& check = {});
};
