// AchieveHelper: the level-up panels that present new birds one after the other.

#include <utility>

#include "engine/base/per_run.h"
#include "game_data/game_data.h"
#include "game_data/records/screen_keys.h"
#include "game_services/achieve_helper.h"
#include "presentation/navigation/navigation_controller.h"
#include "storage/achievement/achieve_control.h"

namespace AchieveHelper {
namespace {

// One sequence runs at a time: the game starts the next only after this one has called back.
struct Sequence {
  std::vector<int> remainRewardIds;
  size_t remainRewardIndex = 0;
  engine::Callback<> rewardFeedbackCallback;
  engine::Ref<Jorvu::UINavigationController> rewardFeedbackController;
};

// Shows the next bird, or hands back to the game after the last.
void Advance() {
  Sequence& sequence = engine::PerRun<Sequence>();
  if (sequence.remainRewardIndex == sequence.remainRewardIds.size()) {
    sequence.rewardFeedbackCallback.CallOnce();
    return;
  }
  GameData::instance().lastUnlockedBird =
      UnitData(sequence.remainRewardIds[sequence.remainRewardIndex++]);
  sequence.rewardFeedbackController->PushPanel(PanelType::LEVELUP, Jorvu::PanelBackdropType::None)
      .onClose.AddOnce(&Advance);
}

}  // namespace

bool OpenRewardFeedback(Jorvu::UINavigationController& controller,
                        const std::vector<int>& rewardIds, engine::Callback<> onClose) {
  if (rewardIds.empty()) return false;
  SetRewards(rewardIds);
  engine::PerRun<Sequence>() = {rewardIds, 0, std::move(onClose), controller};
  Advance();
  return true;
}

bool OpenRewardFeedback(Jorvu::UINavigationController& controller, engine::Callback<> onClose) {
  const std::vector<int> unlocked =
      Jorvu::Achievement::AchieveControl::instance().GetNewUnlockedAchieveIds();
  return OpenRewardFeedback(controller, GetRewards(unlocked), std::move(onClose));
}

}  // namespace AchieveHelper
