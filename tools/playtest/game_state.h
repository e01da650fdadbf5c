#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"

namespace playtest {

// Where the game stands, as every playtest command reports it.
struct GameState {
  struct Bird {
    engine::Vec2 point;
    int id = 0;
    // "WRONG", "CORRECT" or "COIN".
    std::string type;
  };

  static GameState Read();
  // Leaves out the screen and the field, and so is cheap enough for every frame.
  static GameState ReadPlayerOnly();
  // The answer line; `error` is empty when the command was carried out.
  std::string ToJson(const std::string& error) const;

  std::string scene;
  // From the bottom of the stack to its top.
  std::vector<std::string> panels;
  bool blocker = false;
  // True while the wave's clock runs.
  bool running = false;
  long long coins = 0;
  int score = 0;
  int best = 0;
  int wave = 0;
  int lives = 0;
  float elapsed = 0;
  std::vector<int> items;
  std::vector<int> characters;
  int leagueScore = 0;
  int matches = 0;
  // The live cells.
  std::vector<Bird> birds;
  std::vector<std::string> buttons;
  std::vector<std::string> labels;
  int errors = 0;
};

}  // namespace playtest
