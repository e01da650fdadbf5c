/*
 * Builds the level-up and treasure panels from shared parts: a title ribbon, a plate for the
 * amount, and the claim button with the balance and the coin burst. The parts go into the fields
 * of VPanelReward and its two subclasses, which fill in texts and pictures. Both states of a panel
 * are laid out at once, new or grown bird, closed or opened chest, and the panel's code switches
 * between them. Clips, sounds and confetti that start on showing therefore play when their state
 * appears.
 */
#include "play_field/effects/particle_layouts.h"
#include "presentation/kit/kit_screens.h"
#include "screens/result/reward_panels.h"

using engine::SceneObject;
using engine::Vec2;

namespace {

// Shared by the plate, the start of the coin burst and the button that opens the chest, which lies
// where the plate appears afterwards.
constexpr float kAmountY = -268;
constexpr float kButtonY = -448;

// The clip starts when the object becomes active, so revealing a hidden parent is enough to play
// it.
void PlayOnShow(SceneObject& object, std::string clip) {
  auto& player = object.Add<engine::ClipPlayer>();
  player.clips = {std::move(clip)};
  player.playOnEnable = true;
}

void Rays(SceneObject& parent, Vec2 position) {
  kit::Spin(kit::Image(parent, "rays", "rays", position, 2.5f).object());
}

void Title(SceneObject& parent, std::string text) {
  SceneObject& ribbon = kit::Box(parent, "ribbon", "ribbon", {0, 560}, {760, 112}).object();
  kit::Text(ribbon, "lblTitle", std::move(text), {0, 10}, {600, 72}, kit::Heading);
}

// An icon and a number on a plate. Answers the plate.
SceneObject& Amount(SceneObject& parent, engine::Ref<engine::Label>& label, const char* name) {
  SceneObject& plate =
      kit::Box(parent, "amount", "card-highlight", {0, kAmountY}, {440, 136}).object();
  kit::Text(plate, "plus", "+", {-48, -2}, {56, 80}, kit::Body.Sized(72));
  // Empty until the panel knows its reward. The label goes out through the reference, while the
  // plate is returned so that the caller can add its own icon.
  label = kit::Text(plate, name, {}, {92, -2}, {224, 80}, kit::Body.Sized(72).Left());
  return plate;
}

// The balance that the coins fly to, and the claim button, which goes under `claimParent`.
void Claim(VPanelReward& panel, SceneObject& content, SceneObject& claimParent) {
  // The treasure panel puts the button under its opened state, so that nothing can be claimed
  // while the chest is closed. The level-up panel passes the content itself and offers the button
  // at once.
  panel.btnClaim = kit::Button(claimParent, "btnClaim", "@reward.claim", {0, kButtonY},
                               kit::Primary, {520, 152});
  kit::SetClickSound(*panel.btnClaim, "SFX_Reward");
  SceneObject& corner = kit::Pinned(content, "balance", engine::Pivot::Top, {-372, -88});
  panel.txtCoin = kit::CoinPill(corner, "txtCoin", {});
  panel.animCoin = panel.txtCoin->object().Add<Jorvu::TweenLabelCounter>();
  // VPanelReward::OnAwake writes the first balance with this same format, so that the look does
  // not change when the counting starts: 1234 reads 1,234 in both.
  panel.animCoin->format = "{0:N0}";
  // Keeps the number still until OnClick_Claim starts the counting.
  panel.animCoin->SetEnabled(false);
  // The coins fly to the icon beside the balance, which is looked up by its path and so has to
  // exist by now.
  panel.coinBurst = AddCoinBurst(content, {0, kAmountY}, corner.Find("coins/icon"));
}

// Two nested objects: the outer one carries the entrance clip and the inner one the scale, so that
// a clip that scales its own object leaves the bird's size alone.
SceneObject& Perch(SceneObject& parent, const char* name, Vec2 feet, float scale) {
  SceneObject& holder = parent.AddChild("entrance", feet).AddChild(name);
  holder.SetLocalScale(scale);
  return holder;
}

}  // namespace

void BuildLevelupPanel(SceneObject& root) {
  auto& panel = root.Add<PanelLevelup>();
  SceneObject& content = kit::Popup(root, "SFX_LevelUp");

  panel.widTypeNewBird = kit::Area(content, "widTypeNewBird");
  SceneObject& hatched = panel.widTypeNewBird->object();
  Rays(hatched, {0, 200});
  Title(hatched, "@levelup.new");
  kit::Image(hatched, "nest", "nest", {0, 8}, 2.5f);
  panel.widNewBirdRoot = Perch(hatched, "widNewBirdRoot", {0, 24}, 12);
  // The parent is the outer object made by Perch, not the content.
  PlayOnShow(*panel.widNewBirdRoot->parent(), "RewardPop");

  panel.widTypeLevelUp = kit::Area(content, "widTypeLevelUp");
  SceneObject& grown = panel.widTypeLevelUp->object();
  Rays(grown, {180, 200});
  Title(grown, "@levelup.up");
  // Half the scale of the new form on the right, 6 against 12.
  panel.widLevelUpPrevBirdRoot = Perch(grown, "widLevelUpPrevBirdRoot", {-344, 56}, 6);
  kit::Pulse(kit::Image(grown, "arrow", "icon-right", {-144, 152}, 1.5f).object(), 1.2f);
  panel.widLevelUpBirdRoot = Perch(grown, "widLevelUpBirdRoot", {180, 8}, 12);
  PlayOnShow(*panel.widLevelUpBirdRoot->parent(), "RewardPop");

  // The key is a first text; PanelLevelup::OnAwake sets the bird's name through the label's
  // localizer.
  panel.txtName =
      kit::Text(content, "txtName", "@levelup.name", {0, -128}, {960, 80}, kit::Heading);
  kit::Image(Amount(content, panel.txtBonus, "txtBonus"), "icon", "icon-coin", {-140, 0}, 1.5f);
  AddConfetti(content, {0, 300}).playOnEnable = true;
  Claim(panel, content, content);
}

void BuildTreasurePanel(SceneObject& root) {
  auto& panel = root.Add<PanelTreasure>();
  SceneObject& content = kit::Popup(root);
  Rays(content, {0, 120});
  Title(content, "@treasure.title");

  panel.widClosed = content.AddChild("widClosed");
  PlayOnShow(kit::Image(*panel.widClosed, "chest", "chest-closed", {0, 48}, 2).object(),
             "ChestRattle");
  panel.btnOpen = kit::Button(*panel.widClosed, "btnOpen", "@treasure.open", {0, kAmountY},
                              kit::Accent, {520, 152});

  panel.widOpened = content.AddChild("widOpened");
  SceneObject& opened = *panel.widOpened;
  kit::SoundOnShow(opened, "SFX_Treasure_Open");
  kit::Image(opened, "chest", "chest-open", {0, 48}, 2);
  // The coin pictures here and on the plate stay unless PanelTreasure::Init finds others for the
  // reward's type.
  panel.sprRewardTop = kit::Image(opened, "sprRewardTop", "chest-reward-coin", {}, 2);
  PlayOnShow(panel.sprRewardTop->object(), "RewardRise");
  panel.sprRewardIcon = kit::Image(Amount(opened, panel.txtAmount, "txtAmount"), "sprRewardIcon",
                                   "icon_chest_item-coin", {-140, 0});
  AddConfetti(opened, {0, 120}).playOnEnable = true;
  // Hidden until the chest is opened, and with it the claim button that is added to it next.
  opened.SetActive(false);
  Claim(panel, content, opened);
}
