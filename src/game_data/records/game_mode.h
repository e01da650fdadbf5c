#pragma once

enum class GameMode {
  // One target a wave.
  Default = 0,
  Tutorial = 1,
  // Three copies of one target.
  SingleF3 = 2,
  // Three different targets.
  SingleF3B = 3,
  // Counting.
  SingleFM = 4,
  // The league match.
  MultiF1X = 10,
};
