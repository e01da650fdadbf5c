#pragma once

#include <optional>
#include <vector>

#include "play_field/birds/bird_item.h"
#include "play_field/round/game_interfaces.h"

namespace Jorvu {
class UINavigationController;
}

// What the views of all modes share: the grid of cells, clearing, depth order, the presentation and
// the routing of taps. A mode says which birds go on the field, and what comes before they pop up.
class FieldView : public engine::Object, public IModeView {
 public:
  // The parts of the game screen that a view works with.
  struct Stage {
    engine::Ref<IGame> owner;
    engine::Ref<Jorvu::UINavigationController> navigationController;
    // One holder for each target picture.
    std::vector<engine::Ref<engine::SceneObject>> widTargetRoots;
    engine::Ref<engine::SceneObject> widGround;
    engine::Ref<Jorvu::AnimationEndListener> animReady;
    // Only for the modes that use PresentTarget.
    engine::Ref<Jorvu::AnimationEndListener> animPresent, animFootPrint;
  };

  std::vector<BirdItem*> activeUnits() const override { return LiveOf(units); }
  int remainAUnits() const override { return static_cast<int>(remainAUnitList().size()); }
  std::vector<BirdItem*> remainAUnitList() const override { return LiveOf(currentAUnits); }
  int remainQUnits() const override { return static_cast<int>(remainQUnitList().size()); }
  std::vector<BirdItem*> remainQUnitList() const override;

  void DrawWave(const IModeModel& model, engine::Callback<> onDrawn) override;
  void OnBeforeShow(bool /*visible*/) override { SetAnimating(true); }
  void OnAfterHide(bool /*visible*/) override { SetAnimating(false); }

 protected:
  using Cells = std::vector<engine::Ref<BirdItem>>;

  struct Grid {
    static Grid FromSettings();

    int cols, rows;
    engine::Vec3 topLeft, bottomRight;
    float scale;
  };

  struct Rules {
    // The wave goes on until every target is found; otherwise none is reported as remaining.
    bool needsEveryTarget = false;
    bool paysFindReward = true;
    bool useSticker = false;
  };

  FieldView(Stage stage, Rules rules, const Grid& grid = Grid::FromSettings());

  // Fills cells with Place. They were shuffled, so each lands on a random spot.
  virtual void LayOut(const IModeModel& model) = 0;
  // Leads up to PresentCells.
  virtual void Present(const IModeModel& model) = 0;

  BirdItem& Place(UnitData bird, BirdType type);
  // Shows one bird in each target holder, standing still.
  void ShowTargets(const std::vector<int>& ids);
  // Plays the target's entrance and then the footprints, and goes on to PresentCells.
  void PresentTarget(float footprintDelay, float footprintSpeed);
  // Pops all birds up at once, and calls the round controller when the last is up.
  void PresentCells();

  Stage stage;
  Cells currentQUnits, currentAUnits;

 private:
  static std::vector<BirdItem*> LiveOf(const Cells& cells);
  bool isOnTop() const;
  void ClearWave();
  void DrawWave_(const IModeModel& model);
  void OrderDepths();
  void MarkTargetPresented();
  void SetAnimating(bool animating);
  void OnPresentUnit();
  void OnClick_Unit(BirdItem& cell);

  Rules rules;
  Cells units;
  size_t placedCount = 0;
  std::vector<engine::Ref<BirdSprite>> targetUnits;
  bool isTargetPresented = false;
  int cellsToPresent = 0;
  engine::Callback<> onDrawWave;
};
