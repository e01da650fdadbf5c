#pragma once

#include <vector>

#include "play_field/round/game_interfaces.h"

// What the models of all modes share: the wave that was generated last, and the worth of its birds.
class WaveModel : public IModeModel {
 public:
  int wave() const override { return current.number; }
  bool hasNextWave() const override { return true; }
  UnitData qUnit() const override { return current.target; }
  int qAmount() const override { return current.targetCount; }
  const std::vector<UnitData>& aUnits() const override { return current.others; }
  float duration() const override { return current.duration; }
  bool IsCorrect(int id) const { return id == current.target.id; }

  // A faster find scores more, and so does one on a field that is still full of birds.
  int CalcScore(const IModeView& view, float elapsed) const override;

 protected:
  struct Wave {
    int number = 0;
    UnitData target;
    int targetCount = 0;
    std::vector<UnitData> others;
    float duration = 0;
  };

  // The species of the last target; 0 before the first wave.
  int qUnitGroupIdPrev() const { return current.target.gid; }
  // The score weight of the target, and that of a wrong bird beside it.
  int TargetWeight() const;
  int WeightOf(const UnitData& other) const;
  static int CellCount();

  Wave current;
};

// The player's birds, from which the single modes draw their waves.
class OwnedBirds {
 public:
  OwnedBirds();

  // In the order they were gained.
  const std::vector<UnitData>& all() const { return birds; }
  std::vector<int> SpeciesExcept(int gid) const;
  std::vector<UnitData> OfSpecies(int gid, int exceptId = 0) const;

  // A random species, other than the given one if the player has any other, and a bird of it.
  UnitData DrawTarget(int previousGid) const;
  // Look-alikes first, then birds of random species; never the target itself.
  std::vector<UnitData> DrawOthers(const UnitData& target, int count, int dupBirds) const;

 private:
  std::vector<UnitData> birds;
};
