#pragma once

#include <array>

#include "play_field/modes/field_view.h"
#include "play_field/modes/wave_model.h"

// The counting mode: three kinds of bird, of three species. The target is the most numerous, and
// aUnits holds the other two.
class ModeModel_SingleFM : public WaveModel {
 public:
  IModeModel& GenerateData(int wave) override;
};

// A small field whose birds cannot be tapped. The player answers on the three target holders, each
// of which is a button.
class ModeView_SingleFM : public FieldView {
 public:
  explicit ModeView_SingleFM(Stage stage);

  // One right answer ends the wave.
  int remainQUnits() const override { return 0; }

  // How many of each kind stand among that many birds. The last count is above both others.
  static std::array<int, 3> DrawCounts(int birds);

 protected:
  void LayOut(const IModeModel& model) override;
  void Present(const IModeModel& model) override;

 private:
  void OnClick_Target(int id);

  // The answers, in the order of their buttons.
  std::vector<int> ids;
};
