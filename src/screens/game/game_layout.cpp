/*
 * Assembles the shared parts of a game screen and stores them in the panel's fields, which later
 * parts then build on. Field comes first: it creates widTop, the items and the balloon widget that
 * Hearts, TargetFrame and Balloon use. Within it the items come before the fence and the timer,
 * because those two add their pictures and clips to the life and time items. Whatever waits for
 * its moment goes through Cue, which leaves it switched off.
 */
#include "screens/game/game_layout.h"

#include "engine/base/random.h"
#include "game_data/game_data.h"
#include "game_data/tables/game_settings.h"
#include "play_field/items/items.h"
#include "play_field/round/in_game_sfx.h"
#include "play_field/round/widget_balloon.h"
#include "presentation/kit/kit_screens.h"

namespace game_layout {
namespace {

using Jorvu::AnimationEndListener;

constexpr float kHorizonY = 468;
constexpr float kFenceY = 444;
constexpr float kTimerY = 368;
constexpr float kGroundTop = 352;
// Above the birds, the loot and the score popups.
constexpr int kOverlayDepth = 150;

// A clip on an object that is off until the clip is played.
AnimationEndListener& Cue(SceneObject& object, std::string clip, std::string sound = {},
                          bool hidesAtEnd = false) {
  // The sound hangs on the object being shown, so whatever switches the object on for its clip
  // needs no sound call of its own.
  if (!sound.empty()) kit::SoundOnShow(object, std::move(sound));
  object.SetActive(false);
  using Preset = AnimationEndListener::ActionPreset;
  // Deactivate switches the object off again after the clip, ready for another cue. With None it
  // stays on.
  return AnimationEndListener::AddTo(object, {std::move(clip)},
                                     hidesAtEnd ? Preset::Deactivate : Preset::None);
}

void Raise(SceneObject& object) {
  // Item calls this after Cue has switched the object off, so the search has to reach inactive
  // objects too.
  for (auto* widget : object.GetAllInChildren<engine::Widget>(SceneObject::Search::All)) {
    widget->depth = kOverlayDepth;
  }
}

void Scenery(SceneObject& root) {
  SceneObject& horizon = kit::Landscape(root, 0.5f, kHorizonY);
  kit::Image(horizon, "tree", "tree-0", {-452, 128});
  kit::Image(horizon, "tree", "tree-1", {492, 112});
  // The same sparse sprinkle every time, in the gaps between the birds' spots.
  const char* const plants[] = {"tuft-0", "flower-0", "tuft-1",   "tuft-2", "flower-1",
                                "pebble", "tuft-0",   "flower-2", "tuft-1", "flower-3"};
  // The fixed seed makes the sprinkle repeat. Each spot takes one draw to decide and a kept one
  // takes three more, so a change to the threshold, the ranges or the loops alters all the plants
  // after it.
  engine::Rng sprinkle(7);
  for (int row = 0; row < 9; ++row) {
    for (int column = 0; column < 7; ++column) {
      if (sprinkle.Value() > 0.42f) continue;
      // Columns run from -488 to 496 and rows from -300 down to -1580, counted from the horizon.
      // Each spot is then shifted in steps of 4, by at most 12 sideways and 32 up or down.
      const Vec2 spot(-488 + 164 * column + 4 * sprinkle.Range(-3, 4),
                      -300 - 160 * row + 4 * sprinkle.Range(-8, 9));
      kit::Image(horizon, "plant", plants[sprinkle.Range(0, static_cast<int>(std::size(plants)))],
                 spot);
    }
  }
}

// Needs panel.itemLife, so it runs after Items.
void Fence(VPanelGame& panel) {
  constexpr int kFenceStates = 3;
  SceneObject& fence = panel.object().AddChild("fence", {0, kFenceY});
  engine::Sprite& glow = kit::Box(fence, "glow", "white", {0, -76}, {1144, 64});
  glow.SetAlpha(0);
  SceneObject& rails = fence.AddChild("rails");
  const int lifeMax = GameSettings::instance().lifeMax;
  // One picture for each life count from 0 to lifeMax, so the place in sprFences is the number of
  // lives. Neighbouring counts may show the same sprite.
  for (int lives = 0; lives <= lifeMax; ++lives) {
    // Rounds up, so state 0 is kept for no lives at all. With a lifeMax of 5, the counts 0 to 5
    // give the states 0, 1, 2, 2, 3, 3. lifeMax must be above zero.
    const int state = (lives * kFenceStates + lifeMax - 1) / lifeMax;
    SceneObject& picture = kit::Image(rails, "state", "fence-" + std::to_string(state)).object();
    picture.SetActive(lives == lifeMax);
    panel.itemLife->sprFences.emplace_back(picture);
  }
  auto& balloon = fence.Add<WidgetBalloon>();
  // This widget sits on the rails, so it covers the state pictures but not the glow, which is
  // their sibling. The clip player sits one level higher, above both.
  balloon.texFence = rails.Add<engine::Widget>();
  balloon.animFence = fence.Add<engine::ClipPlayer>();
  balloon.animFence->clips = {"LAnimFenceIdle", "LAnimFenceHurry"};
  panel.balloon = balloon;
}

void Timer(VPanelGame& panel) {
  const Vec2 position(32, kTimerY), size(952, 56);
  engine::ProgressBar& bar = kit::Bar(*panel.widTop, "barTimer", "bar-yellow", position, size);
  bar.onChange.Add({&bar, [&bar] {
                      // Checked on every change and in both directions, so the bar turns yellow
                      // again if time is won back. A value equal to hurryUpScale still counts as
                      // yellow.
                      const bool hurries = bar.value() < GameSettings::instance().hurryUpScale;
                      bar.foreground->SetSpriteName(hurries ? "bar-red" : "bar-yellow");
                    }});
  panel.barTimer = bar;

  SceneObject& frost = panel.widTop->AddChild("frost", position);
  // 936 x 40, which leaves 8 of the bar visible on each side. The seven flakes stand 128 apart,
  // from -384 to 384, and so stay on the ice.
  kit::Box(frost, "ice", "bar-blue", {}, size - 16.0f);
  for (int i = -3; i <= 3; ++i) kit::Image(frost, "flake", "snowflake", {128 * i, 0});
  frost.Add<engine::Widget>();
  panel.itemTime->animEffect = frost.Add<engine::ClipPlayer>();
  panel.itemTime->animEffect->clips = {"TimerFrozen"};
  // Off until the time item's effect needs it. The ice and the flakes are children and go with it.
  frost.SetActive(false);
  kit::Image(*panel.widTop, "clock", "icon-clock", {-476, kTimerY}, 1.5f);
}

// What differs from one item to the next. countKey names the stored value that the count text
// follows, and x is the slot's offset from the middle of the bar.
struct ItemLook {
  const char* name;
  const char* sprite;
  std::string_view countKey;
  const char* guide;
  const char* sound;
  float x;
};

// Builds one slot and wires its component T. The two buttons fill the same space and neither is
// switched off here, so choosing between them is up to the item.
template <class T>
T& Item(SceneObject& bar, const ItemLook& look) {
  const Vec2 size(232, 136);
  const std::string name = look.name;
  SceneObject& slot = bar.AddChild(name, {look.x, 0});
  T& item = slot.Add<T>();
  const auto addButton = [&](std::string buttonName, const kit::ButtonStyle& style, bool usable) {
    engine::Button& button = kit::BlankButton(slot, std::move(buttonName), {}, size, style);
    engine::Sprite& icon = kit::Image(kit::Face(button), "icon", look.sprite, {-48, 0});
    icon.gray = !usable;
    return &button;
  };
  item.btnDisabled = addButton("btnDisabled", {"button-gray"}, false);
  item.btnUse = addButton("btnUse", kit::Accent, true);
  kit::BoundText(slot, "lblCount", std::string(look.countKey), "×{0}", {56, 0}, {104, 56},
                 kit::Number);

  engine::Sprite& shade = kit::Box(slot, "timer", "white", {}, size - 16.0f);
  shade.color = kit::kInk.WithAlpha(0.55f);
  item.timer = shade.object().Add<ItemCooltimer>();
  item.timer->barTime = shade.object().Add<engine::ProgressBar>();
  // The shade is itself the bar's foreground, so the cooldown is shown by the tint over the button
  // shrinking, with no separate bar.
  item.timer->barTime->foreground = shade;
  item.timer->barTime->direction = engine::ProgressBar::Direction::RightToLeft;

  SceneObject& flourish = kit::Image(slot, "use", look.sprite).object();
  item.animUse = Cue(flourish, "ItemUse", look.sound, true);
  SceneObject& guide = kit::Box(slot, "guide", "balloon", {0, 152}, {440, 120}).object();
  kit::Image(guide, "tail", "balloon-tail", {0, -60});
  kit::Text(guide, "label", look.guide, {}, {400, 88}, kit::Body.Sized(36));
  item.animDisableGuide = Cue(guide, "ItemGuide", "SFX_UI_Denied", true);
  // Raised last, because Raise changes only the widgets that exist by then. The guide's tail and
  // label would otherwise stay at their old depth.
  Raise(flourish);
  Raise(guide);
  return item;
}

// The slots are 232 wide and stand 288 apart, which leaves gaps of 56. The outer ones end at 404
// either side of the middle, well inside the plank's 580.
void Items(VPanelGame& panel) {
  SceneObject& bar = kit::Pinned(*panel.widTop, "items", engine::Pivot::Bottom, {0, 92});
  kit::Box(bar, "plank", "plank", {0, -32}, {1160, 232});
  panel.itemLife = Item<LifeItem>(
      bar, {"itemLife", "item-life", DataKey::ITEM_1, "@game.guide.life", "SFX_Item_Life", -288});
  panel.itemTime = Item<TimeItem>(
      bar, {"itemTime", "item-time", DataKey::ITEM_2, "@game.guide.time", "SFX_Item_Time", 0});
  panel.itemEraser = Item<EraserItem>(bar, {"itemEraser", "item-eraser", DataKey::ITEM_3,
                                            "@game.guide.eraser", "SFX_Item_Eraser", 288});
}

void Sounds(SceneObject& root) {
  const std::pair<GameEventType, const char*> table[] = {
      {GameEventType::E_ClickCorrect, "SFX_Ingame_Correct"},
      {GameEventType::E_ClickWrong, "SFX_Ingame_Wrong"},
      {GameEventType::E_ClickCoin, "SFX_Ingame_CoinBird"},
      {GameEventType::E_Dead, "SFX_Ingame_Dead"},
      {GameEventType::E_TimeAlmost, "SFX_Ingame_Hurry"},
      {GameEventType::E_ContinueAlmost, "SFX_Ingame_Hurry"},
      {GameEventType::E_Sticker, "SFX_Match_Sticker"},
      {GameEventType::E_ClickCorrectOppo, "SFX_Match_CorrectOppo"},
      {GameEventType::E_ClickWrongOppo, "SFX_Match_WrongOppo"},
      {GameEventType::GamePause, "SFX_Ingame_Pause"},
      {GameEventType::GameResume, "SFX_Ingame_Resume"}};
  auto& sounds = root.AddChild("sounds").Add<InGameSFX>();
  // Entries are keyed by the event's text form, so a new sound needs only another row in the
  // table.
  for (const auto& [event, id] : table) sounds.items.push_back({ToString(event), {"SFX", id}});
}

}  // namespace

void Field(VPanelGame& panel, std::string musicId) {
  SceneObject& root = panel.object();
  kit::Screen(root);
  Scenery(root);
  const GameSettings& settings = GameSettings::instance();
  // Shifts the ground by the middle of the grid, so the grid is centred on the screen. With a left
  // edge at -400 and a right edge at 500 the middle is 50, and the ground goes to -50.
  panel.widGround = root.AddChild(
      "widGround", {-(settings.unitGridTL.x + settings.unitGridBR.x) / 2, kGroundTop});

  // The fence needs the life item, but is drawn before the bar that holds it.
  SceneObject& backstage = root.AddChild("backstage");
  panel.widTop = kit::FullScreen(root, "widTop");
  Items(panel);
  Fence(panel);
  // The balloon widget sits on the fence object, so this moves the whole fence. Backstage was
  // added before widTop and is therefore drawn beneath it.
  panel.balloon->object().SetParent(&backstage);
  Timer(panel);

  SceneObject& ready = kit::Text(root, "ready", "@game.ready", {0, -120}, {960, 200},
                                 kit::Heading.Sized(144).In(kit::kGold))
                           .object();
  Raise(ready);
  panel.animReady = Cue(ready, "GameReady", "SFX_Ingame_Ready");
  Sounds(root);
  kit::Music(root, std::move(musicId));
}

void Hearts(VPanelGame& panel, Vec2 position) {
  constexpr float kStep = 76;
  const int lifeMax = GameSettings::instance().lifeMax;
  const float width = kStep * static_cast<float>(lifeMax);
  SceneObject& sign =
      kit::Box(*panel.widTop, "hearts", "pill", position, {width + 44, 88}).object();
  for (int i = 0; i < lifeMax; ++i) {
    // Centres the row on the sign. Five lives make a width of 380 with hearts at -152, -76, 0, 76
    // and 152, on a sign 424 wide.
    const Vec2 slot(kStep * (static_cast<float>(i) + 0.5f) - width / 2, 0);
    kit::Image(sign, "empty", "heart-empty", slot);
    // Hearts and gain effects are added in step, so one index names the same life in both lists.
    // The empty heart beneath isn't stored and stays visible when the full one is hidden.
    panel.itemLife->sprLifes.emplace_back(kit::Image(sign, "heart", "heart", slot));
    panel.itemLife->animEffects.emplace_back(
        Cue(kit::Image(sign, "gain", "heart", slot).object(), "HeartGain", {}, true));
  }
}

SceneObject& TargetFrame(VPanelGame& panel, Vec2 position) {
  SceneObject& frame =
      kit::Box(*panel.widTop, "frame", "frame-target", position, {232, 264}).object();
  // Two levels, so that the entrance can be hidden and animated while the holder inside keeps its
  // offset and its scale of 6.
  SceneObject& holder = frame.AddChild("entrance", {0, -100}).AddChild("widTargetRoot");
  holder.SetLocalScale(6);
  return holder;
}

void PresentedTarget(VPanelGame& panel, Vec2 position) {
  constexpr int kPrints = 8;
  panel.widTargetRoot = TargetFrame(panel, position);
  // Goes on the holder's parent, the entrance, so the frame stays in view while the bird waits for
  // its clip.
  panel.animPresent = Cue(*panel.widTargetRoot->parent(), "TargetPresent", "SFX_Ingame_Present");

  SceneObject& trail = kit::Area(panel.object(), "footprints").object();
  for (int i = 0; i < kPrints; ++i) {
    // The prints alternate left and right on the way down, from y = 260 for the first to 260 - 124
    // * 7 = -608 for the last.
    kit::Image(trail, std::to_string(i), "footprint", {i % 2 ? 44 : -44, 260 - 124 * i}, 1.5f)
        .flip = engine::Sprite::Flip::Vertical;
  }
  panel.animFootPrint = Cue(trail, "Footprints", "SFX_Ingame_Footprint", true);
}

void Balloon(VPanelGame& panel, Vec2 position, std::string findText) {
  const auto add = [&](const char* name, std::string text, engine::Color color, const char* clip,
                       const char* sound) {
    // The outer object holds the position and the inner one plays the clip, so a clip can move or
    // scale the bubble about its own origin. The three bubbles share one spot and all start
    // hidden.
    SceneObject& bubble = panel.widTop->AddChild(name, position).AddChild("bubble");
    kit::Box(bubble, "body", "balloon", {}, {288, 112});
    kit::Image(bubble, "tail", "balloon-tail-left", {-148, 0});
    kit::Text(bubble, "label", std::move(text), {}, {256, 80}, kit::Body.Sized(60).In(color));
    return &Cue(bubble, clip, sound);
  };
  WidgetBalloon& balloon = *panel.balloon;
  balloon.animBalloonFind = add("find", std::move(findText), kit::kInk, "BalloonPop", "");
  balloon.animBalloonHurry = add("hurry", "@game.hurry", kit::kRed, "BalloonHurry", "");
  balloon.animBalloonGood = add("good", "@game.good", kit::kGreen, "BalloonPop", "");
}

}  // namespace game_layout
