/*
 * Turns script lines into input and engine frames. Do splits a line into words and picks the
 * action by the verb and the number of words; most actions then change the input or the pause
 * state and call Step, through which all frames here are run. Points pass through FlipY on their
 * way to the input, which counts y from the other edge. A refusal travels to the caller as an
 * exception.
 */
#include "playtest/player.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "engine/input/input.h"
#include "engine/loop/application.h"
#include "engine/render/scene_drawing.h"
#include "engine/scene/scenes.h"
#include "playtest/monkey.h"
#include "playtest/screen_view.h"

namespace playtest {

using engine::Vec2;
namespace Input = engine::Input;

namespace {

float ParseNumber(const std::string& word) {
  constexpr float kLargest = 1e7f;
  float value = 0;
  const char* last = word.data() + word.size();
  const auto result = std::from_chars(word.data(), last, value);
  // The whole word has to parse, so 12px is refused. The range test is negated because NaN fails
  // both comparisons and so is refused too. The limit also keeps the frame count in Wait within an
  // int: 10000000 seconds are 600000000 frames.
  if (result.ec != std::errc() || result.ptr != last || !(value >= 0 && value <= kLargest)) {
    throw std::runtime_error("'" + word + "' is not a number from 0 to 10000000");
  }
  return value;
}

void RequireForeground() {
  if (engine::Application::isPaused()) throw std::runtime_error("the game is suspended");
}

}  // namespace

void Player::Step(int frames) {
  for (int i = 0; i < frames && !engine::Application::isQuitting(); ++i) engine.Step(kFrame);
}

// Rounds to the nearest frame: 0.01 seconds are 0.6 frames and run one, 0.005 seconds are 0.3 and
// run none.
void Player::Wait(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

void Player::Tap(Vec2 point) {
  RequireForeground();
  Input::Press(FlipY(point));
  Step();
  Input::Release(FlipY(point));
  Step();
}

void Player::Tap(const std::string& control) {
  const size_t mark = control.find('#');
  auto toSkip =
      mark == std::string::npos ? 0 : static_cast<int>(ParseNumber(control.substr(mark + 1)));
  for (const VisibleControl& visible : VisibleControls()) {
    // The name is compared first, so only matches count down: for name#2 the first two matches
    // take toSkip from 2 to 0, and the third is tapped.
    if (visible.object->name == control.substr(0, mark) && toSkip-- == 0) return Tap(visible.point);
  }
  throw std::runtime_error("no visible control is named '" + control + "'");
}

void Player::Drag(Vec2 from, Vec2 to) {
  constexpr int kFrames = 15;
  RequireForeground();
  Input::Press(FlipY(from));
  // The press gets a frame of its own before the first move. The fifteenth move already lands on
  // `to`, and the last Step runs with both that move and the release.
  for (int frame = 1; frame <= kFrames; ++frame) {
    Step();
    Input::Move(FlipY(engine::Lerp(from, to, static_cast<float>(frame) / kFrames)));
  }
  Input::Release(FlipY(to));
  Step();
}

void Player::Back() {
  RequireForeground();
  Input::PressKey(engine::Key::Back);
  Step();
}

void Player::Suspend() { engine.SetPaused(true); }

void Player::Resume() {
  engine.SetPaused(false);
  Step();
}

void Player::ShowConsole() {
  for (engine::SceneObject* root : engine::Scenes::roots()) {
    for (engine::SceneObject* object : root->Subtree(engine::SceneObject::Search::All)) {
      if (object->name != "devConsole") continue;
      object->SetActive(true);
      return Step();
    }
  }
  throw std::runtime_error("only the title has a console");
}

void Player::SaveScreenshot(const std::string& path) {
  std::ofstream file(path, std::ios::binary);
  file << engine::CaptureScreen().EncodePng() << std::flush;
  // The flush above pushes out the buffered bytes, so this one test catches a failed open as well
  // as a failed write.
  if (!file) throw std::runtime_error("cannot write '" + path + "'");
}

void Player::Do(const std::string& command) {
  if (engine::Application::isQuitting()) throw std::runtime_error("the game has quit");
  std::istringstream line(command);
  const std::vector<std::string> words(std::istream_iterator<std::string>(line), {});
  const auto is = [&](const char* verb, size_t arguments) {
    // The size is checked before words[0] is read, which keeps an empty line from reading past the
    // end. A known verb with the wrong number of words matches nothing and is refused as unknown.
    return words.size() == arguments + 1 && words[0] == verb;
  };
  const auto pointAt = [&](size_t i) {
    return Vec2(ParseNumber(words[i]), ParseNumber(words[i + 1]));
  };

  if (is("wait", 1)) return Wait(ParseNumber(words[1]));
  if (is("tap", 1)) return Tap(words[1]);
  if (is("tap", 2)) return Tap(pointAt(1));
  if (is("drag", 4)) return Drag(pointAt(1), pointAt(3));
  if (is("back", 0)) return Back();
  if (is("suspend", 0)) return Suspend();
  if (is("resume", 0)) return Resume();
  if (is("console", 0)) return ShowConsole();
  if (is("monkey", 1)) return Monkey(*this).Run(ParseNumber(words[1]));
  if (is("shot", 1)) return SaveScreenshot(words[1]);
  throw std::runtime_error("unknown command '" + command + "'");
}

}  // namespace playtest
