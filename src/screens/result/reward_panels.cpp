/*
 * Pays out a reward and shows it arriving. VPanelReward does the shared work with the reward that
 * its subclass supplies, PanelLevelup in OnAwake and PanelTreasure through Init. A claim pays
 * first and animates afterwards. Destroying the panel pays as well if nobody claimed, and a flag
 * keeps the two from paying twice.
 */
#include "screens/result/reward_panels.h"

#include <array>

#include "engine/base/format.h"
#include "game_data/game_data.h"
#include "game_data/tables/game_settings.h"
#include "play_field/birds/template_pool.h"
#include "play_field/effects/particle_layouts.h"
#include "presentation/tween/tween_engine_util.h"
#include "presentation/widgets/widget_extension.h"
#include "presentation/widgets/widget_localize2.h"

using namespace Jorvu;

// Shows the balance before the reward and gives it to the counter too, so that the later counting
// starts from there.
void VPanelReward::OnAwake() {
  const int coins = GameData::instance().GetCoin();
  animCoin->SetValue(coins, false);
  txtCoin->SetText(engine::Format(animCoin->format, coins));
}

void VPanelReward::OnStart() { btnClaim->onClick.Add({this, &VPanelReward::OnClick_Claim}); }

void VPanelReward::OnDestroy() {
  // Covers a panel that goes away unclaimed, as on a change of scene. After a claim it does
  // nothing.
  PayOnce();
  PanelBase::OnDestroy();
}

void VPanelReward::PayOnce() {
  if (std::exchange(paid, true)) return;
  GameData& data = GameData::instance();
  if (isCoins()) {
    data.IncrCoin(reward.amount);
    // Counts the reward among the earned coins as well, the number that PanelResult shows.
    data.IncrEarnedCoin(reward.amount);
  }
  if (reward.type == TreasureData::LifeItem) data.IncrItem1(reward.amount);
  if (reward.type == TreasureData::TimeItem) data.IncrItem2(reward.amount);
  if (reward.type == TreasureData::EraserItem) data.IncrItem3(reward.amount);
}

void VPanelReward::OnClick_Claim() {
  PayOnce();
  // Coins keep the panel open for a while, and a second click in that time would start the burst
  // and the counting again.
  btnClaim->SetInteractable(false);
  if (!isCoins()) return Close();
  const GameSettings& settings = GameSettings::instance();
  // The balance is read when the delay is over. It already contains the reward, as PayOnce ran
  // first, and so is the number to count up to.
  TweenEngineUtil::DelayCall(settings.coinDispDelay, {this, [this, &settings] {
                                                        TweenLabelCounter::Begin(
                                                            animCoin->object(),
                                                            settings.coinDispDuration,
                                                            GameData::instance().GetCoin());
                                                      }});
  coinBurst->Init(reward.amount, true);
  // Measured from the click, not from the end of the counting.
  TweenEngineUtil::DelayCall(settings.coinBurstDuration, {this, [this] { Close(); }});
}

void PanelLevelup::OnAwake() {
  VPanelReward::OnAwake();
  const UnitData bird = GameData::instance().lastUnlockedBird.value_or(UnitData(1, 1));
  // Level 1 means a newly hatched bird; a higher level shows the bird beside its previous form. At
  // level 3 that is level 2, and level 0 is never asked for.
  const bool isNewSpecies = bird.lev == 1;
  WidgetExtension::ToggleActive(*widTypeNewBird, isNewSpecies);
  WidgetExtension::ToggleActive(*widTypeLevelUp, !isNewSpecies);
  ShowBird(bird, isNewSpecies ? *widNewBirdRoot : *widLevelUpBirdRoot);
  if (!isNewSpecies) ShowBird({bird.gid, bird.lev - 1}, *widLevelUpPrevBirdRoot);
  // Through the label's format, so that the name follows a change of language.
  txtName->object().Get<WidgetLocalize2>()->SetText(
      engine::Format("@bird.{0}|{1}", bird.gid, bird.lev));

  // A bird without an entry brings 0 coins, and the label says so.
  const auto bonus = Constants::UNLOCK_REWARDS.find(bird.id);
  reward.amount = bonus == Constants::UNLOCK_REWARDS.end() ? 0 : bonus->second;
  txtBonus->SetText(std::to_string(reward.amount));
  GameData::instance().SetSelectedCharacter(bird.id);
}

void PanelLevelup::ShowBird(const UnitData& bird, engine::SceneObject& holder) {
  holder.SetActive(true);
  BirdSprite& picture =
      TemplatePool::instance().SpawnBird(GameData::GetCharacterTemplate(bird.id), holder);
  picture.SetDepth(10);
  picture.Play();
  // Remembered so that OnClose can hand the sprite back to the pool.
  currentBirds.emplace_back(picture);
}

void PanelLevelup::OnClose() {
  for (auto& picture : currentBirds) ReleaseSprite(picture);
}

void PanelTreasure::Init(const TreasureData& content) {
  struct Pictures {
    const char *top, *icon;
  };
  // Ordered by reward type, which counts from 1: type 3 takes the entry at index 2, the pictures
  // of item 1.
  static constexpr std::array<Pictures, 5> kByType{{{"chest-reward-coin", "icon_chest_item-coin"},
                                                    {"chest-reward-bora", "icon_chest_item-bora"},
                                                    {"chest-reward-item-1", "icon_chest_item-1"},
                                                    {"chest-reward-item-2", "icon_chest_item-2"},
                                                    {"chest-reward-item-3", "icon_chest_item-3"}}};
  reward = content;
  txtAmount->SetText(std::to_string(content.amount));
  // With a type outside the table, the amount is set but the pictures stay as they were built.
  if (content.type < 1 || content.type > std::ssize(kByType)) return;
  WidgetExtension::ChangeSprite(*sprRewardTop, kByType[content.type - 1].top, true);
  WidgetExtension::ChangeSprite(*sprRewardIcon, kByType[content.type - 1].icon, true);
}

void PanelTreasure::OnStart() {
  VPanelReward::OnStart();
  btnOpen->onClick.Add({this, &PanelTreasure::OnClick_Open});
  // A tap beside the button opens the chest too. Later taps land here again but change nothing, as
  // both parts are already switched.
  CatchFallThroughTouchEvent({this, &PanelTreasure::OnClick_Open});
}

void PanelTreasure::OnClick_Open() {
  widClosed->SetActive(false);
  widOpened->SetActive(true);
}
