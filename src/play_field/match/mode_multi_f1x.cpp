/*
 * Generates the waves of a league match, scores them and puts them on the field. GenerateData
 * reads the match tables at the wave's row, shifts them by the rule, and draws a target and the
 * birds around it. It also leaves the summed bird weights that CalcScore uses, so it has to run
 * first. The view places those birds and presents the target once the banner has gone.
 */
#include "play_field/match/mode_multi_f1x.h"

#include <algorithm>

#include "core/collections/list_extension.h"
#include "core/math/math_util.h"
#include "game_data/tables/game_settings.h"
#include "play_field/match/match_widgets.h"

using Jorvu::ListExtension::Choice;
using Jorvu::ListExtension::Shuffle;
using Jorvu::ListExtension::Splice;
using Jorvu::ListUtil::NumericList;

namespace {

constexpr float kWaveSeconds = 10;

std::vector<int> ShuffledNumbers(int highest, int except) {
  return Shuffle(NumericList(highest, 1, 1, std::array{except}));
}

}  // namespace

std::vector<int> ModeModel_MultiF1X::DrawSpecies(size_t row) const {
  using namespace Constants;
  const int highest = CHARACTER_ID_MAX - MULTI_LEVEL_GROUP_EX.at(row) - rule.groupEx;
  // The number from qUnitGroupIdPrev is left out of the draw.
  return Splice(ShuffledNumbers(highest, qUnitGroupIdPrev()), 0,
                rule.groupIn + MULTI_LEVEL_GROUP_IN.at(row));
}

IModeModel& ModeModel_MultiF1X::GenerateData(int wave) {
  using namespace Constants;
  ++waveCount;
  // Waves count from 1 and rows from 0. A wave outside the tables makes at() throw.
  const size_t row = wave - 1;
  const int birds = std::min(CellCount(), MULTI_LEVEL_BIRDS.at(row) + rule.birds);
  // The table counts the target as well: an entry of 3 asks for 2 look-alikes, and 1 for none.
  const int lookAlikes = MULTI_LEVEL_DUP.at(row) - 1;
  const std::vector<int> species = DrawSpecies(row);
  const std::vector<int> levels = NumericList(CHARACTER_LEVEL_MAX, 1);
  const UnitData target(species.at(0), Choice(levels));

  // In a wave that asks for look-alikes, the target's species comes at their levels only.
  std::vector<int> otherLevels = ShuffledNumbers(CHARACTER_LEVEL_MAX, target.lev);
  std::vector<UnitData> others;
  if (lookAlikes > 0) {
    // The look-alikes get different levels, none of them the target's. The shortened list also
    // limits the levels that the filling below can give this species.
    otherLevels = Splice(otherLevels, 0, lookAlikes);
    for (const int level : otherLevels) others.emplace_back(target.gid, level);
  }
  // One place is kept for the target. Others of its species never draw its level, so no other bird
  // equals it.
  while (std::ssize(others) < birds - 1) {
    const int gid = Choice(species);
    others.emplace_back(gid, Choice(gid == target.gid ? otherLevels : levels));
  }

  current = {wave, target, 1, std::move(others), kWaveSeconds};
  birdScore = TargetWeight();
  for (const UnitData& other : current.others) birdScore += WeightOf(other);
  return *this;
}

int ModeModel_MultiF1X::CalcScore(const IModeView& /*view*/, float elapsed) const {
  // A birdScore of 420 makes full 10.5, which scores 10 at the start, 7 at half time and 4 at the
  // end.
  const float full = static_cast<float>(birdScore) * 0.25f * 0.1f;
  return Jorvu::FloorToInt(full * 0.4f + (1 - elapsed / duration()) * full * 0.6f);
}

ModeView_MultiF1X::ModeView_MultiF1X(Stage stage, WidgetRoundReady& widRound)
    : FieldView(std::move(stage), {.paysFindReward = false, .useSticker = true}),
      widRound(widRound) {
  widRound.Hide();
}

void ModeView_MultiF1X::LayOut(const IModeModel& model) {
  for (const UnitData& bird : model.aUnits()) Place(bird, BirdType::WRONG);
  Place(model.qUnit(), BirdType::CORRECT);
}

void ModeView_MultiF1X::Present(const IModeModel& model) {
  // The id is captured by value because the callback runs after this call has returned.
  widRound->Show(model.wave(), {this, [this, id = model.qUnit().id] {
                                  const GameSettings& settings = GameSettings::instance();
                                  ShowTargets({id});
                                  PresentTarget(settings.delayFootprintMulti,
                                                settings.scaleFootprintMulti);
                                }});
}
