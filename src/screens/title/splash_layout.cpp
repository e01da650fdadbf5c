/*
 * Builds the splash scene, the agreement dialog, the privacy dialog and the page of privacy points
 * out of kit parts. Each builder adds its panel or overlay to the root it is given, and the three
 * panels get references to the widgets they work with. The builders only place things: where
 * several widgets share one spot, nothing here picks the one to show.
 */
#include "presentation/kit/kit_screens.h"
#include "screens/device/device_overlay.h"
#include "screens/scenes/scene_roots.h"
#include "screens/title/consent_panels.h"
#include "screens/title/panel_splash.h"
#include "screens/title/title_parts.h"

using engine::SceneObject;
using engine::Vec2;

namespace {

const Vec2 kAnswerSize(384, 136);

engine::Button& PrivacyLink(SceneObject& card, std::string name, Vec2 position) {
  return kit::Button(card, std::move(name), "@privacy.title", position, kit::Plain, {560, 104},
                     "icon-shield");
}

// The code names the group and its buttons: "GA" gives widGA, btnGA_N and btnGA_Y. Both buttons go
// back through the reference parameters, so the panel's fields are set as the group is built. At
// 416 apart and 384 wide, the two leave a gap of 32.
SceneObject& AskingGroup(SceneObject& card, const std::string& code,
                         engine::Ref<engine::Button>& yes, engine::Ref<engine::Button>& no) {
  SceneObject& group = card.AddChild("wid" + code);
  kit::Text(group, "lblAsk", "@agreement.ask", {0, -56}, {800, 200});
  no = kit::Button(group, "btn" + code + "_N", "@agreement.refuse", {-208, -408}, kit::Secondary,
                   kAnswerSize);
  yes = kit::Button(group, "btn" + code + "_Y", "@agreement.agree", {208, -408}, kit::Primary,
                    kAnswerSize);
  return group;
}

// Any answer consents here, so it offers no "no".
SceneObject& TellingGroup(SceneObject& card, const std::string& code,
                          engine::Ref<engine::Button>& yes) {
  SceneObject& group = card.AddChild("wid" + code);
  kit::Text(group, "lblTell", "@agreement.tell", {0, -56}, {800, 200});
  // Takes the place of both answers: it is centred at the same height, and wider than either of
  // them.
  yes = kit::Button(group, "btn" + code + "_Y", "@agreement.start", {0, -408}, kit::Primary,
                    {560, kAnswerSize.y});
  return group;
}

}  // namespace

void BuildSplashScene(SceneObject& root) {
  auto& navigator = kit::Scene(root);
  root.Add<SceneSplash>().navigationController = navigator;
  SceneObject& screen = navigator.object().AddChild("PanelSplash");
  auto& panel = screen.Add<PanelSplash>();
  kit::Screen(screen);
  engine::Sprite& paper = kit::Image(screen, "paper", "white");
  paper.color = engine::Color::FromRgb(0x7fd0f7);
  paper.SetAnchors(engine::Anchors::Fill(32));

  SceneObject& stage = screen.AddChild("stage");
  SceneObject& glory = stage.AddChild("glory", {0, 140});
  kit::Spin(kit::Image(glory, "rays", "rays", {}, 2.5f).object());
  kit::Image(stage, "nest", "nest", {0, 0}, 2);
  // With its pivot at the bottom, the egg stands on (0, 8), the same point as the chick's feet, so
  // one can replace the other without a jump.
  kit::Image(stage, "egg", "egg", {0, 8}, 2).pivot = engine::Pivot::Bottom;
  title_parts::Bird(stage, "chick", 2001, {0, 8}, 2);
  kit::Image(stage, "puff", "puff_f0", {0, 132}, 3);
  kit::Image(stage, "logo", "logo", {0, -320});
  kit::SoundOnShow(stage, "SFX_Splash");
  // The player sits on the stage, the common parent of the pictures, and the panel keeps it so
  // that it can follow the clip.
  panel.anim = title_parts::Animate(stage, "Splash");
}

void BuildAgreementPanel(SceneObject& root) {
  auto& panel = root.Add<PanelAgreement>();
  SceneObject& card = kit::Dialog(root, "@agreement.title", {920, 1080});
  // Gives the birds 1001, 1002 and 1003 at x = -224, 0 and 224.
  for (const int side : {-1, 0, 1}) {
    title_parts::Bird(card, "bird", 1002 + side, {224 * side, 252}, 1.5f);
  }
  kit::Text(card, "lblIntro", "@agreement.intro", {0, 144}, {816, 192});
  panel.btnPrivacyPolicy = PrivacyLink(card, "btnPrivacyPolicy", {0, -244});
  // The four groups lie on top of one another, and all are left switched on here. The panel holds
  // a reference to each, and needs them to show one group without the rest.
  panel.widGA = AskingGroup(card, "GA", panel.btnGA_Y, panel.btnGA_N);
  panel.widGX = AskingGroup(card, "GX", panel.btnGX_Y, panel.btnGX_N);
  panel.widXA = TellingGroup(card, "XA", panel.btnXA_Y);
  panel.widXX = TellingGroup(card, "XX", panel.btnXX_Y);
}

void BuildPrivacyPolicyPanel(SceneObject& root) {
  auto& panel = root.Add<PanelPrivacyPolicy>();
  SceneObject& card = kit::Dialog(root, "@privacy.title", {920, 720});
  panel.btnClose = kit::CloseButton(card);
  kit::Text(card, "lblIntro", "@agreement.intro", {0, 140}, {800, 200});
  panel.btnPrivacyPolicyMask = kit::TapArea(card, "btnPrivacyPolicyMask", {0, -40}, {800, 96});
  kit::Text(kit::Face(*panel.btnPrivacyPolicyMask), "label", "@privacy.more", {}, {800, 64},
            kit::Body.In(kit::kGreen));
  // Agree, withdraw and the privacy link are all built on this one position, so they cover each
  // other unless the panel shows just one at a time.
  const Vec2 position(0, -212), size(640, 128);
  panel.btnAgree = kit::Button(card, "btnAgree", "@privacy.agree", position, kit::Primary, size);
  panel.btnWithdraw =
      kit::Button(card, "btnWithdraw", "@privacy.withdraw", position, kit::Secondary, size);
  panel.btnPrivacyPolicy = PrivacyLink(card, "btnPrivacyPolicy", position);
}

void BuildPrivacyPage(SceneObject& root) {
  SceneObject& card = BuildOverlayCard(root.Add<DeviceOverlay>(), "@privacy.title", {984, 1440});
  const std::pair<const char*, const char*> points[] = {{"icon-home", "@privacy.stored"},
                                                        {"icon-book", "@privacy.log"},
                                                        {"icon-offline", "@privacy.sent"},
                                                        {"icon-shield", "@privacy.erase"}};
  // Rows are 304 high and 324 apart, which leaves 20 between them: y runs 476, 152, -172, -496. A
  // fifth point would need a taller card or a smaller step.
  float y = 476;
  for (const auto& [icon, text] : points) {
    SceneObject& row = kit::Box(card, "point", "card-row", {0, y}, {904, 304}).object();
    kit::Image(row, "icon", icon, {-372, 0}, 1.5f);
    kit::Text(row, "label", text, {64, 0}, {720, 264}, kit::Body.Left());
    y -= 324;
  }
}
