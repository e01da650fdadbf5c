/*
 * Runs a wave in which the player picks the most numerous of three kinds of bird. The model draws
 * the kinds, LayOut decides how many of each appear, and Present shuffles them over the answer
 * buttons. A click on a button is then reported to the game as if one bird of that kind had been
 * tapped.
 */
#include "play_field/modes/mode_single_fm.h"

#include <algorithm>

#include "core/collections/list_extension.h"
#include "core/math/math_util.h"
#include "engine/base/format.h"
#include "game_data/tables/game_settings.h"

using namespace Jorvu::ListExtension;

namespace {

constexpr int kCols = 6;
constexpr int kRows = 4;
constexpr int kBirdsBeyondWaveNumber = 10;

}  // namespace

IModeModel& ModeModel_SingleFM::GenerateData(int wave) {
  const OwnedBirds owned;
  const UnitData target = owned.DrawTarget(qUnitGroupIdPrev());
  const std::vector<int> species = Shuffle(owned.SpeciesExcept(target.gid));
  current = {wave,
             target,
             1,
             {Choice(owned.OfSpecies(species.at(0))), Choice(owned.OfSpecies(species.at(1)))},
             GameSettings::instance().GetWaveSetting(wave).duration};
  return *this;
}

ModeView_SingleFM::ModeView_SingleFM(Stage parts)
    : FieldView(std::move(parts), {.needsEveryTarget = true, .paysFindReward = false},
                {kCols, kRows, GameSettings::instance().unitGridTL, {905, -569, 0}, 4}) {
  for (size_t i = 0; i < stage.widTargetRoots.size(); ++i) {
    const engine::Ref<engine::Button> button = stage.widTargetRoots[i]->Get<engine::Button>();
    // The handler is added once and looks the id up when clicked, so it follows the new order of
    // ids in each wave.
    button->onClick.Add({this, [this, i] { OnClick_Target(ids.at(i)); }});
  }
}

std::array<int, 3> ModeView_SingleFM::DrawCounts(int birds) {
  std::array<int, 3> counts{1, 1, 1};
  for (int i = 3; i < birds; ++i) ++counts.at(Jorvu::MathUtil::RandomRange(0, 2));
  std::sort(counts.begin(), counts.end());
  // A tie for the top is broken by moving one bird, which keeps the sum: 3, 4, 4 becomes 3, 3, 5.
  // The first two may end up out of order, as 4, 4, 4 becomes 4, 3, 5.
  if (counts[1] == counts[2]) {
    --counts[1];
    ++counts[2];
  }
  return counts;
}

void ModeView_SingleFM::LayOut(const IModeModel& model) {
  // Wave 1 has 11 birds, and from wave 14 on the field is full with 24.
  const int birds = std::min(kCols * kRows, model.wave() + kBirdsBeyondWaveNumber);
  const std::array<int, 3> counts = DrawCounts(birds);
  engine::Log::Info(
      engine::Format("B = {0}, {1}, {2} = {3}", counts[0], counts[1], counts[2], birds));
  const auto placeKind = [this](const UnitData& kind, BirdType type, int count) {
    for (int i = 0; i < count; ++i) Place(kind, type).unitCollider->SetEnabled(false);
  };
  placeKind(model.qUnit(), BirdType::CORRECT, counts[2]);
  placeKind(model.aUnits()[0], BirdType::WRONG, counts[1]);
  placeKind(model.aUnits()[1], BirdType::WRONG, counts[0]);
}

void ModeView_SingleFM::Present(const IModeModel& model) {
  ids = Shuffle(std::vector{model.qUnit().id, model.aUnits()[0].id, model.aUnits()[1].id});
  engine::Log::Info(engine::Format("IDS = {0}, {1}, {2}", ids[0], ids[1], ids[2]));
  ShowTargets(ids);
  PresentCells();
}

void ModeView_SingleFM::OnClick_Target(int id) {
  IGame& game = *stage.owner;
  if (!game.isStarted()) return;
  const bool isRight = id == game.model().qUnit().id;
  // This is a copy, so the filter below leaves the view's own lists whole. The wrong list holds
  // two kinds, and only the chosen one may be marked.
  Cells chosen = isRight ? currentQUnits : currentAUnits;
  std::erase_if(chosen, [id](const auto& cell) { return cell->data().id != id; });
  for (const auto& cell : chosen) cell->ShowMark();
  isRight ? game.OnFindCorrectBird(*chosen.at(0), false) : game.OnFindWrongBird(*chosen.at(0));
}
