/*
 * Builds the object trees of the pause, coin, sign-in, ad and cloud dialogs. Each builder that
 * takes a root adds the panel component that decides the behaviour, then lays out the widgets and
 * stores the references that the panel's methods use. The two ad panels share one layout function
 * and the two cloud panels another. These take the base type, so a pair differs in its component
 * and, for the cloud, in its texts.
 */
#include "engine/tween/tweener.h"
#include "presentation/kit/kit_screens.h"
#include "screens/dialogs/generic_panels.h"
#include "screens/dialogs/panel_ad.h"
#include "screens/dialogs/panel_confirm_cloud_data.h"
#include "screens/dialogs/panel_pause.h"

using engine::SceneObject;

namespace {

// The bright default is for text right on the dark shade, as in the sign-in wait; the ad panel
// passes the body style for its card.
void Waiting(SceneObject& parent, std::string text, const kit::TextStyle& style = kit::Bright) {
  kit::Animation(parent, "spinner", "spinner_f", {0, 80}, 2).framesPerSecond = 14;
  kit::Text(parent, "label", std::move(text), {0, -56}, {720, 64}, style);
}

void BuildAdPanel(VPanelAd& panel) {
  SceneObject& root = panel.object();
  kit::Screen(root, Jorvu::PanelBackdropType::Gray);
  SceneObject& content = kit::FullScreen(root, "content");
  content.Add<engine::TweenAlpha>().Set(0, 1, 0.25f, engine::Ease::OutQuart);
  kit::Box(content, "card", "card", {0, -40}, {800, 520});
  // The loading and failure views share the card's room. VPanelAd hides both when it wakes and
  // shows each when it is due.
  panel.widLoading = content.AddChild("widLoading");
  Waiting(*panel.widLoading, "@ad.loading", kit::Body);
  // Hangs from widLoading, so it can be tapped only while that shows: not during the first moments
  // of a load, nor once the ad has opened.
  panel.btnCancel = kit::Button(*panel.widLoading, "btnCancel", "@common.cancel", {0, -192},
                                kit::Plain, {400, 112});
  panel.widFailed = content.AddChild("widFailed");
  kit::Image(*panel.widFailed, "icon", "icon-warning", {0, 40}, 2);
  kit::Text(*panel.widFailed, "label", "@ad.failed", {0, -128}, {720, 128}, kit::Body);
}

void BuildCloudPanel(VPanelConfirmCloudData& panel, std::string title, std::string question) {
  SceneObject& card = kit::Dialog(panel.object(), std::move(title), {920, 1240});
  // Adds one well with its heading and answers the address of the empty label in it, for the panel
  // to fill. The wells are 368 high and 392 apart, which leaves 24 between them.
  const auto summary = [&](const char* name, const char* heading, float y) {
    SceneObject& well = kit::Box(card, "well", "card-inset", {0, y}, {824, 368}).object();
    kit::Text(well, "heading", heading, {0, 140}, {760, 56}, kit::Body.Left());
    return &kit::Text(well, name, {}, {0, -32}, {760, 272}, kit::Caption.Left());
  };
  panel.lblLocal = summary("lblLocal", "@cloud.local", 340);
  panel.lblSaved = summary("lblSaved", "@cloud.saved", -52);
  kit::Text(card, "question", std::move(question), {0, -328}, {824, 128});
  // At 212 to either side and 384 wide, the two buttons leave 40 between them.
  panel.btnNo = kit::Button(card, "btnNo", "@common.no", {-212, -492}, kit::Plain, {384, 128});
  panel.btnYes = kit::Button(card, "btnYes", "@common.yes", {212, -492}, kit::Primary, {384, 128});
  panel.btnClose = kit::CloseButton(card);
}

}  // namespace

// Takes the switches apart from the panel, so any panel that is a SoundSwitches can have this row.
// The toggles stand 28 above y and their captions 92 below it: the pause panel's 156 puts them at
// 184 and 64.
void AddSoundSwitches(SoundSwitches& switches, SceneObject& parent, float y) {
  const auto add = [&](const char* name, const char* icon, const char* caption, float x) {
    kit::Text(parent, "caption", caption, {x, y - 92}, {216, 48}, kit::Caption);
    return &kit::IconToggle(parent, name, icon, {x, y + 28});
  };
  switches.btnSFX = add("btnSFX", "icon-sound", "@switch.sound", -224);
  switches.btnBGM = add("btnBGM", "icon-music", "@switch.music", 0);
  switches.btnVIBRATE = add("btnVIBRATE", "icon-vibrate", "@switch.vibration", 224);
}

void BuildPausePanel(SceneObject& root) {
  auto& panel = root.Add<PanelPause>();
  SceneObject& card = kit::Dialog(root, "@pause.title", {800, 760}, {});
  AddSoundSwitches(panel, card, 156);
  panel.btnResume = kit::Button(card, "btnResume", "@pause.resume", {0, -84}, kit::Primary,
                                {608, 144}, "icon-play");
  panel.btnExit =
      kit::Button(card, "btnExit", "@pause.exit", {0, -252}, kit::Plain, {608, 128}, "icon-home");
}

void BuildNeedCoinPanel(SceneObject& root) {
  auto& panel = root.Add<PanelNeedCoin>();
  SceneObject& card = kit::Dialog(root, "@needcoin.title", {840, 720}, "SFX_UI_Denied");
  kit::Image(card, "coins", "reward-coins", {0, 168}, 1.5f).gray = true;
  kit::Text(card, "message", "@needcoin.message", {0, -28}, {728, 184});
  // Stored as btnClose, which makes this the way to close the alert by touch. Were it left unset,
  // VPanelAlert would close on a tap outside instead.
  panel.btnClose = kit::Button(card, "btnClose", "@common.ok", {0, -232});
}

void BuildSocialLoginPanel(SceneObject& root) {
  // No reference is kept, as the panel has no widget to be told of: it offers no button and
  // ignores the back key.
  root.Add<PanelSocialLogin>();
  kit::Screen(root);
  engine::Sprite& shade = kit::Image(root, "shade", "white");
  shade.color = kit::kInk.WithAlpha(0.68f);
  // Takes the taps that would otherwise reach the panels beneath during the wait.
  shade.AddTapArea();
  shade.SetAnchors(engine::Anchors::Fill());
  Waiting(root, "@social.wait");
}

// The component chosen here decides which kind of ad is requested, cancelled and reported; the
// layout sees only a VPanelAd.
void BuildAdVideoPanel(SceneObject& root) { BuildAdPanel(root.Add<PanelAdRewardVideo>()); }
void BuildAdInterstitialPanel(SceneObject& root) { BuildAdPanel(root.Add<PanelAdInterstitial>()); }

void BuildConfirmDataLoadPanel(SceneObject& root) {
  BuildCloudPanel(root.Add<PanelConfirmCloudDataLoad>(), "@cloud.load.title",
                  "@cloud.load.question");
}

void BuildConfirmDataSavePanel(SceneObject& root) {
  BuildCloudPanel(root.Add<PanelConfirmCloudDataSave>(), "@cloud.save.title",
                  "@cloud.save.question");
}
