#pragma once

#include "engine/base/random.h"
#include "playtest/game_state.h"
#include "playtest/player.h"

namespace playtest {

// A careless player: random taps, double taps, drags, back keys and suspends, mixed with enough
// correct play to get deep into the game. It never quits the game.
class Monkey {
 public:
  explicit Monkey(Player& player);

  void Run(double seconds);
  // One action and the short wait after it.
  void Act();

 private:
  bool Chance(float probability) { return rng.Value() < probability; }
  engine::Vec2 AnyPoint();
  engine::Vec2 AnyControl();
  bool TapBird(const GameState& state, const char* type);
  void Misbehave(const GameState& state);

  Player& player;
  engine::Rng rng;
  // How likely an action in a running wave is to be the right one; it drifts, so that games differ.
  float skill = 0.8f;
};

}  // namespace playtest
