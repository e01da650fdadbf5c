/*
 * Builds the object trees of the two ad overlays and hands each screen the references that its
 * refresh writes to. The screen component is added first and its widgets are set afterwards, so
 * its OnCreate must not run until the builder is done: it uses btnClose unchecked. The house
 * advert consists of scenery with an animated stage, two pinned corners and a footer; the
 * developers' report is a single label on a card.
 */
#include "engine/clip/clip_player.h"
#include "presentation/kit/kit_screens.h"
#include "screens/device/ad_screens.h"

using engine::SceneObject;
using engine::Vec2;
namespace Pivot = engine::Pivot;

namespace {

// A bird whose feet stand on the object; the clip walks it in and makes its "hop" child jump.
void AddGuest(SceneObject& stage, const char* name, const std::string& bird, Vec2 position) {
  SceneObject& guest = stage.AddChild(name, position);
  // The shadow hangs from the guest itself and the bird from "hop", so a jump lifts the bird and
  // leaves its shadow on the ground.
  kit::Image(guest, "shadow", "shadow", {}, 1.5f);
  SceneObject& body =
      kit::Animation(guest.AddChild("hop"), "bird", bird + "_f", {0, 120}, 2, "birds_color")
          .object();
  // Guests right of the middle are mirrored, so the two sides face opposite ways: the parrot at x
  // = 300 is flipped, the flamingo at -300 is not.
  if (position.x > 0) body.Get<engine::Sprite>()->flip = engine::Sprite::Flip::Horizontal;
}

// Four birds gather round a nest, and the egg in it hatches: the clip "HouseAdvert".
void AddStage(SceneObject& parent) {
  SceneObject& stage = parent.AddChild("stage");
  kit::Spin(kit::Image(stage.AddChild("glow", {0, -150}), "rays", "rays", {}, 2).object());
  AddGuest(stage, "flamingo", "bird-0006_2", {-300, -190});
  AddGuest(stage, "parrot", "bird-0008_4", {300, -190});
  kit::Image(stage, "nest", "nest", {0, -300}, 2);
  // Egg and chick stand on the same spot, so the one can take the other's place when it hatches.
  kit::Image(stage.AddChild("egg", {0, -290}), "shell", "egg", {0, 104}, 2);
  kit::Animation(stage.AddChild("chick", {0, -290}), "bird", "bird-0001_2_f", {0, 120}, 2,
                 "birds_color");
  kit::Image(stage, "puff", "puff_f0", {0, -180}, 3);
  AddGuest(stage, "duck", "bird-0002_2", {-260, -500});
  AddGuest(stage, "penguin", "bird-0004_4", {260, -500});

  SceneObject& sparkles = stage.AddChild("sparkles", {0, -150});
  for (const Vec2& place : {Vec2(-170, 110), Vec2(180, 90), Vec2(60, 170), Vec2(-150, -40)}) {
    kit::Animation(sparkles, "sparkle", "sparkle_f", place, 1.5f);
  }

  SceneObject& balloon = kit::Box(stage, "balloon", "balloon", {0, 220}, {840, 200}).object();
  kit::Image(balloon, "tail", "balloon-tail", {0, -100});
  // Question and answer fill the same room in the balloon, so they can be read only one at a time.
  kit::Text(balloon, "question", "@advert.question", {}, {760, 160}, kit::Body.Sized(72));
  kit::Text(balloon, "answer", "@advert.answer", {}, {760, 160}, kit::Body.Sized(60));

  auto& player = stage.Add<engine::ClipPlayer>();
  player.clips = {"HouseAdvert"};
  player.playOnEnable = true;
}

}  // namespace

void BuildAdvertScreen(SceneObject& root) {
  auto& screen = root.Add<AdvertScreen>();
  SceneObject& content = BuildOverlayLayer(root);
  SceneObject& horizon = kit::Landscape(content, 0.5f, 0);
  kit::Image(horizon, "tree", "tree-0", {-450, 110});
  kit::Image(horizon, "tree", "tree-1", {460, 100});
  kit::Image(horizon, "flower", "flower-0", {-470, -360});
  kit::Image(horizon, "flower", "flower-2", {470, -320});
  kit::Image(horizon, "flower", "flower-1", {-20, -560});
  kit::Bob(kit::Image(horizon, "logo", "logo", {0, 580}).object());
  AddStage(horizon);

  // Tag, close button and footer are pinned to the content's edges and not to the horizon, so they
  // keep their distance from the screen's border wherever the scenery lies.
  SceneObject& tag = kit::Pinned(content, "tag", Pivot::TopLeft, {140, -88});
  kit::Box(tag, "pill", "pill", {}, {200, 72});
  kit::Text(tag, "lblTag", "@advert.tag", {0, -2}, {160, 56}, kit::Bright);
  SceneObject& corner = kit::Pinned(content, "corner", Pivot::TopRight, {-96, -96});
  screen.btnClose = kit::IconButton(corner, "btnClose", "icon-close", {}, kit::Danger);

  SceneObject& footer = kit::Pinned(content, "footer", Pivot::Bottom, {0, 184});
  kit::Box(footer, "card", "card", {}, {920, 264});
  // Starts empty, as Refresh writes the text and the bar's value on each frame.
  screen.lblCountdown =
      kit::Text(footer, "lblCountdown", "", {0, 72}, {840, 72}, kit::Body.Sized(60));
  screen.barWatched = kit::Bar(footer, "barWatched", "bar-green", {0, 0}, {800, 48});
  // Kept as an object and not as a label, since the screen only switches it on and off and its
  // text stays the same.
  screen.widRewardHint =
      kit::Text(footer, "lblHint", "@advert.hint", {0, -64}, {840, 48}, kit::Caption).object();
}

void BuildAdTestSuiteScreen(SceneObject& root) {
  auto& screen = root.Add<AdTestSuiteScreen>();
  SceneObject& card = BuildOverlayCard(screen, "Ad networks", {920, 960});
  screen.lblReport = kit::Text(card, "lblReport", "", {0, -20}, {800, 780}, kit::Body.Left());
}
