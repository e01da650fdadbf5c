/*
 * Draws a wave on a grid of cells that is built once and reused. DrawWave clears the field, plays
 * the ready clip on the first wave, shuffles the cells and lets the mode fill them through LayOut
 * and Place. Present then leads to PresentCells, and the last bird to finish popping up triggers
 * the callback given to DrawWave. From then on taps are passed to the owner, and hiding or showing
 * the panel pauses or resumes the birds and target pictures.
 */
#include "play_field/modes/field_view.h"

#include <algorithm>
#include <tuple>

#include "core/collections/list_extension.h"
#include "engine/assets/resources.h"
#include "game_data/game_data.h"
#include "game_data/tables/game_settings.h"
#include "game_data/tables/game_util.h"
#include "play_field/birds/template_pool.h"
#include "presentation/navigation/navigation_controller.h"
#include "presentation/sound/sound_util.h"

namespace {

constexpr int kTargetDepth = 10;

}  // namespace

FieldView::Grid FieldView::Grid::FromSettings() {
  const GameSettings& settings = GameSettings::instance();
  return {settings.unitGridCols, settings.unitGridRows, settings.unitGridTL, settings.unitGridBR,
          settings.unitGridScale};
}

FieldView::FieldView(Stage parts, Rules rules, const Grid& grid)
    : stage(std::move(parts)), rules(rules) {
  const engine::Template& cellTemplate = GameSettings::instance().templateBirdItem();
  for (const engine::Vec3& position :
       GameUtil::GetGridPositions(grid.cols, grid.rows, grid.topLeft, grid.bottomRight)) {
    const engine::Ref<BirdItem> cell = cellTemplate.Instantiate(stage.widGround).Get<BirdItem>();
    cell->object().SetLocalScale(grid.scale);
    // The size before push_back is the index of this cell in the grid. It is set here because
    // later shuffles of units break the link between index and position.
    cell->SetColumnIndex(static_cast<int>(units.size()), grid.cols, grid.rows);
    cell->SetPosition(position);
    cell->object().SetActive(false);
    cell->onClick = {this, &FieldView::OnClick_Unit};
    units.push_back(cell);
  }
}

std::vector<BirdItem*> FieldView::LiveOf(const Cells& cells) {
  std::vector<BirdItem*> live;
  for (BirdItem* cell : cells) {
    // Cells stay in the lists after their bird is gone, so the active flag decides what still
    // counts.
    if (cell && cell->isActive()) live.push_back(cell);
  }
  return live;
}

std::vector<BirdItem*> FieldView::remainQUnitList() const {
  return rules.needsEveryTarget ? LiveOf(currentQUnits) : std::vector<BirdItem*>();
}

bool FieldView::isOnTop() const {
  return stage.navigationController->IsTopPanel(&stage.owner->panel());
}

void FieldView::DrawWave(const IModeModel& model, engine::Callback<> onDrawn) {
  ClearWave();
  onDrawWave = std::move(onDrawn);
  if (model.wave() != 1) return DrawWave_(model);
  // The callback keeps a reference to the model, which therefore has to outlive the clip.
  stage.animReady->Play({this, [this, &model] {
                           stage.animReady->object().SetActive(false);
                           DrawWave_(model);
                         }});
}

void FieldView::ClearWave() {
  // With the flag down SetAnimating does nothing, so a panel change cannot start cells before the
  // next target is presented.
  isTargetPresented = false;
  for (auto& picture : std::exchange(targetUnits, {})) ReleaseSprite(picture);
  for (const auto& holder : stage.widTargetRoots) holder->SetActive(false);
  // A mode without PresentTarget may leave the entrance and footprint clips unset.
  for (const auto& clip : {stage.animReady, stage.animPresent, stage.animFootPrint}) {
    if (clip) clip->object().SetActive(false);
  }
  for (const auto& cell : units) cell->Hide();
  currentQUnits.clear();
  currentAUnits.clear();
  placedCount = 0;
}

// The order matters: Place takes cells from the front of the shuffled list, depths are sorted over
// the cells just filled, and Present needs both done.
void FieldView::DrawWave_(const IModeModel& model) {
  Jorvu::ListExtension::Shuffle(units);
  LayOut(model);
  OrderDepths();
  GameData::instance().lastDisplayedBird = model.qUnit();
  Present(model);
}

BirdItem& FieldView::Place(UnitData bird, BirdType type) {
  // Throws when a mode places more birds than there are cells. A coin bird takes a cell too but
  // joins neither list below, so it never counts as remaining.
  BirdItem& cell = *units.at(placedCount++);
  cell.Init(bird, type, *stage.widGround, rules.useSticker);
  if (type == BirdType::CORRECT) currentQUnits.emplace_back(cell);
  if (type == BirdType::WRONG) currentAUnits.emplace_back(cell);
  return cell;
}

// Lower birds are drawn over higher ones.
void FieldView::OrderDepths() {
  const auto order = [](const BirdItem* cell) {
    const engine::Vec3 at = cell->object().localPosition();
    // Negating y sorts from top to bottom: a bird at y -100 has key 100 and comes before one at
    // -500, which gets the greater depth. Equal heights go from left to right.
    return std::tuple(-at.y, at.x);
  };
  std::vector<BirdItem*> cells = activeUnits();
  std::sort(cells.begin(), cells.end(),
            [&](const BirdItem* a, const BirdItem* b) { return order(a) < order(b); });
  for (int i = 0; i < std::ssize(cells); ++i) cells[i]->SetSepth(i);
}

void FieldView::ShowTargets(const std::vector<int>& ids) {
  for (size_t i = 0; i < ids.size(); ++i) {
    // There must be at least as many holders as ids, or this throws.
    engine::SceneObject& holder = *stage.widTargetRoots.at(i);
    holder.SetActive(true);
    // A holder that is a button has a place for the picture inside.
    engine::SceneObject* perch = holder.Find("body/face/perch");
    BirdSprite& picture = TemplatePool::instance().SpawnBird(GameData::GetCharacterTemplate(ids[i]),
                                                             perch ? *perch : holder);
    picture.SetDepth(kTargetDepth);
    picture.Stop();
    targetUnits.emplace_back(picture);
  }
}

void FieldView::PresentTarget(float footprintDelay, float footprintSpeed) {
  // The delay and speed are captured by value, since the clip ends after this method has returned.
  // The target starts moving before the footprints play.
  stage.animPresent->Play({this, [=, this] {
                             MarkTargetPresented();
                             stage.animFootPrint->Play(
                                 footprintDelay, {this, &FieldView::PresentCells}, footprintSpeed);
                           }});
}

void FieldView::MarkTargetPresented() {
  // The exchange lets only the first call of a wave start the animation, as PresentCells calls
  // this again after PresentTarget. If another panel is on top, the flag is still set and
  // OnBeforeShow starts the animation later.
  if (!std::exchange(isTargetPresented, true) && isOnTop()) SetAnimating(true);
}

void FieldView::PresentCells() {
  MarkTargetPresented();
  Jorvu::SoundUtil::PlaySFX("SFX_Ingame_Pop");
  const std::vector<BirdItem*> cells = activeUnits();
  // The count is complete before any cell is presented, so an early callback cannot bring it to
  // zero too soon. A mode has to place at least one bird, because only these callbacks lead to
  // onDrawWave.
  cellsToPresent = static_cast<int>(cells.size());
  for (BirdItem* cell : cells) {
    cell->Present({this, &FieldView::OnPresentUnit});
    // A bird paused under another panel goes on when OnBeforeShow resumes the cells.
    if (!isOnTop()) cell->Pause();
  }
}

void FieldView::OnPresentUnit() {
  if (--cellsToPresent == 0) onDrawWave();
}

void FieldView::SetAnimating(bool animating) {
  if (!isTargetPresented) return;
  for (const auto& picture : targetUnits) animating ? picture->Play() : picture->Stop();
  for (const auto& cell : units) animating ? cell->Resume() : cell->Pause();
}

void FieldView::OnClick_Unit(BirdItem& cell) {
  IGame& game = *stage.owner;
  if (!game.isStarted()) {
    // A tap before the round has started is undone on the cell and never reaches the game.
    cell.RevertActive();
  } else if (cell.isCoinBird()) {
    game.OnFindCoinBird(cell);
  } else if (cell.isTarget()) {
    game.OnFindCorrectBird(cell, rules.paysFindReward);
  } else {
    game.OnFindWrongBird(cell);
  }
}
