/*
 * Makes waves whose targets are different birds and shows them without an entrance. The model puts
 * the targets first in aUnits, and LayOut relies on that order.
 */
#include "play_field/modes/mode_single_f3b.h"

#include <algorithm>

#include "core/collections/list_extension.h"
#include "game_data/tables/game_settings.h"

using namespace Jorvu::ListExtension;

IModeModel& ModeModel_SingleF3B::GenerateData(int wave) {
  const WaveSetting setting = GameSettings::instance().GetWaveSetting(wave);
  const std::vector<UnitData> owned = Shuffle(std::vector(OwnedBirds().all()));
  const int targets = std::min(3, static_cast<int>(owned.size()));
  const std::vector<UnitData> rest(owned.begin() + targets, owned.end());
  std::vector<UnitData> birds(owned.begin(), owned.begin() + targets);
  // The wave's bird count includes the targets. With 5 birds owned and 8 wanted, the 5 open places
  // are drawn from the 2 others, with repeats.
  while (std::ssize(birds) < std::min(CellCount(), setting.birds) && !rest.empty()) {
    birds.push_back(Choice(rest));
  }
  current = {wave, owned.front(), targets, std::move(birds), setting.duration};
  return *this;
}

void ModeView_SingleF3B::LayOut(const IModeModel& model) {
  for (const UnitData& bird : model.aUnits()) {
    // Place adds to currentQUnits, so the test turns false once qAmount targets stand.
    Place(bird, std::ssize(currentQUnits) < model.qAmount() ? BirdType::CORRECT : BirdType::WRONG);
  }
}

void ModeView_SingleF3B::Present(const IModeModel&) {
  std::vector<int> ids;
  for (const auto& cell : currentQUnits) ids.push_back(cell->data().id);
  ShowTargets(ids);
  PresentCells();
}
