#pragma once

#include <map>
#include <string>

#include "core/scene/singletons.h"
#include "play_field/birds/pooled_sprites.h"

namespace engine {
struct Template;
}

// Hands out the pictures that the game shows in numbers, from pools that last for the whole run. A
// copy comes under the given parent, at its origin and at scale 1.
class TemplatePool : public Jorvu::SingletonMB<TemplatePool> {
 public:
  static constexpr const char* kCoinBirdIdle = "coinbird-0001_idle";
  static constexpr const char* kCoinBirdDead = "coinbird-0001_dead";
  static constexpr const char* kCoinBirdWalk = "coinbird-0001_walk";

  // The name is that of GameData::GetCharacterTemplate, or one of the coin bird's.
  BirdSprite& SpawnBird(const std::string& name, engine::SceneObject& parent, bool isGray = false);
  CoinSprite& SpawnCoin(engine::SceneObject& parent);
  TreasureSprite& SpawnTreasure(engine::SceneObject& parent);
  ScorePopup& SpawnHudScore(engine::SceneObject& parent);

 protected:
  void OnCreate() override;

 private:
  const engine::Template* Load(const std::string& folder, const std::string& name, int poolSize);
  template <class T>
  T& Spawn(const std::string& folder, const std::string& name, engine::SceneObject& parent);

  std::map<std::string, const engine::Template*> pool;
};
