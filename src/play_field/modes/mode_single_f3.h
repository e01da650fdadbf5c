#pragma once

#include "play_field/modes/mode_single_f1.h"

// The default mode with three copies of the target, which come on top of the wave's birds. Each
// copy scores and pays by itself.
class ModeModel_SingleF3 : public ModeModel_SingleF1 {
 protected:
  int targetCount() const override { return 3; }
  int WrongBirdsFor(int birds) const override { return birds; }
};

class ModeView_SingleF3 : public ModeView_SingleF1 {
 public:
  explicit ModeView_SingleF3(Stage stage)
      : ModeView_SingleF1(std::move(stage), {.needsEveryTarget = true}) {}
};
