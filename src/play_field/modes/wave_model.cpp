/*
 * Scores a tap and draws birds from those the player owns. CalcScore weighs the target together
 * with the wrong birds still standing, then scales the sum by the time left. OwnedBirds loads the
 * collection when constructed, and its draws pick a species first and then a bird of it, so owning
 * many birds of one species does not make that species likelier.
 */
#include "play_field/modes/wave_model.h"

#include <algorithm>

#include "core/collections/list_extension.h"
#include "core/math/math_util.h"
#include "game_data/game_data.h"
#include "game_data/tables/constants.h"
#include "game_data/tables/game_settings.h"
#include "play_field/birds/bird_item.h"

using Jorvu::ListExtension::Choice;
using Jorvu::ListExtension::Shuffle;

namespace {

int BaseWeight(const UnitData& bird) { return Constants::BIRD_SCORES.at(bird.id) * bird.lev; }

}  // namespace

int WaveModel::CellCount() {
  return GameSettings::instance().unitGridCols * GameSettings::instance().unitGridRows;
}

int WaveModel::TargetWeight() const {
  return BaseWeight(current.target) * GameSettings::instance().qBirdScoreMultiply;
}

int WaveModel::WeightOf(const UnitData& other) const {
  const GameSettings& settings = GameSettings::instance();
  return BaseWeight(other) * (other.gid == current.target.gid ? settings.aSameBirdScoreMultiply
                                                              : settings.aDiffBirdScoreMultiply);
}

int WaveModel::CalcScore(const IModeView& view, float elapsed) const {
  int weight = TargetWeight();
  for (const BirdItem* cell : view.remainAUnitList()) weight += WeightOf(cell->data());
  // A weight of 500 after 2.5 of 10 seconds gives 500 * 0.1 * 0.75 = 37.5, floored to 37. At the
  // full duration nothing is left.
  return Jorvu::FloorToInt(static_cast<float>(weight) * 0.1f * (1 - elapsed / current.duration));
}

OwnedBirds::OwnedBirds() {
  for (const int id : GameData::instance().GetCharacters()) birds.emplace_back(id);
}

std::vector<int> OwnedBirds::SpeciesExcept(int gid) const {
  std::vector<int> species;
  for (const UnitData& bird : birds) {
    if (bird.gid != gid && std::count(species.begin(), species.end(), bird.gid) == 0) {
      species.push_back(bird.gid);
    }
  }
  return species;
}

std::vector<UnitData> OwnedBirds::OfSpecies(int gid, int exceptId) const {
  std::vector<UnitData> found = birds;
  std::erase_if(found,
                [&](const UnitData& bird) { return bird.gid != gid || bird.id == exceptId; });
  return found;
}

UnitData OwnedBirds::DrawTarget(int previousGid) const {
  const std::vector<int> species = SpeciesExcept(previousGid);
  // A player with a single species gets it again, since there is no other to switch to.
  return Choice(OfSpecies(species.empty() ? previousGid : Choice(species)));
}

std::vector<UnitData> OwnedBirds::DrawOthers(const UnitData& target, int count,
                                             int dupBirds) const {
  const std::vector<UnitData> relatives = OfSpecies(target.gid, target.id);
  std::vector<UnitData> others;
  if (dupBirds >= 2) {
    // The relatives are shuffled in a copy and taken without repeats, and count limits them when
    // the field is small.
    others =
        Jorvu::ListExtension::Splice(Shuffle(std::vector(relatives)), 0, std::min(dupBirds, count));
  }
  // A target without relatives has its species left out, because OfSpecies would hand Choice an
  // empty list below.
  const std::vector<int> species = SpeciesExcept(relatives.empty() ? target.gid : 0);
  // Birds may repeat here, and relatives may turn up beyond dupBirds. With no species to draw
  // from, the result stays shorter than count.
  while (std::ssize(others) < count && !species.empty()) {
    others.push_back(Choice(OfSpecies(Choice(species), target.id)));
  }
  return others;
}
