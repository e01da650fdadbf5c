#pragma once

#include <vector>

#include "engine/ui/controls.h"
#include "play_field/round/game_interfaces.h"
#include "presentation/animation/animation_end_listener.h"

// An item's cool-down, on the overlay that shows it. The overlay is on exactly while it charges.
class ItemCooltimer : public engine::Component {
 public:
  bool isCharged() const { return charged; }
  // Starts charged.
  void Init(float seconds);
  // Charges again over the coming frames, even with no cool-down at all.
  void Reset();
  void IncrTime(float delta);
  void Toggle() { object().SetActive(!charged); }

  engine::Ref<engine::ProgressBar> barTime;

 private:
  bool charged = false;
  float duration = 0;
  float elapsed = 0;
};

// An item button. A tap uses the item, or shows why it cannot be used now, or, when the player has
// none, opens the shop.
class VItem : public engine::Component, public IItem {
 public:
  void Init(IGame& game) override;
  void Reset() override;
  void Hide() override { btnUse->object().SetActive(false); }
  void ToggleActive() override;
  void ToggleDisableGuide(bool visible) override;
  void ToggleEffect(bool /*visible*/) override {}
  void UpdateStatus() override {}
  void UpdateTime(float deltaTime) override { timer->IncrTime(deltaTime); }

  engine::Ref<ItemCooltimer> timer;
  // The disabled button lies behind the usable one, and takes the taps while that is hidden.
  engine::Ref<engine::Button> btnUse, btnDisabled;
  engine::Ref<Jorvu::AnimationEndListener> animUse, animDisableGuide;

 protected:
  // Whether using it would do any good now, the cool-down aside.
  virtual bool isUseful() const = 0;
  virtual bool hasItem() const = 0;
  virtual float cooltime() const = 0;
  virtual void ReportUse() = 0;
  // Spends one and applies it.
  virtual void Use() = 0;

  engine::Ref<IGame> owner;

 private:
  bool canUse() const { return timer->isCharged() && isUseful(); }
  void OnClick_Use();
  void TryUse();
};

// Gives a lost life back. It also shows the lives, as hearts and as the state of the fence.
class LifeItem : public VItem {
 public:
  void ToggleEffect(bool visible) override;
  void UpdateStatus() override;

  std::vector<engine::Ref<engine::Widget>> sprLifes;
  // By the number of lives.
  std::vector<engine::Ref<engine::SceneObject>> sprFences;
  // By heart.
  std::vector<engine::Ref<Jorvu::AnimationEndListener>> animEffects;

 protected:
  bool isUseful() const override;
  bool hasItem() const override;
  float cooltime() const override;
  void ReportUse() override;
  void Use() override;
};

// Fills the clock and freezes it for a moment.
class TimeItem : public VItem {
 public:
  void ToggleEffect(bool visible) override;

  engine::Ref<engine::ClipPlayer> animEffect;

 protected:
  bool isUseful() const override;
  bool hasItem() const override;
  float cooltime() const override;
  void ReportUse() override;
  void Use() override;
};

// Removes half of the wrong birds.
class EraserItem : public VItem {
 protected:
  bool isUseful() const override { return owner->view().remainAUnits() > 1; }
  bool hasItem() const override;
  float cooltime() const override;
  void ReportUse() override;
  void Use() override;
};
