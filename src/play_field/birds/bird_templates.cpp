/*
 * Builds the objects that TemplatePool copies and the cells that BirdItem runs. Bird pictures are
 * registered as resources under names that the pool later asks for, while the Build functions each
 * fill in a given root. They wire the created parts into the public fields of the component, which
 * does the rest at run time. A sprite has to be added before its frame animation, since the
 * animation helper looks it up on the same object.
 */
#include "play_field/birds/bird_templates.h"

#include "engine/assets/resources.h"
#include "engine/tween/tweener.h"
#include "game_data/game_data.h"
#include "game_data/tables/game_settings.h"
#include "play_field/birds/bird_item.h"
#include "play_field/birds/template_pool.h"
#include "play_field/birds/widget_result_mark.h"
#include "presentation/kit/kit.h"

using engine::SceneObject;
using Jorvu::AnimationEndListener;

namespace {

// Above every bird and mark.
constexpr int kLootDepth = 130;
constexpr int kPopupDepth = 140;
// Inside a cell, one unit is one art pixel.
constexpr float kCellZoom = 0.25f;
// Bird pictures have their pivot at the bottom, so this is where the feet stand, 22 art pixels
// below the cell's origin.
constexpr float kFeetY = -22;
// Show looks marks up with a checked index, so a player index above this number throws.
constexpr int kSeats = 4;

engine::Sprite& AddPicture(PooledSprite& owner, const std::string& atlas, float pixelSize) {
  auto& sprite = owner.object().Add<engine::Sprite>();
  sprite.SetAtlas(engine::Atlas::Get(atlas));
  sprite.pixelSize = pixelSize;
  sprite.pivot = engine::Pivot::Bottom;
  owner.sprUnit = sprite;
  return sprite;
}

Jorvu::WidgetSpriteAnimation& AddFrames(SceneObject& object, const std::string& prefix) {
  auto& frames = object.Add<Jorvu::WidgetSpriteAnimation>();
  frames.SetNamePrefix(prefix);
  object.Get<engine::Sprite>()->MakePixelPerfect();
  return frames;
}

void RegisterBird(const std::string& name, bool isGray) {
  // The builder keeps its own copy of the name, as it may run after the caller's string is gone.
  // The atlas setting is read only when it runs.
  engine::Resources::Register("Birds/" + name + (isGray ? "_gray" : ""), [=](SceneObject& root) {
    const GameSettings& settings = GameSettings::instance();
    auto& bird = root.Add<BirdSprite>();
    AddPicture(bird, isGray ? settings.unitAtlasGray : settings.unitAtlasColor, 1);
    // The frame prefix has no gray suffix: both versions use the same frame names and differ in
    // the atlas.
    bird.animUnit = AddFrames(root, name + "_f");
    // The falling coin bird must play just once, because the end of its animation drives the
    // cell's countdown.
    bird.animUnit->loop = name != TemplatePool::kCoinBirdDead;
  });
}

WidgetResultMark& AddMarks(SceneObject& parent) {
  SceneObject& marks = parent.AddChild("mark", {0, kFeetY + 15});
  auto& mark = marks.Add<WidgetResultMark>();
  // Each pass adds one entry to all four lists, so one index finds the ring, sticker, cross and
  // clip of the same seat.
  for (int seat = 1; seat <= kSeats; ++seat) {
    const std::string suffix = std::to_string(seat);
    auto& ring = kit::Image(marks, "correct", "mark-correct-" + suffix, {}, kCellZoom * 1.5f);
    auto& pop = ring.object().Add<engine::ClipPlayer>();
    pop.clips = {"MarkCorrect"};
    pop.playOnEnable = true;
    // The mark shows it at ten times this size.
    auto& sticker = kit::Image(ring.object(), "sticker", "sticker001", {}, kCellZoom * 0.3f);
    sticker.object().Add<engine::TweenRotation>().Set(
        {0, 0, -8}, {0, 0, 8}, 0.25f, engine::Ease::InOutSine, engine::Tweener::Style::PingPong);
    auto& cross = kit::Image(marks, "wrong", "mark-wrong-" + suffix, {}, kCellZoom);
    // Unlike the ring's clip, this one doesn't start when its object is enabled. Show has to play
    // it.
    auto& slam = cross.object().Add<engine::ClipPlayer>();
    slam.clips = {"MarkWrong"};
    ring.object().SetActive(false);
    cross.object().SetActive(false);
    mark.widCorrects.emplace_back(ring);
    mark.widStickers.emplace_back(sticker);
    mark.widWrongs.emplace_back(cross);
    mark.animWrongs.emplace_back(slam);
  }
  return mark;
}

}  // namespace

// Has to run before TemplatePool is created, as the pool loads all these names at once and doesn't
// try a failed one again.
void RegisterBirdPictures() {
  for (int gid = 1; gid <= Constants::CHARACTER_ID_MAX; ++gid) {
    for (int lev = 1; lev <= Constants::CHARACTER_LEVEL_MAX; ++lev) {
      RegisterBird(GameData::GetCharacterTemplate(gid, lev), false);
      RegisterBird(GameData::GetCharacterTemplate(gid, lev), true);
    }
  }
  for (const char* name :
       {TemplatePool::kCoinBirdIdle, TemplatePool::kCoinBirdDead, TemplatePool::kCoinBirdWalk}) {
    // The coin bird has no gray version, so it must be spawned without the gray flag.
    RegisterBird(name, false);
  }
}

void BuildCoin(SceneObject& root) {
  auto& coin = root.Add<CoinSprite>();
  AddPicture(coin, "ui", 4).depth = kLootDepth;
  coin.animUnit = AddFrames(root, "coin_f");
  coin.animUnit->framesPerSecond = 16;
}

void BuildTreasure(SceneObject& root) {
  engine::Sprite& crate = AddPicture(root.Add<TreasureSprite>(), "ui", 6);
  // A crate has no frame animation to choose its sprite, so the name is set here.
  crate.SetSpriteName("crate");
  crate.MakePixelPerfect();
  crate.depth = kLootDepth;
}

void BuildHudScore(SceneObject& root) {
  auto& popup = root.Add<ScorePopup>();
  popup.lblScore =
      kit::Text(root, "lblScore", {}, {}, {280, 80}, kit::Number.Sized(72).In(kit::kGold));
  popup.lblScore->depth = kPopupDepth;
  // The end of this clip is what sends the popup back to its pool.
  popup.anim = AnimationEndListener::AddTo(root, {"HudScore"});
}

void BuildBirdItem(SceneObject& root) {
  auto& cell = root.Add<BirdItem>();
  cell.widUnitRoot = root.AddChild("widUnitRoot", {0, kFeetY});
  // The shadow hangs under the same root as the pictures, so scaling that root to 0 hides them
  // together.
  cell.widShadow = kit::Image(*cell.widUnitRoot, "widShadow", "shadow", {0, 1}, kCellZoom);
  cell.animPresent = AnimationEndListener::AddTo(*cell.widUnitRoot, {"BirdPresent"});

  // The puff is a sibling of the bird's root, not a child. Kill scales that root to 0 while the
  // puff is still playing.
  auto& puff = kit::Image(root, "puff", "puff_f0", {0, kFeetY + 15}, kCellZoom);
  puff.depth = kLootDepth;
  cell.animDestroy = AnimationEndListener::AddTo(puff.object(), {"BirdErase"});
  cell.mark = AddMarks(root);

  SceneObject& tapArea = root.AddChild("btnClick");
  // Has no size yet. BirdItem::Init fits it to the picture of each new bird.
  cell.unitCollider = tapArea.Add<engine::BoxCollider>();
  cell.btnClick = tapArea.Add<engine::Button>();
  cell.btnClick->actsOnPress = true;
}
