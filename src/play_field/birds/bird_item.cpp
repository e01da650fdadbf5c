/*
 * Runs one cell of the field through a wave: it takes pictures from TemplatePool, presents the
 * bird, reports a tap, shows the find and gives everything back. Grid index and position must be
 * set before Init, which reads both for depth and jitter. A tap or an opponent's mark clears the
 * live flag, so a bird is taken once. For a coin bird, the fall and the thrown loot count down one
 * shared counter, and the last to end hides the cell and tells the listeners.
 */
#include "play_field/birds/bird_item.h"

#include <cmath>

#include "core/math/math_util.h"
#include "engine/tween/tween.h"
#include "game_data/game.h"
#include "game_data/game_data.h"
#include "game_data/tables/game_settings.h"
#include "play_field/birds/template_pool.h"
#include "play_field/birds/widget_result_mark.h"
#include "presentation/sound/sound_util.h"
#include "presentation/tween/tween_engine_util.h"

using namespace Jorvu;
using engine::Ease;

namespace {

constexpr int kMarkDepth = 120;
constexpr float kSecondsBetweenCoins = 0.06f;

}  // namespace

// Cells are numbered row by row: index 7 in 3 columns is column 1, row 2. The column count must
// not be 0.
void BirdItem::SetColumnIndex(int index, int columnCount, int rowCount) {
  cols = columnCount;
  rows = rowCount;
  col = index % cols;
  row = index / cols;
  SetSepth(index);
}

// Each cell takes two depths, so a later cell's shadow lies over an earlier bird: index 7 has its
// shadow at 16 and its bird at 17, index 8 starts at 18. Birds stay below the marks up to index
// 58, whose bird is at 119.
void BirdItem::SetSepth(int index) {
  widShadow->depth = 2 * index + 2;
  mark->SetDepth(kMarkDepth);
  birdDepth = 2 * index + 3;
  if (animUnitGray) animUnitGray->SetDepth(birdDepth);
  if (animUnitColor) animUnitColor->SetDepth(birdDepth);
}

void BirdItem::SetPosition(engine::Vec3 position) {
  pos = position;
  object().SetLocalPosition(position);
}

void BirdItem::Init(UnitData bird, BirdType kind, engine::SceneObject& onGround, bool useSticker) {
  // Pictures and loot of the previous wave go back first, or the new ones would overwrite the only
  // references to them.
  Release();
  ground = onGround;
  birdType = kind;
  unit = bird;
  isPresented = paused = erased = false;
  onHide = {};
  onTreasure = {};
  object().SetActive(true);
  animDestroy->object().SetActive(false);
  mark->Init(useSticker);
  SpawnPictures();

  const engine::Vec2 picture = animUnitGray->sprUnit->size();
  // The pictures stand on their feet, so the tap box is centred half a picture above them. With
  // the root at -22 and a picture 40 high, the centre is at -3.
  unitCollider->center = {0, widUnitRoot->localPosition().y + picture.y / 2 - 1, 0};
  unitCollider->size = {picture, 1};
  ApplyJitter();
  widUnitRoot->SetLocalScale(0);
  // The first frame is held until Present has finished and UpdatePlayback starts the picture.
  animUnitGray->Stop();
  live = true;
}

void BirdItem::SpawnPictures() {
  TemplatePool& pool = TemplatePool::instance();
  if (isCoinBird()) {
    animUnitGray = pool.SpawnBird(TemplatePool::kCoinBirdIdle, *widUnitRoot);
    animUnitColor = pool.SpawnBird(TemplatePool::kCoinBirdDead, *widUnitRoot);
    // The listener is attached here, but the fall is seen only when ShowMark activates this
    // picture.
    animUnitColor->Play(false, {this, &BirdItem::OnEndCoinBirdAnimation});
  } else {
    const std::string name = GameData::GetCharacterTemplate(unit.id);
    animUnitGray = pool.SpawnBird(name, *widUnitRoot, true);
    animUnitGray->Play(true);
    if (isTarget()) {
      animUnitColor = pool.SpawnBird(name, *widUnitRoot);
      // The coloured twin copies the random pace and mirroring just drawn for the gray one, so the
      // bird doesn't turn round when ShowMark swaps them.
      animUnitColor->Play(animUnitGray->framesPerSecond(), animUnitGray->flip());
    }
  }
  animUnitGray->SetDepth(birdDepth);
  if (!animUnitColor) return;
  animUnitColor->SetDepth(birdDepth);
  animUnitColor->object().SetActive(false);
}

// Tens of degrees, clockwise from the right, that point into the grid.
int BirdItem::DrawJitterStep() const {
  using MathUtil::RandomRange;
  const bool left = col == 0, right = col == cols - 1;
  // In the first row the step stays between 0 and 18, the lower half circle, and a corner narrows
  // that to a quarter: 0 to 9 on the left, 9 to 18 on the right.
  if (row == 0) return RandomRange(right ? 9 : 0, left ? 9 : 18);
  if (row == rows - 1) return RandomRange(left ? 27 : 18, right ? 27 : 36);
  if (left) return RandomRange(0, 9, 27, 36);
  return right ? RandomRange(9, 27) : RandomRange(0, 36);
}

void BirdItem::ApplyJitter() {
  const GameSettings& settings = GameSettings::instance();
  const engine::Vec2 axes(settings.unitJitterXMax, settings.unitJitterYMax);
  // Step 9 becomes 270 degrees, straight down. With axes of 10 and 5, the cell then moves by (0,
  // -5).
  const float angle = static_cast<float>(360 - 10 * DrawJitterStep()) * engine::kDegToRad;
  // The point of the ellipse that lies in that direction.
  const float t = std::atan2(axes.x * std::sin(angle), axes.y * std::cos(angle));
  // The offset is added to the stored grid position, not to the current one, so repeated calls
  // don't add up.
  object().SetLocalPosition(pos + engine::Vec3(axes.x * std::cos(t), axes.y * std::sin(t), 0));
}

void BirdItem::Present(engine::Callback<> onPresent) {
  animPresent->Play({this, [this, onPresent] {
                       // Set before UpdatePlayback, which ignores a cell that isn't presented. A
                       // pause that came during the presentation takes effect here.
                       isPresented = true;
                       UpdatePlayback();
                       onPresent();
                     }});
}

void BirdItem::OnClick_Target() {
  // The flag is cleared before the callback runs, so the listener can call RevertActive and have
  // it last.
  if (std::exchange(live, false)) onClick(*this);
}

void BirdItem::ShowMark(const std::optional<UserProfile>& profile) {
  // The player's own mark skips this test, because the tap has already cleared the flag.
  if (profile && !profile->isMe && !std::exchange(live, false)) return;
  if (!animUnitGray || erased) return;
  if (animUnitColor) {
    animUnitGray->object().SetActive(false);
    animUnitColor->object().SetActive(true);
  }
  if (!isCoinBird()) mark->Show(profile.value_or(Game::profile()), isTarget());
}

void BirdItem::ShowTreasure(const Treasure& treasure) {
  treasure.isCrate ? ShowCrate(treasure.data) : ShowCoins(treasure.data.amount, true);
}

// In both, one count is for the coin bird's fall. A target has no fall, and so stays on show.
void BirdItem::ShowCoins(int amount, bool waitAnimEnd) {
  GameData::instance().IncrCoin(amount);
  GameData::instance().IncrEarnedCoin(amount);
  // Throw adds one for each coin. Three coins make 4, which three landings and the end of the fall
  // bring down to 0, in whatever order they come.
  remainAnim = 1;
  for (int i = 0; i < amount; ++i) {
    CoinSprite& coin = TemplatePool::instance().SpawnCoin(*ground);
    if (GameSettings::instance().droppedCoinScale > 1) coin.object().SetLocalScale(2);
    // Low and wide: a coin that rose past the score above the bird would read as part of it.
    Throw(coin, kSecondsBetweenCoins * static_cast<float>(i), 24, 96,
          waitAnimEnd ? engine::Callback<>(this, &BirdItem::OnEndEffect) : nullptr);
    SoundUtil::PlaySFX("SFX_Ingame_CoinDrop");
  }
}

void BirdItem::ShowCrate(const TreasureData& content) {
  treasureData = content;
  remainAnim = 1;
  Throw(TemplatePool::instance().SpawnTreasure(*ground), 0, 14, 140,
        {this, &BirdItem::OnEndEffect});
}

void BirdItem::Throw(PooledSprite& loot, float delay, float reach, float height,
                     engine::Callback<> onLanded) {
  using namespace engine::Tweens;
  using TweenEngineExtension::ColorTo;
  // Kept so that Release can give back loot that is still in the air when the cell is hidden.
  thrown.emplace_back(loot);
  ++remainAnim;
  // The cell's local position is used as a place on the ground, so the ground must share the
  // coordinate space of the cell's parent.
  const float x = object().localPosition().x + MathUtil::RandomRangeFloat(-20, 20);
  const float y = object().localPosition().y - 90 + MathUtil::RandomRangeFloat(-5, 15);
  // A coin with reach 24 lands 96 to 168 units away, a crate with reach 14 only 56 to 98.
  const float distance = MathUtil::RandomRangeFloat(4, 7) * reach;
  const float landingX = x + distance * static_cast<float>(MathUtil::RandomPN());
  const engine::Color unseen = engine::kWhite.WithAlpha(0);
  engine::SceneObject& body = loot.object();
  body.MoveTo({x, y});
  loot.sprUnit->color = unseen;
  // The fade-in ignores the delay, so waiting coins are already visible at the start point. The
  // rise ends at 0.4 s, the fall runs from 0.48 to 1.07 s, and the fade-out ends with it. The
  // sideways move lasts longest and sets the end at 1.17 s after the delay.
  Sequence(loot)
      .Insert(0, ColorTo(*loot.sprUnit, engine::kWhite, 0.3f).SetEase(Ease::InCubic))
      .Insert(delay + 0.88f, ColorTo(*loot.sprUnit, unseen, 0.19f).SetEase(Ease::OutCubic))
      .Insert(delay, LocalMoveX(body, landingX, 1.17f).SetEase(Ease::OutCirc))
      .Insert(delay, LocalMoveY(body, y + height, 0.4f).SetEase(Ease::OutBack))
      .Insert(delay + 0.48f, LocalMoveY(body, y, 0.59f).SetEase(Ease::OutBounce))
      .OnComplete(std::move(onLanded));
}

void BirdItem::OnEndCoinBirdAnimation() {
  ReleasePictures();
  widUnitRoot->SetLocalScale(0);  // Takes the shadow along.
  OnEndEffect();
}

void BirdItem::OnEndEffect() {
  if (--remainAnim > 0) return;
  // Copied first, because Hide clears it through Release. The listeners then find a cell that is
  // already hidden and can be used again.
  const std::optional<TreasureData> crate = treasureData;
  Hide();
  onHide();
  if (crate) onTreasure(*crate);
}

void BirdItem::Kill() {
  live = false;
  // Keeps ShowMark and RevertActive from bringing the bird back while the puff plays. The pictures
  // are held until Hide.
  erased = true;
  widUnitRoot->SetLocalScale(0);
  animDestroy->Play({this, &BirdItem::Hide});
}

void BirdItem::Hide() {
  Release();
  object().SetActive(false);
  live = false;
}

void BirdItem::ReleasePictures() {
  ReleaseSprite(animUnitGray);
  ReleaseSprite(animUnitColor);
}

void BirdItem::Release() {
  ReleasePictures();
  // The list is emptied before the first piece is released.
  for (auto& loot : std::exchange(thrown, {})) ReleaseSprite(loot);
  treasureData.reset();
  ground = nullptr;
}

void BirdItem::Pause() {
  if (!std::exchange(paused, true)) UpdatePlayback();
}

void BirdItem::Resume() {
  if (std::exchange(paused, false)) UpdatePlayback();
}

void BirdItem::UpdatePlayback() {
  if (!isPresented || !animUnitGray) return;
  // ShowMark hides the gray picture only if there is a coloured one, so the second branch has a
  // picture to use.
  BirdSprite& shown = animUnitGray->object().activeSelf() ? *animUnitGray : *animUnitColor;
  paused ? shown.Stop() : shown.Play();
}
