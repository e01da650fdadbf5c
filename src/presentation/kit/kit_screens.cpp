/*
 * Builds the large parts: the scene's fixed objects, panel roots, dialogs, the landscape and the
 * backdrops. Scene puts the blocker and the fade into panels of high depth that start inactive and
 * hands both to the navigator. Dialogs are layered, with Screen setting up the panel, Popup adding
 * the animated content and Card the visible frame. Screen expects the panel component on the root
 * before it is called.
 */
#include "presentation/kit/kit_screens.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/tween/tweener.h"
#include "presentation/navigation/scene_overlays.h"
#include "presentation/sound/sound_components.h"

namespace kit {
namespace {

using engine::Anchors;
using engine::Ease;
using engine::Vec3;

// The order of depths matters: the blocker lies under kDeviceScreenDepth at 1500, and the fade
// lies over both.
constexpr int kBlockerDepth = 1000;
constexpr int kFadeDepth = 2000;
// More than the camera ever shakes.
constexpr float kOverhang = 32;

engine::Panel& Overlay(SceneObject& parent, std::string name, int depth) {
  auto& panel = parent.AddChild(std::move(name)).Add<engine::Panel>();
  panel.depth = depth;
  panel.object().SetActive(false);
  return panel;
}

engine::Sprite& Veil(SceneObject& object, Color color) {
  auto& sprite = object.Add<engine::Sprite>();
  sprite.SetAtlas(engine::Atlas::Get("ui"));
  sprite.SetSpriteName("white");
  sprite.color = color;
  return sprite;
}

Jorvu::TranstionController& Fade(SceneObject& parent) {
  SceneObject& root = Overlay(parent, "Transition", kFadeDepth).object();
  SceneObject& veil = root.AddChild("veil");
  // Reaches 32 units past each edge, so that a shaking camera does not uncover a strip at the
  // side.
  Veil(veil, engine::kBlack).SetAnchors(Anchors::Fill(kOverhang));
  auto& transition = root.Add<Jorvu::TranstionController>();
  transition.tweenColor = veil.Add<engine::TweenColor>();
  transition.enterDuration = 0.35f;
  transition.exitDuration = 0.25f;
  return transition;
}

void BuildBackdrop(SceneObject& root, float opacity) {
  // The tap area is added whatever the opacity, so even the fully transparent backdrop takes taps.
  Veil(root, kInk.WithAlpha(opacity)).AddTapArea();
  root.Add<engine::Button>();
}

void AddCloud(SceneObject& sky, const char* sprite, float height, float startFraction,
              float seconds) {
  constexpr float kEdge = 680;
  SceneObject& cloud = Image(sky, "cloud", sprite).object();
  // The tween sets the whole position, so the cloud's height has to be passed in both ends. A
  // start fraction of 0.55 places it at -680 + 0.55 * 1360 = 68, which spreads the clouds out from
  // the first frame.
  cloud.Add<engine::TweenPosition>()
      .Set({-kEdge, height, 0}, {kEdge, height, 0}, seconds, Ease::Linear,
           engine::Tweener::Style::Loop)
      .SetFactor(startFraction);
}

}  // namespace

Jorvu::UINavigationController& Scene(SceneObject& root) {
  SceneObject& ui = root.AddChild("UIRoot");
  ui.Add<engine::UIRoot>();
  ui.AddChild("Camera").Add<engine::Camera>().background = kInk;
  auto& navigator = ui.Add<Jorvu::UINavigationController>();
  navigator.blockerPanel = Overlay(ui, "Blocker", kBlockerDepth);
  // A widget without a sprite: it draws nothing but takes the taps while the blocker panel is
  // active.
  engine::Widget& shield = Area(navigator.blockerPanel->object(), "shield");
  shield.AddTapArea();
  shield.SetAnchors(Anchors::Fill(kOverhang));
  navigator.transtionPanel = Fade(ui);
  return navigator;
}

void Screen(SceneObject& root, Jorvu::PanelBackdropType backdrop) {
  // The result is used unchecked, so a root without its panel component fails here.
  const engine::Ref<Jorvu::UIPanelController> panel = root.Get<Jorvu::UIPanelController>();
  panel->uiPanel = root.Add<engine::Panel>();
  panel->config.backdropType = backdrop;
  panel->config.fixChildPanelDepth = true;
}

SceneObject& Popup(SceneObject& root, std::string openSound) {
  constexpr float kSeconds = 0.2f;
  Screen(root, Jorvu::PanelBackdropType::Gray);
  SceneObject& content = FullScreen(root, "content");
  // Must stay the first tweener on this object, since the panel opens and closes with that one.
  // OutBack carries the scale a little past 1 before it settles.
  content.Add<engine::TweenScale>().Set(Vec3(0), Vec3(1), kSeconds, Ease::OutBack);
  if (!openSound.empty()) SoundOnShow(content, std::move(openSound));
  return content;
}

SceneObject& Dialog(SceneObject& root, std::string title, Vec2 size, std::string openSound) {
  return Card(Popup(root, std::move(openSound)), std::move(title), size);
}

SceneObject& Card(SceneObject& parent, std::string title, Vec2 size) {
  engine::Sprite& card = Box(parent, "card", "card", {}, size);
  card.AddTapArea();  // A tap on the card is not a tap outside the dialog.
  if (!title.empty()) {
    // The ribbon leaves 80 units free on each side up to a width of 680: a card 800 wide gets 640,
    // one 1000 wide gets 680. The title box is 160 narrower still, so a titled card must be wider
    // than 320.
    const float width = std::min(size.x - 160, 680.0f);
    SceneObject& ribbon =
        Box(card.object(), "ribbon", "ribbon", {0, size.y / 2 - 8}, {width, 112}).object();
    Text(ribbon, "lblTitle", std::move(title), {0, 10}, {width - 160, 64}, Heading.Sized(60));
  }
  return card.object();
}

engine::Button& CloseButton(SceneObject& card) {
  // Read once from the card's present size, so resize the card before this call. On an 800 by 600
  // card the corner is (400, 300) and the button's centre lands at (372, 280).
  const Vec2 corner = card.Get<engine::Widget>()->localRect().max();
  engine::Button& button =
      IconButton(card, "btnClose", "icon-close", corner - Vec2(28, 20), Danger, {104, 104});
  SetClickSound(button, "SFX_UI_Back");
  return button;
}

SceneObject& Landscape(SceneObject& parent, float horizonPoint, float horizonOffset) {
  constexpr float kHillsHeight = 192;
  SceneObject& land = FullScreen(parent, "landscape");
  // Sky and meadow share the same horizon point and offset, one as its lower edge and the other as
  // its upper, so they meet without a gap. Change both together.
  Image(land, "sky", "sky")
      .SetAnchors({{0, horizonPoint}, {1, 1}, {-kOverhang, horizonOffset}, Vec2(kOverhang)});
  Tiles(land, "meadow", "meadow", {}, {})
      .SetAnchors({{0, 0}, {1, horizonPoint}, Vec2(-kOverhang), {kOverhang, horizonOffset}});
  SceneObject& horizon = Pinned(land, "horizon", {0.5f, horizonPoint}, {0, horizonOffset});
  AddCloud(horizon, "cloud-2", 230, 0.55f, 150);
  AddCloud(horizon, "cloud-1", 340, 0.2f, 110);
  AddCloud(horizon, "cloud-0", 500, 0.75f, 80);
  AddCloud(horizon, "cloud-1", 760, 0.35f, 95);
  // Lifted by half its height so that its foot rests on the horizon. It is added after the clouds
  // and therefore covers them where they overlap.
  Tiles(horizon, "hills", "hills", {0, kHillsHeight / 2},
        {engine::UIRoot::kLayoutSize.x + 2 * kOverhang, kHillsHeight});
  return horizon;
}

void BuildTransparentBackdrop(SceneObject& root) { BuildBackdrop(root, 0); }
void BuildGrayBackdrop(SceneObject& root) { BuildBackdrop(root, 0.68f); }
void BuildBlackBackdrop(SceneObject& root) { BuildBackdrop(root, 1); }

}  // namespace kit
