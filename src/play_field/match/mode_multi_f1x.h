#pragma once

#include "play_field/modes/field_view.h"
#include "play_field/modes/wave_model.h"

class WidgetRoundReady;

// The waves of a league match. They draw on all birds, whichever the player owns, and grow in size
// and likeness by the match tables, shifted by the rule for the player's league score.
class ModeModel_MultiF1X : public WaveModel {
 public:
  static constexpr int kWaves = 15;

  explicit ModeModel_MultiF1X(MatchRule rule) : rule(std::move(rule)) {}

  bool hasNextWave() const override { return waveCount < kWaves; }
  IModeModel& GenerateData(int wave) override;
  // Falls to 40% over the wave. Birds that have left the field still count.
  int CalcScore(const IModeView& view, float elapsed) const override;

 private:
  // The target's species first.
  std::vector<int> DrawSpecies(size_t row) const;

  MatchRule rule;
  int waveCount = 0;
  int birdScore = 0;
};

// The field that the four seats share. A banner announces each round, finds show their seat's
// sticker, and there are no coins to be had.
class ModeView_MultiF1X : public FieldView {
 public:
  ModeView_MultiF1X(Stage stage, WidgetRoundReady& widRound);

 protected:
  void LayOut(const IModeModel& model) override;
  void Present(const IModeModel& model) override;

 private:
  engine::Ref<WidgetRoundReady> widRound;
};
