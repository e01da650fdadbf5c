/*
 * Fires coin bursts at a counter and checks what they report: a step for every arrival, the
 * progress, and one finish for a burst that runs to its end. Fire starts a burst whose callbacks
 * write to the fixture's fields, and the tests then let time pass and compare those fields with
 * the particles still in flight.
 */
#include <glm/geometric.hpp>

#include "engine/audio/audio.h"
#include "play_field/effects/particle_layouts.h"
#include "support/engine_test.h"

namespace {

using namespace engine;

class CoinBurst : public EngineTest {
 protected:
  CoinBurst() {
    NewObject("panel", [this](SceneObject& panel) {
      // This scale is why FarthestCoinFrom multiplies world distances by 960.
      panel.SetLocalScale(1.f / 960);
      counter = panel.AddChild("counter", {300, 800});
      burst = AddCoinBurst(panel, {0, -200}, counter);
    });
  }

  void Fire(int coins) {
    // Steps start afresh with each burst, but finishes keeps adding up over the whole test.
    steps.clear();
    burst->Init(coins, true, {this, [this](int step) { steps.push_back(step); }},
                {this, [this](float share) { progress = share; }}, {this, [this] { ++finishes; }});
  }

  // In layout units.
  float FarthestCoinFrom(const SceneObject& object) const {
    // Stays 0 when no coin is left, so an upper limit on the result also holds for an empty burst.
    float farthest = 0;
    for (const Particle& coin : burst->ps->particles()) {
      const Vec3 world = burst->ps->object().ToWorld(coin.position);
      farthest = std::max(farthest, glm::distance(world, object.position()) * 960);
    }
    return farthest;
  }

  Ref<SceneObject> counter;
  Ref<ParticleBurstControl> burst;
  std::vector<int> steps;
  float progress = 0;
  int finishes = 0;
};

TEST_F(CoinBurst, EveryBurstCountsItsOwnArrivals) {
  int bursts = 0;
  // The number of particles is not the number of coins: 0 coins still show 5, and 100000 show 60.
  for (const auto& [coins, particles] : {std::pair{3, 3u}, {0, 5u}, {250, 30u}, {100000, 60u}}) {
    Fire(coins);
    Wait(2);
    ASSERT_EQ(steps.size(), particles) << coins;
    EXPECT_EQ(steps.back(), static_cast<int>(particles));
    EXPECT_EQ(progress, 1);
    EXPECT_EQ(finishes, ++bursts);
  }
}

TEST_F(CoinBurst, CoinsFlyFromTheirSourceToTheTargetAndAreHeard) {
  Fire(100);
  Step();
  EXPECT_LT(FarthestCoinFrom(burst->object()), 270);
  ASSERT_TRUE(WaitUntil([this] { return steps.size() >= 14; }));
  EXPECT_LT(FarthestCoinFrom(*counter), 200);
  const std::vector<std::string> played = Audio::TakePlayed();
  ASSERT_GE(played.size(), 2u);
  EXPECT_EQ(played.front(), "SFX_Coin_Burst");
  EXPECT_EQ(played.back(), "SFX_Coin_Collect");
}

TEST_F(CoinBurst, AStoppedOrReplacedBurstDoesNotFinish) {
  Fire(500);
  // Stops the burst from inside its own step callback, at the first arrival.
  burst->SetOnStepCallback({this, [this] { burst->Stop(); }});
  Wait(2);
  EXPECT_EQ(burst->ps->particleCount(), 0);
  EXPECT_EQ(finishes, 0);

  Fire(500);
  Wait(0.5);
  // Replaces a burst in flight. The steps 1 and 2 show that no coin of the old one is counted any
  // more, and the single finish belongs to the new one.
  Fire(2);
  Wait(2);
  EXPECT_EQ(steps, (std::vector{1, 2}));
  EXPECT_EQ(finishes, 1);
}

}  // namespace
