/*
 * Builds and shows waves with one kind of target. GenerateData draws the target and the wrong
 * birds, LayOut places them with an occasional coin bird, and Present runs the target's entrance.
 */
#include "play_field/modes/mode_single_f1.h"

#include <algorithm>

#include "core/math/math_util.h"
#include "game_data/tables/game_settings.h"
#include "presentation/navigation/navigation_controller.h"

IModeModel& ModeModel_SingleF1::GenerateData(int wave) {
  const WaveSetting setting = GameSettings::instance().GetWaveSetting(wave);
  const int room = CellCount() - targetCount() - 1;  // One cell stays free for a coin bird.
  // On a grid of 20 cells with one target the room is 18, so a table value of 25 birds is cut from
  // 24 wrong birds to 18. The lower bound turns a negative number into none.
  const int wrongBirds = std::max(0, std::min(room, WrongBirdsFor(setting.birds)));
  const OwnedBirds owned;
  const UnitData target = owned.DrawTarget(qUnitGroupIdPrev());
  current = {wave, target, targetCount(), owned.DrawOthers(target, wrongBirds, setting.dupBirds),
             setting.duration};
  return *this;
}

void ModeView_SingleF1::LayOut(const IModeModel& model) {
  for (const UnitData& bird : model.aUnits()) Place(bird, BirdType::WRONG);
  if (DrawsCoinBird(model)) {
    BirdItem& cell = Place({}, BirdType::COIN);
    cell.onTreasure = {stage.owner.get(), &IGame::OpenTreasure};
    cell.onHide = {this, &ModeView_SingleF1::OnHide_CoinBird};
  }
  for (int i = 0; i < model.qAmount(); ++i) Place(model.qUnit(), BirdType::CORRECT);
}

bool ModeView_SingleF1::DrawsCoinBird(const IModeModel& model) {
  const GameSettings& settings = GameSettings::instance();
  const bool comes =
      nextCoinBird >= settings.coinBirdSpawnLimit &&
      Jorvu::MathUtil::RandomBool(settings.GetCoinBirdSpawnProb(model.wave(), model.qUnit().lev));
  nextCoinBird = comes ? 0 : nextCoinBird + 1;
  return comes;
}

void ModeView_SingleF1::Present(const IModeModel& model) {
  ShowTargets({model.qUnit().id});
  PresentTarget(GameSettings::instance().delayFootprint, GameSettings::instance().scaleFootprint);
}

void ModeView_SingleF1::OnHide_CoinBird() {
  stage.navigationController->ToggleBlockerPanel(false, &stage.owner->panel());
}
