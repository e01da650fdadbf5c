/*
 * Plays the game by chance through Player. Run repeats Act until the game's clock passes the end
 * or the game quits. Each Act reads a fresh state, taps the right bird or misbehaves, then steps
 * some frames. The choice relies on that state being current, so no frame may run between reading
 * it and acting on it.
 */
#include "playtest/monkey.h"

#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/loop/application.h"
#include "engine/scene/scenes.h"
#include "playtest/screen_view.h"
#include "presentation/navigation/navigation_controller.h"

namespace playtest {

using engine::Vec2;

namespace {

// The back key quits on the bare title, which may be just a frame away while a panel closes or the
// scene changes.
bool BackKeyCouldQuit(const GameState& state) {
  const auto* navigator = engine::Scenes::FindFirst<Jorvu::UINavigationController>();
  if (!navigator || navigator->isChangingScene()) return true;
  // A stack of two whose top panel is about to go counts as bare already. The size test comes
  // first, so topPanel is asked only when there are two panels or more.
  return state.scene == "Title" &&
         (state.panels.size() < 2 || navigator->topPanel()->willDispose());
}

}  // namespace

Monkey::Monkey(Player& player) : player(player), rng(engine::Random::FreshSeed()) {}

void Monkey::Run(double seconds) {
  // Player refuses taps while suspended, and that throw would end the run.
  if (engine::Application::isPaused()) player.Resume();
  const double end = engine::Time::unscaledTime() + seconds;
  while (engine::Time::unscaledTime() < end && !engine::Application::isQuitting()) Act();
}

void Monkey::Act() {
  if (Chance(0.01f)) skill = rng.Range(0.3f, 1.0f);
  const GameState state = GameState::Read();
  const bool inWave = !state.birds.empty() && state.panels.size() == 1;
  // With a skill of 0.8, about one action in five inside a wave still misbehaves; outside a wave
  // every action does.
  if (!inWave || !Chance(skill)) {
    Misbehave(state);
  } else if (state.running && !TapBird(state, "COIN")) {
    TapBird(state, "CORRECT");
  }
  player.Step(Chance(0.3f) ? rng.Range(0, 4) : rng.Range(4, 50));
}

bool Monkey::TapBird(const GameState& state, const char* type) {
  for (const GameState::Bird& bird : state.birds) {
    if (bird.type != type) continue;
    player.Tap(bird.point);
    return true;
  }
  return false;
}

Vec2 Monkey::AnyPoint() { return Vec2{rng.Value(), rng.Value()} * engine::Screen::size(); }

Vec2 Monkey::AnyControl() {
  std::vector<VisibleControl> controls = VisibleControls();
  // VisibleControls also lists what a dialog covers, so keep just those that a touch at their
  // point would really hit.
  std::erase_if(controls, [](const VisibleControl& control) {
    return engine::Input::HitTest(FlipY(control.point)) != control.object;
  });
  if (controls.empty()) return AnyPoint();
  return controls[rng.Range(0, static_cast<int>(controls.size()))].point;
}

void Monkey::Misbehave(const GameState& state) {
  // The bounds below are running totals out of 100: 50 for a tap, 15 for a double tap, 10 for a
  // stray tap, and so on.
  const int roll = rng.Range(0, 100);
  if (roll < 50) {
    player.Tap(AnyControl());
  } else if (roll < 65) {
    const Vec2 point = AnyControl();
    player.Tap(point);
    player.Step(rng.Range(0, 12));
    player.Tap(point);
  } else if (roll < 75) {
    player.Tap(AnyPoint());
  } else if (roll < 83) {
    const Vec2 from = AnyPoint();
    player.Drag(from, AnyPoint());
  } else if (roll < 91) {
    if (!BackKeyCouldQuit(state)) player.Back();
  } else if (roll < 94) {
    constexpr double kLongAbsence = 700;
    player.Suspend();
    player.Wait(Chance(0.1f) ? kLongAbsence : rng.Range(0.0f, 3.0f));
    player.Resume();
  } else {
    player.Wait(rng.Range(0.0f, 6.0f));
  }
}

}  // namespace playtest
