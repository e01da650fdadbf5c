/*
 * Plays 300 waves of the single mode and compares each with its wave setting and with the birds
 * the player owns. CheckWaves does the work for both tests; its argument names the species that
 * has look-alikes, or 0 for a player without such a species.
 */
#include <algorithm>
#include <set>

#include "game_data/game_data.h"
#include "game_data/tables/game_settings.h"
#include "play_field/modes/mode_single_f1.h"
#include "support/engine_test.h"

namespace {

using SingleWavesTest = EngineTest;

// Checks the waves of a whole long game against what the player owns.
void CheckWaves(int lookAlikeSpecies) {
  ModeModel_SingleF1 model;
  const GameData& data = GameData::instance();
  int lookAlikeWaves = 0;
  for (int wave = 1; wave <= 300; ++wave) {
    SCOPED_TRACE(testing::Message() << "wave " << wave);
    const int previousSpecies = model.qUnit().gid;
    const WaveSetting setting = GameSettings::instance().GetWaveSetting(wave);
    // A copy of the target, while the list of others below is a reference that is taken again
    // after every GenerateData.
    const UnitData target = model.GenerateData(wave).qUnit();
    ASSERT_TRUE(data.IsUnlockedCharacter(target.id));
    EXPECT_NE(target.gid, previousSpecies);
    EXPECT_EQ(model.qAmount(), 1);
    EXPECT_EQ(model.duration(), setting.duration);
    const std::vector<UnitData>& others = model.aUnits();
    // The target is not in the list, hence birds - 1, and at most 40 others appear: a setting of
    // 50 gives 40, one of 12 gives 11. A wrong size ends the check, because others is read by
    // index further down.
    ASSERT_EQ(std::ssize(others), std::min(40, setting.birds - 1));
    for (const UnitData& other : others) {
      EXPECT_TRUE(data.IsUnlockedCharacter(other.id));
      EXPECT_NE(other.id, target.id);
      // A species with no other bird than the target stays out.
      if (target.gid != lookAlikeSpecies) {
        EXPECT_NE(other.gid, target.gid);
      }
    }
    if (target.gid == lookAlikeSpecies && setting.dupBirds >= 2) {
      ++lookAlikeWaves;
      // Look-alikes have to stand at the front of the list, and no more than 3 are expected: a
      // dupBirds of 5 checks the first three entries, which must have three different levels.
      const int lookAlikes = std::min(setting.dupBirds, 3);
      std::set<int> levels;
      for (int i = 0; i < lookAlikes; ++i) {
        EXPECT_EQ(others[i].gid, target.gid);
        levels.insert(others[i].lev);
      }
      EXPECT_EQ(std::ssize(levels), lookAlikes) << "look-alikes differ";
    }
  }
  // Without this the test would pass even if no wave had ever reached the look-alike checks.
  if (lookAlikeSpecies != 0) {
    EXPECT_GT(lookAlikeWaves, 0);
  }
}

TEST_F(SingleWavesTest, ANewPlayersWavesChangeSpeciesAndNeverRepeatTheTarget) { CheckWaves(0); }

TEST_F(SingleWavesTest, LookAlikesOfTheTargetComeFirst) {
  for (const int id : {2001, 3001, 4001}) GameData::instance().AddCharacter(id);
  CheckWaves(1);
}

}  // namespace
