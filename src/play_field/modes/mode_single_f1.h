#pragma once

#include "play_field/modes/field_view.h"
#include "play_field/modes/wave_model.h"

// The default mode: one target a wave, among wrong birds that may include its look-alikes. The same
// species is never the target twice in a row.
class ModeModel_SingleF1 : public WaveModel {
 public:
  IModeModel& GenerateData(int wave) override;

 protected:
  virtual int targetCount() const { return 1; }
  // How many wrong birds stand on a field that the wave table gives this many birds.
  virtual int WrongBirdsFor(int birds) const { return birds - 1; }
};

// The default field: the target makes its entrance, footprints cross the meadow, and the birds pop
// up, now and then with a coin bird among them.
class ModeView_SingleF1 : public FieldView {
 public:
  explicit ModeView_SingleF1(Stage stage, Rules rules = {}) : FieldView(std::move(stage), rules) {}

 protected:
  void LayOut(const IModeModel& model) override;
  void Present(const IModeModel& model) override;

 private:
  bool DrawsCoinBird(const IModeModel& model);
  void OnHide_CoinBird();

  // Waves drawn since the last coin bird.
  int nextCoinBird = 0;
};
