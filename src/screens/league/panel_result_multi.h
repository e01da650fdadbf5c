#pragma once

#include <vector>

#include "engine/ui/label.h"
#include "game_data/records/user_profile.h"
#include "presentation/navigation/panel_base.h"
#include "presentation/tween/counting_tweens.h"

class ParticleBurstControl;
class VUser;

// One seat's row in the result of a match.
class ResultUser : public engine::Component {
 public:
  static constexpr float kBirdScale = 7;

  void Init(const UserProfile& profile, int rank, int score, int reward);

  std::vector<engine::Ref<engine::Label>> lblRank;
  engine::Ref<engine::Sprite> sprBird;
  engine::Ref<engine::Widget> widDead, widMe;
  engine::Ref<engine::Label> lblName, lblScore, lblReward;
};

// The result of a league match, which pays the player's reward. The league score was recorded
// before it opens. Call one of the two Inits right after the push.
class PanelResultMulti : public PanelBase {
 public:
  // For a player who ran out of lives or left.
  void Init();
  // For a match that was played out, with the best seat first.
  void Init(const std::vector<VUser*>& seats);

  void GoBack() override { OnClick_Close(); }

  engine::Ref<engine::Button> btnClose, btnShop, btnBook;
  // The ranked list, and what stands in its place for a player who is out.
  engine::Ref<engine::Widget> widResult, widDead;
  std::vector<engine::Ref<ResultUser>> widUsers;
  engine::Ref<engine::Label> lblResult, lblReward;
  engine::Ref<engine::SceneObject> widVfx;
  engine::Ref<ParticleBurstControl> coinBurst;
  engine::Ref<engine::Label> txtCoin;
  engine::Ref<Jorvu::TweenLabelCounter> animCoin;

 protected:
  void OnAwake() override { ShowCoins(); }
  void OnStart() override;

 private:
  void ShowCoins();
  void ShowOutcome(bool isRanked, int reward);
  void PayReward(int reward);
  void OnClick_Close();
  void OnClick_Shop();
  void OnClick_Book();

  // 0 without a ranked result.
  int myRank = 0;
};

void BuildResultMultiPanel(engine::SceneObject& root);
