#pragma once

#include <optional>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/ui/controls.h"
#include "game_data/records/unit_data.h"
#include "game_data/records/user_profile.h"
#include "game_data/tables/constants.h"
#include "play_field/birds/pooled_sprites.h"

class WidgetResultMark;

enum class BirdType { WRONG, CORRECT, COIN };

// One cell of the field: a bird standing on the grid. A view builds its cells once and
// re-initialises them for every wave, so a cell must leave nothing running when it is hidden.
class BirdItem : public engine::Component {
 public:
  const UnitData& data() const { return unit; }
  BirdType type() const { return birdType; }
  bool isTarget() const { return birdType == BirdType::CORRECT; }
  bool isCoinBird() const { return birdType == BirdType::COIN; }
  // The bird is live: it can be tapped, and the view counts it.
  bool isActive() const { return live; }
  engine::Vec3 size() const { return unitCollider->size; }

  void SetColumnIndex(int index, int columnCount, int rowCount);
  // Cells are drawn in the order of this index.
  void SetSepth(int index);
  // The grid position, before the jitter.
  void SetPosition(engine::Vec3 position);

  // Makes the cell live with a bird that is not presented yet. Coins fall onto the ground.
  void Init(UnitData bird, BirdType kind, engine::SceneObject& onGround, bool useSticker);
  // Moves the cell a little off the grid, never out of the field.
  void ApplyJitter();
  void Present(engine::Callback<> onPresent);
  // Lets the cell report another tap, after one that the round ignored.
  void RevertActive() { live = animUnitGray && !erased; }

  // Shows who found the bird: the player, unless a profile is given. An opponent takes the bird
  // with that, and shows nothing on one that is taken already.
  void ShowMark(const std::optional<UserProfile>& profile = {});
  void ShowTreasure(const Treasure& treasure);
  // Credits the coins at once.
  void ShowCoins(int amount, bool waitAnimEnd);
  void ShowCrate(const TreasureData& content);

  // Takes the bird off the field in a puff.
  void Kill();
  // Does nothing, since Init and Present are what bring a cell on show.
  void Show() {}
  void Hide();
  // Gives back all the pictures that the cell holds.
  void Release();
  void Pause();
  void Resume();

  engine::Ref<engine::Button> btnClick;
  engine::Ref<engine::BoxCollider> unitCollider;
  engine::Ref<Jorvu::AnimationEndListener> animPresent, animDestroy;
  engine::Ref<engine::SceneObject> widUnitRoot;
  engine::Ref<engine::Widget> widShadow;
  engine::Ref<WidgetResultMark> mark;

  // Once for each time that the cell is live.
  engine::Callback<BirdItem&> onClick;
  // When a coin bird has played out: first onHide, then onTreasure if it dropped a crate.
  engine::Callback<> onHide;
  engine::Callback<const TreasureData&> onTreasure;

 protected:
  void OnCreate() override { btnClick->onClick.Add({this, &BirdItem::OnClick_Target}); }

 private:
  void OnClick_Target();
  void SpawnPictures();
  void ReleasePictures();
  // Stops or restarts the picture that shows, as `paused` asks.
  void UpdatePlayback();
  int DrawJitterStep() const;
  void Throw(PooledSprite& loot, float delay, float reach, float height,
             engine::Callback<> onLanded);
  void OnEndCoinBirdAnimation();
  void OnEndEffect();

  UnitData unit;
  BirdType birdType = BirdType::WRONG;
  engine::Vec3 pos;
  int col = 0, row = 0, cols = 1, rows = 1;
  int birdDepth = 0;
  bool live = false, isPresented = false, paused = false, erased = false;
  engine::Ref<engine::SceneObject> ground;
  // Before and after the find. For the coin bird: standing and falling.
  engine::Ref<BirdSprite> animUnitGray, animUnitColor;
  std::vector<engine::Ref<PooledSprite>> thrown;
  std::optional<TreasureData> treasureData;
  // The effects that must end before the cell hides itself.
  int remainAnim = 0;
};
