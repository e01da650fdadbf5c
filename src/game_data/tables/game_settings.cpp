/*
 * Reads the tunable settings over their defaults, rejects a tuning that would break late waves,
 * and answers questions derived from the settings. Load fills the fields first and then checks
 * them by calling the same wave and chance functions that serve as the public queries, so a change
 * to either formula also changes what is accepted. Waves come from the fixed tables as far as
 * those reach, and from a formula with the tuned values after that. The remaining methods build
 * the catalogue address and look up the cell template from the stored strings.
 */
#include "game_data/tables/game_settings.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

#include "engine/assets/data_node.h"
#include "engine/assets/resources.h"
#include "engine/base/format.h"
#include "game_data/tables/constants.h"
#include "storage/time/time_util.h"

namespace {

// The clock and the score divide by a wave's duration, so it stops falling at one frame.
constexpr float kShortestWave = 1.0f / 60;
// However a tuning extends the waves, each of them ends, and the clock counts it in a float.
constexpr float kLongestWave = 3600;
// Takes the place of {0} in the catalogue address, so the default pattern ends in
// "common-m12.json" before the query is added.
constexpr char kCatalogueVersion[] = "12";

}  // namespace

// Fields are overwritten one after another and the checks come last, so when a check throws, the
// object already holds the rejected values.
void GameSettings::Load(const engine::DataNode& data) {
  data.Read("TEST_FORCE_UPDATE_SECRET", TEST_FORCE_UPDATE_SECRET);
  data.Read("TEST_DISABLE_TUTORIAL", TEST_DISABLE_TUTORIAL);
  data.Read("TEST_DISABLE_READY", TEST_DISABLE_READY);
  data.Read("TEST_FILL_RANDOM_BIRDS", TEST_FILL_RANDOM_BIRDS);
  data.Read("TEST_BLANK_TO_COIN_BIRDS", TEST_BLANK_TO_COIN_BIRDS);
  data.Read("TEST_TREASURE_TO_CRATE", TEST_TREASURE_TO_CRATE);
  data.Read("TEST_DISABLE_JITTER", TEST_DISABLE_JITTER);
  data.Read("useDebugControls", useDebugControls);

  data.Read("version", version);
  data.Read("buildNumber", buildNumber);
  data.Read("iosTrackId", iosTrackId);
  data.Read("disableSocial", disableSocial);
  data.Read("disableAgreement", disableAgreement);
  data.Read("firstBannerDelay", firstBannerDelay);
  data.Read("timeLimitSceneToTitle", timeLimitSceneToTitle);

  data.Read("useCrossPromotion", useCrossPromotion);
  data.Read("crossPromotionDataUri", crossPromotionDataUri);
  data.Read("useCrossPromotionTest", useCrossPromotionTest);
  data.Read("crossPromotionDataTestUri", crossPromotionDataTestUri);
  data.Read("alwaysShowCrossPromotion", alwaysShowCrossPromotion);

  data.Read("reviewInitialCount", reviewInitialCount);
  data.Read("reviewCount", reviewCount);
  data.Read("reviewIgnoireTime", reviewIgnoireTime);

  data.Read("lifeMax", lifeMax);
  data.Read("continueLife", continueLife);
  data.Read("continueMaxCount", continueMaxCount);
  data.Read("continueMinScore", continueMinScore);

  data.Read("lifeItemPrice", lifeItemPrice);
  data.Read("timeItemPrice", timeItemPrice);
  data.Read("eraserItemPrice", eraserItemPrice);
  data.Read("priceContinue", priceContinue);
  data.Read("ticket1Price", ticket1Price);
  data.Read("ticket2Price", ticket2Price);
  data.Read("ticket3Price", ticket3Price);

  data.Read("unitAtlasColor", unitAtlasColor);
  data.Read("unitAtlasGray", unitAtlasGray);
  // The key in the settings lacks the "Path" of the field, since templateBirdItem is also the name
  // of the method that resolves it.
  data.Read("templateBirdItem", templateBirdItemPath);
  data.Read("unitGridTL", unitGridTL);
  data.Read("unitGridBR", unitGridBR);
  data.Read("unitGridCols", unitGridCols);
  data.Read("unitGridRows", unitGridRows);
  data.Read("unitGridScale", unitGridScale);
  data.Read("unitJitterXMin", unitJitterXMin);
  data.Read("unitJitterXMax", unitJitterXMax);
  data.Read("unitJitterYMin", unitJitterYMin);
  data.Read("unitJitterYMax", unitJitterYMax);

  data.Read("animSpeed", animSpeed);
  data.Read("animSpeedScaleMin", animSpeedScaleMin);
  data.Read("animSpeedScaleMax", animSpeedScaleMax);
  data.Read("animSpeedScaleResult", animSpeedScaleResult);

  data.Read("hurryUpScale", hurryUpScale);
  data.Read("timeItemDuration", timeItemDuration);
  data.Read("lifeItemCooltime", lifeItemCooltime);
  data.Read("timeItemCooltime", timeItemCooltime);
  data.Read("eraserItemCooltime", eraserItemCooltime);
  data.Read("failCooltime", failCooltime);

  data.Read("delayFootprint", delayFootprint);
  data.Read("scaleFootprint", scaleFootprint);
  data.Read("delayNextWave", delayNextWave);
  data.Read("delayResult", delayResult);

  data.Read("delayReadyMulti", delayReadyMulti);
  data.Read("delayFootprintMulti", delayFootprintMulti);
  data.Read("scaleFootprintMulti", scaleFootprintMulti);
  data.Read("delayNextWaveMulti", delayNextWaveMulti);
  data.Read("delayGameOverMulti", delayGameOverMulti);
  data.Read("delayResultMulti", delayResultMulti);
  data.Read("delaySticker", delaySticker);

  data.Read("droppedCoinScale", droppedCoinScale);
  data.Read("coinBurstDuration", coinBurstDuration);
  data.Read("coinDispDelay", coinDispDelay);
  data.Read("coinDispDuration", coinDispDuration);

  data.Read("qBirdScoreMultiply", qBirdScoreMultiply);
  data.Read("aSameBirdScoreMultiply", aSameBirdScoreMultiply);
  data.Read("aDiffBirdScoreMultiply", aDiffBirdScoreMultiply);

  data.Read("coinBirdScore", coinBirdScore);
  data.Read("coinBirdSpawnLimit", coinBirdSpawnLimit);
  data.Read("coinBirdSpawnProbMin", coinBirdSpawnProbMin);
  data.Read("coinBirdSpawnProbBase", coinBirdSpawnProbBase);
  data.Read("coinBirdSpawnProbLevelDiv", coinBirdSpawnProbLevelDiv);
  data.Read("coinBirdSpawnProbBirdMul", coinBirdSpawnProbBirdMul);

  data.Read("birdIncr", birdIncr);
  data.Read("dupBirdStep", dupBirdStep);
  data.Read("dupBirdSet", dupBirdSet);
  data.Read("durationDecr", durationDecr);

  // Must come before CheckWaves, which calls GetWaveSetting: that takes the wave modulo this step,
  // and a step of 0 would be a division by zero.
  if (dupBirdStep <= 0) data["dupBirdStep"].Fail("expected a number above 0");
  CheckWaves(data);
}

// A wave's duration beyond the table, and the coin bird's chance, move steadily with the wave and
// with the target's level, and each rounding of a float moves with them; so the first and the last
// wave, and the lowest and the highest level, are where they reach their extremes.
void GameSettings::CheckWaves(const engine::DataNode& data) const {
  using Constants::CHARACTER_LEVEL_MAX;
  // The last table row is already computed by the formula, so with 999 rows this is wave 999. The
  // time and bird tables must have the same length for it to agree with GetWaveSetting.
  const int beyondTable = static_cast<int>(Constants::F1_LEVEL_TIME.size());
  for (const int wave : {beyondTable, INT_MAX}) {
    const float duration = GetWaveSetting(wave).duration;
    // Negated so that NaN fails as well. A negative durationDecr makes waves grow: at -0.05, wave
    // INT_MAX would last over 100 million seconds.
    if (!(duration <= kLongestWave)) {
      data["durationDecr"].Fail(engine::Format(
          "makes wave {0} last {1} seconds, where no wave may last more than an hour", wave,
          duration));
    }
  }
  // With the defaults, wave 1 and level 1 give 30 + 0.1 + 3 = 33.1 percent, while wave INT_MAX
  // stops at the cap of 50.
  for (const int wave : {1, INT_MAX}) {
    for (const int level : {1, CHARACTER_LEVEL_MAX}) {
      const float chance = GetCoinBirdSpawnProb(wave, level);
      if (chance >= 0 && chance <= 1) continue;
      const std::string problem = engine::Format(
          "makes the chance of a coin bird in wave {0} with a target of level {1} {2} percent, "
          "where a chance lies from 0 to 100",
          wave, level, chance * 100);
      // Above 100 percent only a cap above it lets it through; below 0 the most negative part of
      // the sum is to blame, which only the file can have made negative.
      if (chance > 1) data["coinBirdSpawnProbMin"].Fail(problem);
      // The parts are in percent, as in GetCoinBirdSpawnProb, and must follow any change to its
      // sum. With a coinBirdSpawnProbBirdMul of -20 and the other defaults, wave 1 at level 4
      // gives 30 + 0.1 - 80 = -49.9, and the -80 names the field to blame. The cap is listed too,
      // because a negative cap alone pulls the chance below 0.
      const std::pair<float, const char*> parts[] = {
          {coinBirdSpawnProbBase, "coinBirdSpawnProbBase"},
          {static_cast<float>(wave) / coinBirdSpawnProbLevelDiv, "coinBirdSpawnProbLevelDiv"},
          {coinBirdSpawnProbBirdMul * static_cast<float>(level), "coinBirdSpawnProbBirdMul"},
          {coinBirdSpawnProbMin, "coinBirdSpawnProbMin"}};
      const auto* blamed =
          std::min_element(std::begin(parts), std::end(parts),
                           [](const auto& a, const auto& b) { return a.first < b.first; });
      data[blamed->second].Fail(problem);
    }
  }
}

// Waves below the table's length read their row; the last row serves as the base from which the
// formula goes on.
WaveSetting GameSettings::GetWaveSetting(int wave) const {
  using namespace Constants;
  const int tableLength = static_cast<int>(F1_LEVEL_BIRDS.size());
  if (wave < tableLength) {
    // For wave 0 the subtraction wraps to a huge index, and at() throws instead of reading outside
    // the table.
    const size_t row = static_cast<size_t>(wave) - 1;
    return {F1_LEVEL_BIRDS.at(row), F1_LEVEL_DUP.at(row), F1_LEVEL_TIME.at(row)};
  }
  // The table ends at 0.1365 seconds. With the default decrease of 0.05, wave 1000 gets about
  // 0.0865 and wave 1001 about 0.0365; wave 1002 would fall below zero and gets kShortestWave.
  const float duration =
      F1_LEVEL_TIME.back() - durationDecr * static_cast<float>(wave - tableLength);
  // Added in 64 bits, since the increment is a setting and may be anything.
  const auto birds =
      std::clamp<int64_t>(int64_t{F1_LEVEL_BIRDS.back()} + birdIncr, INT_MIN, INT_MAX);
  // With the defaults, wave 1000 has 4 look-alikes and waves 1001 to 1004 have none.
  return {static_cast<int>(birds), wave % dupBirdStep == 0 ? dupBirdSet : 0,
          std::max(duration, kShortestWave)};
}

// The chance grows with the wave and the target's level until the cap takes over: by default, a
// level 4 target reaches 30 + 8 + 12 = 50 percent at wave 80.
float GameSettings::GetCoinBirdSpawnProb(int level, int birdLevel) const {
  const float percent = coinBirdSpawnProbBase +
                        static_cast<float>(level) / coinBirdSpawnProbLevelDiv +
                        coinBirdSpawnProbBirdMul * static_cast<float>(birdLevel);
  // Despite its name, coinBirdSpawnProbMin is the upper bound here. The division turns percent
  // into the 0 to 1 that callers expect.
  return std::min(coinBirdSpawnProbMin, percent) / 100;
}

std::string GameSettings::crossPromotionDataUrl() const {
  const std::string& format =
      useCrossPromotionTest ? crossPromotionDataTestUri : crossPromotionDataUri;
  // The test switch alone decides which pattern counts, so an empty test pattern gives an empty
  // address even when the regular one is set.
  if (!useCrossPromotion || format.empty()) return {};
  // The date in the query gives each day its own address, so a cache that goes by address won't
  // serve yesterday's catalogue.
  return engine::Format(format, kCatalogueVersion) + "?c=" + Jorvu::TimeUtil::GetYYYYMMDD();
}

// Resolves the path on each call, so templateBirdItemPath must be set by then.
const engine::Template& GameSettings::templateBirdItem() const {
  return engine::Resources::Get(templateBirdItemPath);
}
