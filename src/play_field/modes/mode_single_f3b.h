#pragma once

#include "play_field/modes/field_view.h"
#include "play_field/modes/wave_model.h"

// Three different targets a wave. They open aUnits, ahead of the wrong birds, and each scores and
// pays as the first would. A player who owns no other bird gets a field of the targets alone.
class ModeModel_SingleF3B : public WaveModel {
 public:
  IModeModel& GenerateData(int wave) override;
};

// Shows the three targets and pops the birds up at once. It has no coin bird.
class ModeView_SingleF3B : public FieldView {
 public:
  explicit ModeView_SingleF3B(Stage stage)
      : FieldView(std::move(stage), {.needsEveryTarget = true}) {}

 protected:
  void LayOut(const IModeModel& model) override;
  void Present(const IModeModel& model) override;
};
