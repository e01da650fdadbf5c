#pragma once

#include <vector>

#include "engine/base/callback.h"
#include "game_data/records/unit_data.h"

// How the round controller, the modes, the items and the seats of a match know one another.

class BirdItem;
class IGame;
class IModeView;
struct TreasureData;

namespace engine {
class SceneObject;
}
namespace Jorvu {
class UIPanelController;
}

// The rules of a mode: what each wave holds and what a find is worth. It knows no widgets.
class IModeModel {
 public:
  virtual ~IModeModel() = default;

  virtual int wave() const = 0;
  virtual bool hasNextWave() const = 0;
  // The target, or the first of several, and how many targets there are.
  virtual UnitData qUnit() const = 0;
  virtual int qAmount() const = 0;
  // The other birds; repeats are allowed.
  virtual const std::vector<UnitData>& aUnits() const = 0;
  // The time limit, in seconds.
  virtual float duration() const = 0;

  virtual IModeModel& GenerateData(int wave) = 0;
  virtual int CalcScore(const IModeView& view, float elapsed) const = 0;
};

// The field of a mode: it lays a wave out, presents it, and reports taps to the round controller.
// "A units" are the wrong birds and "Q units" the targets; only live ones are listed and counted.
class IModeView {
 public:
  virtual ~IModeView() = default;

  virtual std::vector<BirdItem*> activeUnits() const = 0;
  virtual int remainAUnits() const = 0;
  virtual std::vector<BirdItem*> remainAUnitList() const = 0;
  // The wave goes on after a find while this is above 0.
  virtual int remainQUnits() const = 0;
  virtual std::vector<BirdItem*> remainQUnitList() const = 0;

  // Calls back once, when the last bird has been presented. The model must outlive the wave.
  virtual void DrawWave(const IModeModel& model, engine::Callback<> onDrawWave) = 0;
  // The game panel is being uncovered, or has been covered.
  virtual void OnBeforeShow(bool visible) = 0;
  virtual void OnAfterHide(bool visible) = 0;
};

// One item button of the game screen.
class IItem {
 public:
  virtual ~IItem() = default;

  virtual void Init(IGame& owner) = 0;
  // For a new wave. A cool-down goes on.
  virtual void Reset() = 0;
  virtual void Hide() = 0;
  // Shows the button exactly while the item can be used.
  virtual void ToggleActive() = 0;
  virtual void ToggleDisableGuide(bool visible) = 0;
  virtual void ToggleEffect(bool visible) = 0;
  virtual void UpdateStatus() = 0;
  virtual void UpdateTime(float deltaTime) = 0;
};

class IItemManager {
 public:
  virtual ~IItemManager() = default;

  virtual void InitItems(std::vector<engine::Ref<IItem>> items) = 0;
  virtual void ResetItems() = 0;
  virtual void UpdateItems() = 0;
  virtual void HideItems() = 0;
  virtual void UpdateItemCooltimes(float deltaTime) = 0;
  // Shows this item's guide and hides the others'.
  virtual void ShowDisableGuide(const IItem& item) = 0;
  // The wave stands still until the shop has closed.
  virtual void OpenShop() = 0;
};

// The round controller.
class IGame : public IItemManager {
 public:
  virtual Jorvu::UIPanelController& panel() = 0;
  virtual IModeModel& model() const = 0;
  virtual IModeView& view() const = 0;

  // A presented wave is live, so taps count.
  virtual bool isStarted() const = 0;
  // Started, and neither paused, covered nor blocked, so the clock runs.
  virtual bool isRunning() const = 0;
  virtual float elapsed() const = 0;
  // From 1 at the wave's start to 0 at its limit.
  virtual float timeRemain() const = 0;
  // Sets the clock, and freezes it for the extra time.
  virtual void ResetTimer(float elapsed, float extraTimeDuration) = 0;

  virtual void ShowScore(const engine::SceneObject& target, int score) = 0;
  virtual void OnFindCoinBird(BirdItem& cell) = 0;
  virtual void OnFindCorrectBird(BirdItem& cell, bool hasCoin) = 0;
  virtual void OnFindWrongBird(BirdItem& cell) = 0;
  // A coin bird's crate has landed.
  virtual void OpenTreasure(const TreasureData& treasure) = 0;
};
