/*
 * Loads the templates of birds, loot and score popups when the pool is created, and spawns copies
 * on request. Every spawn goes through Load, which finds the template by name in the map or loads
 * it on first use. The copies return to their pools through their own Release, not through this
 * class.
 */
#include "play_field/birds/template_pool.h"

#include "core/scene/object_pool.h"
#include "core/scene/template_util.h"
#include "game_data/game_data.h"
#include "game_data/tables/constants.h"

namespace {

constexpr const char* kBirds = "Birds/";
constexpr const char* kCoin = "Coin/";
constexpr const char* kGraySuffix = "_gray";

}  // namespace

void TemplatePool::OnCreate() {
  for (int gid = 1; gid <= Constants::CHARACTER_ID_MAX; ++gid) {
    for (int lev = 1; lev <= Constants::CHARACTER_LEVEL_MAX; ++lev) {
      // Size 0 asks for no copies in advance.
      Load(kBirds, GameData::GetCharacterTemplate(gid, lev), 0);
      Load(kBirds, GameData::GetCharacterTemplate(gid, lev) + kGraySuffix, 0);
    }
  }
  for (const char* name : {kCoinBirdIdle, kCoinBirdDead, kCoinBirdWalk}) Load(kBirds, name, 0);
  for (const char* name : {"Coin", "Treasure", "HudScore"}) Load(kCoin, name, 0);
}

// A missing resource is logged once, by name, and leaves the name without a template; the rest
// still load.
const engine::Template* TemplatePool::Load(const std::string& folder, const std::string& name,
                                           int poolSize) {
  // The key leaves out the folder, so a name must be unique across folders. A failed load keeps
  // its null entry and isn't tried again. The pool size counts only on the first call for a name.
  const auto [known, isNew] = pool.try_emplace(name);
  if (isNew) {
    known->second = Jorvu::TemplateUtil::Load(folder + name);
    Jorvu::ObjectPoolExtensions::CreatePool(known->second, poolSize);
  }
  return known->second;
}

template <class T>
T& TemplatePool::Spawn(const std::string& folder, const std::string& name,
                       engine::SceneObject& parent) {
  engine::SceneObject& copy = Jorvu::ObjectPoolExtensions::Spawn(Load(folder, name, 1), &parent);
  // A copy may come back from a user that scaled it, as BirdItem does with coins.
  copy.SetLocalScale(1);
  return *engine::Ref<T>(copy.Get<T>());
}

BirdSprite& TemplatePool::SpawnBird(const std::string& name, engine::SceneObject& parent,
                                    bool isGray) {
  return Spawn<BirdSprite>(kBirds, isGray ? name + kGraySuffix : name, parent);
}

CoinSprite& TemplatePool::SpawnCoin(engine::SceneObject& parent) {
  return Spawn<CoinSprite>(kCoin, "Coin", parent);
}

TreasureSprite& TemplatePool::SpawnTreasure(engine::SceneObject& parent) {
  return Spawn<TreasureSprite>(kCoin, "Treasure", parent);
}

ScorePopup& TemplatePool::SpawnHudScore(engine::SceneObject& parent) {
  return Spawn<ScorePopup>(kCoin, "HudScore", parent);
}
