#pragma once

#include <string>

#include "core/scene/singletons.h"
#include "engine/base/math.h"

namespace engine {
struct Template;
}  // namespace engine

// One wave of a single mode.
struct WaveSetting {
  int birds = 0;
  // Look-alikes of the target's species.
  int dupBirds = 0;
  float duration = 0;
};

// What a designer tunes: prices, timings, the grid, score weights and a few service switches.
// assets/settings/GameSettings.json may replace any of the defaults here. Times are in seconds.
class GameSettings : public Jorvu::SingletonSO<GameSettings> {
 public:
  // Throws AssetError, naming the field, for a tuning under which a wave beyond the table would
  // last more than an hour, or a coin bird's chance would leave 0 to 1.
  void Load(const engine::DataNode& data);

  // Waves count from 1. The duration is always above zero.
  WaveSetting GetWaveSetting(int wave) const;
  // The chance, from 0 to 1, of a coin bird in wave `level` when the target has that level.
  float GetCoinBirdSpawnProb(int level, int birdLevel) const;
  // Today's address of the catalogue; empty when cross-promotion is off.
  std::string crossPromotionDataUrl() const;
  // The template of one cell of the field.
  const engine::Template& templateBirdItem() const;

  // Switches for trying things out.
  bool TEST_FORCE_UPDATE_SECRET = false;
  bool TEST_DISABLE_TUTORIAL = false;
  bool TEST_DISABLE_READY = false;
  bool TEST_FILL_RANDOM_BIRDS = false;
  bool TEST_BLANK_TO_COIN_BIRDS = false;
  bool TEST_TREASURE_TO_CRATE = false;
  bool TEST_DISABLE_JITTER = false;
  bool useDebugControls = false;

  // The build and its services.
  std::string version = "1";
  int buildNumber = 1;  // A new number restarts the rate prompt's count.
  std::string iosTrackId;
  bool disableSocial = false;
  bool disableAgreement = false;  // Skips the first-run agreement and takes consent as given.
  float firstBannerDelay = 60;
  float timeLimitSceneToTitle = 600;  // A game paused for longer returns to the title.

  // Cross-promotion.
  bool useCrossPromotion = true;
  std::string crossPromotionDataUri = "https://promotion.example.com/common-m{0}.json";
  bool useCrossPromotionTest = false;
  std::string crossPromotionDataTestUri =
      "https://share.example.com/_crosspromotion/common-m{0}.json";
  bool alwaysShowCrossPromotion = true;

  // The rate prompt.
  int reviewInitialCount = 1;
  int reviewCount = 3;            // The count of results from which it may show.
  int reviewIgnoireTime = 10800;  // The least time between two prompts.

  // Lives and continues.
  int lifeMax = 3;
  int continueLife = 1;
  int continueMaxCount = 1;  // 0 or less means no limit.
  int continueMinScore = 10;

  // Prices, in coins.
  int lifeItemPrice = 700;
  int timeItemPrice = 500;
  int eraserItemPrice = 300;
  int priceContinue = 1000;
  int ticket1Price = 250;
  int ticket2Price = 500;
  int ticket3Price = 1000;

  // The field.
  std::string unitAtlasColor;  // Names of the atlases with the birds' pictures.
  std::string unitAtlasGray;
  std::string templateBirdItemPath;
  engine::Vec3 unitGridTL{90, -71, 0};
  engine::Vec3 unitGridBR{905, -1019, 0};
  int unitGridCols = 6;
  int unitGridRows = 7;
  float unitGridScale = 4;
  float unitJitterXMin = 32;
  float unitJitterXMax = 6;  // The maxima are the semi-axes of a bird's offset in its cell.
  float unitJitterYMin = 24;
  float unitJitterYMax = 6;

  // Bird animations: frames a second, and factors on that.
  int animSpeed = 10;
  float animSpeedScaleMin = 0.5f;
  float animSpeedScaleMax = 2;
  float animSpeedScaleResult = 0.6f;

  // The clock and the items.
  float hurryUpScale = 0.35f;  // The share of the time left at which the warning starts.
  float timeItemDuration = 2;
  float lifeItemCooltime = 30;
  float timeItemCooltime = 20;
  float eraserItemCooltime = 10;
  float failCooltime = 0.2f;  // Further wrong taps are forgiven for this long.

  // The pace of a single game.
  float delayFootprint = 0.3f;
  float scaleFootprint = 1;
  float delayNextWave = 1;
  float delayResult = 0.7f;

  // The pace of a match.
  float delayReadyMulti = 0.7f;
  float delayFootprintMulti = 0.3f;
  float scaleFootprintMulti = 1;
  float delayNextWaveMulti = 1.8f;
  float delayGameOverMulti = 0.3f;  // Before the result of a lost or abandoned match.
  float delayResultMulti = 1.8f;
  float delaySticker = 0.4f;

  // Coin rewards.
  float droppedCoinScale = 1;  // Above 1, dropped coins show at double size.
  float coinBurstDuration = 1;
  float coinDispDelay = 0.7f;
  float coinDispDuration = 0.6f;

  // Score weights: the target, a wrong bird of its species, any other wrong bird.
  int qBirdScoreMultiply = 10;
  int aSameBirdScoreMultiply = 5;
  int aDiffBirdScoreMultiply = 1;

  // The coin bird; chances are in percent.
  int coinBirdScore = 100;          // Multiplied by the wave number.
  int coinBirdSpawnLimit = 3;       // Waves without one before the next may come.
  float coinBirdSpawnProbMin = 50;  // The cap of the chance.
  float coinBirdSpawnProbBase = 30;
  float coinBirdSpawnProbLevelDiv = 10;
  float coinBirdSpawnProbBirdMul = 3;

  // Waves beyond the tables.
  int birdIncr = 0;     // Added once, not for each wave.
  int dupBirdStep = 5;  // Every so many waves have dupBirdSet look-alikes.
  int dupBirdSet = 4;
  float durationDecr = 0.05f;

 private:
  void CheckWaves(const engine::DataNode& data) const;
};
