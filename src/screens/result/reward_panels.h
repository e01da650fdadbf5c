#pragma once

#include "engine/ui/label.h"
#include "game_data/records/unit_data.h"
#include "game_data/tables/constants.h"
#include "play_field/birds/pooled_sprites.h"
#include "presentation/navigation/panel_base.h"
#include "presentation/tween/counting_tweens.h"

class ParticleBurstControl;

// A reward over the running game. It is paid exactly once: when it is claimed, or else as the panel
// goes in any other way, with its scene or the whole application too.
class VPanelReward : public PanelBase {
 public:
  engine::Ref<engine::Button> btnClaim;
  engine::Ref<ParticleBurstControl> coinBurst;
  // The balance, and the counter on it.
  engine::Ref<engine::Label> txtCoin;
  engine::Ref<Jorvu::TweenLabelCounter> animCoin;

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnBeforeClosing() override { PayOnce(); }
  void OnApplicationQuit() override { PayOnce(); }
  void OnDestroy() override;

  // Coins fly to the counter before the panel closes; anything else closes it at once.
  TreasureData reward{TreasureData::Coins};

 private:
  bool isCoins() const {
    return reward.type == TreasureData::Coins || reward.type == TreasureData::Crate;
  }
  void PayOnce();
  void OnClick_Claim();

  bool paid = false;
};

// Shows the bird that was just unlocked, beside its previous level if it has one, and makes it the
// player's bird.
class PanelLevelup : public VPanelReward {
 public:
  engine::Ref<engine::Widget> widTypeNewBird, widTypeLevelUp;
  engine::Ref<engine::SceneObject> widNewBirdRoot, widLevelUpBirdRoot, widLevelUpPrevBirdRoot;
  engine::Ref<engine::Label> txtName, txtBonus;

 protected:
  void OnAwake() override;
  // The pictures stay while the panel shrinks away.
  void OnClose() override;

 private:
  void ShowBird(const UnitData& bird, engine::SceneObject& holder);

  std::vector<engine::Ref<BirdSprite>> currentBirds;
};

// A coin bird's crate: a chest that opens on a tap and holds coins or items.
class PanelTreasure : public VPanelReward {
 public:
  void Init(const TreasureData& content);

  engine::Ref<engine::SceneObject> widClosed, widOpened;
  engine::Ref<engine::Sprite> sprRewardTop, sprRewardIcon;
  engine::Ref<engine::Label> txtAmount;
  engine::Ref<engine::Button> btnOpen;

 protected:
  void OnStart() override;

 private:
  void OnClick_Open();
};

void BuildLevelupPanel(engine::SceneObject& root);
void BuildTreasurePanel(engine::SceneObject& root);
