/*
 * Checks the achievement chain from an event to its saved counter and the unlocks that follow. An
 * event is matched to items from a JSON asset, each item's hash is the key of its counter, and
 * achievements put conditions on those counters. The counters live in memory and are written as
 * one text under a single preference key. Tests replace the assets before the singletons read them
 * and use Restart to see what was really saved.
 */
#include <climits>

#include "storage/achievement/achieve_control.h"
#include "storage/achievement/achieve_definitions.h"
#include "storage/achievement/achieve_store.h"
#include "storage/prefs/encrypted_player_prefs.h"
#include "support/engine_test.h"

namespace Jorvu::Achievement {
namespace {

using AchieveUtil::MakeAchieveItemHash;
using Ids = std::vector<int>;

class AchievementTest : public EngineTest {
 protected:
  // A small catalogue in which the items range from general to specific: 1 names just a category,
  // 2 adds an action, 3 a name, 4 both. Achievement 10 depends on item 1 and achievement 20 on
  // item 4.
  AchievementTest() {
    OverrideAsset("settings/AchieveItems.json", R"({"items": [
      {"id": 1, "category": "found"},
      {"id": 2, "category": "found", "action": "UNIT3"},
      {"id": 3, "category": "found", "name": "LEV2"},
      {"id": 4, "category": "found", "action": "UNIT3", "name": "LEV2"}]})");
    OverrideAsset("settings/AchieveSettings.json", R"({"items": [
      {"id": 10, "rewardId": 77, "relatedProperties": [{"itemId": 1, "condition": 1, "target": 2}]},
      {"id": 20, "relatedProperties": [{"itemId": 4, "condition": 4, "target": 2}]}]})");
  }

  static AchieveControl& control() { return AchieveControl::instance(); }
  static std::string Stored() { return EncryptedPlayerPrefs::GetString("_ACHIEVE_STORE"); }
};

// Counters are saved under these hashes, so a changed result would orphan the counters in existing
// saves.
TEST(AchieveHashTest, KeepsTheValuesThatSavesRelyOn) {
  EXPECT_EQ(MakeAchieveItemHash(""), 371857150);
  EXPECT_EQ(MakeAchieveItemHash("ab"), 1093630535);
  EXPECT_EQ(MakeAchieveItemHash("play"), 69877476);
  EXPECT_EQ(MakeAchieveItemHash("found", "", ""), 1554741222);
  EXPECT_EQ(MakeAchieveItemHash("found", "UNIT1", "LEV1"), 135301393);
  // Hashing stops at the NUL, so the five characters give the same value as "ab".
  EXPECT_EQ(MakeAchieveItemHash(std::string_view("ab\0cd", 5)), 1093630535);
  // One bird, two UTF-16 units.
  EXPECT_EQ(static_cast<uint32_t>(MakeAchieveItemHash("\U0001F426")),
            (5381u * 33 ^ 0xd83d) + (5381u * 33 ^ 0xdc26) * 1566083941u);
}

TEST_F(AchievementTest, AnEventCountsOnceForEachItemItMatches) {
  // The amounts are powers of ten, so the digits of a counter tell which events reached it. Item 1
  // gets 1 + 10 + 100 = 111. Item 4 gets 1 + 1000, as the last event demands a full match and
  // passes the general items by.
  control().Incr("found", "UNIT3", "LEV2", false, 1, false);
  control().Incr("found", "UNIT3", "LEV1", false, 10, false);
  control().Incr("found", "", "", false, 100, false);
  control().Incr("found", "UNIT3", "LEV2", true, 1000, false);
  EXPECT_EQ((Ids{control().Get(1), control().Get(2), control().Get(3), control().Get(4)}),
            (Ids{111, 11, 1, 1001}));
  // Several items match here; the answer is item 2's counter, 11, and not the 111 of the more
  // general item 1. An unknown category gives -1.
  EXPECT_EQ(control().Get("found", "UNIT3", "LEV1", false), 11);
  EXPECT_EQ(control().Get("play", "", "", false), -1);

  EXPECT_EQ(control().Incr("found", "UNIT9", "", true, 1, true), Ids{});
  EXPECT_TRUE(
      TookError("Incr:: hashes.Count=0 , category=found , action=UNIT9 , name= , matchAll=True"));
}

TEST_F(AchievementTest, ReportsAnUnlockOnceAndNotAgainAfterARestart) {
  control().Init();
  // With the last argument false, the counters change in memory but no unlocks are reported and
  // nothing is written. The next call passes true, brings the counters to 2, reports and saves.
  EXPECT_EQ(control().Incr("found", "UNIT3", "LEV2", false, 1, false), std::nullopt);
  EXPECT_EQ(Stored(), "");
  // The most specific item changes first.
  EXPECT_EQ(control().Incr("found", "UNIT3", "LEV2", false, 1, true), (Ids{20, 10}));
  EXPECT_EQ(control().GetReward(10), 77);
  EXPECT_EQ(control().GetReward(99), 0);

  Restart();
  control().Init();
  EXPECT_EQ(control().Get(1), 2);
  // The counters go to 3. Achievement 10 stays unlocked and is not reported again, while 20 holds
  // at 2 but not at 3, so it is locked once more until Set puts its counter back.
  EXPECT_EQ(control().Incr("found", "UNIT3", "LEV2", false, 1, true), Ids{});
  EXPECT_EQ(AchieveSettings::instance().GetLockedAchieveIds(), Ids{20});
  EXPECT_EQ(control().Set("found", "UNIT3", "LEV2", true, 2, true), Ids{20});
}

TEST_F(AchievementTest, StoresItsCountersInTheOrderOfFirstUse) {
  // Empty, malformed and non-numeric entries are dropped. The second 7 replaces the value but
  // keeps the first one's place. INT_MAX plus 1 wraps to the lowest int.
  EncryptedPlayerPrefs::SetString("_ACHIEVE_STORE", "|7:1||5:2|junk|8:x|7:-1|");
  AchieveStore::Load();
  AchieveStore::Set(-12, INT_MAX);
  AchieveStore::Incr(-12, 1);
  AchieveStore::Flush();
  EXPECT_EQ(Stored(), "|7:-1|5:2|-12:-2147483648");

  // Clear empties the counters in memory; the saved text stays until Flush.
  control().Clear();
  EXPECT_FALSE(AchieveStore::Has(5));
  EXPECT_NE(Stored(), "");
  control().Flush();
  EXPECT_EQ(Stored(), "");
}

TEST_F(AchievementTest, ConditionsCompareAndProgressSums) {
  using enum AchieveCondition;
  AchieveStore::Set(AchieveItems::instance()[1]->hash, 12);
  AchieveStore::Set(AchieveItems::instance()[2]->hash, 1);
  // Against the targets 11, 12 and 13.
  const std::pair<AchieveCondition, std::string> cases[] = {{Greater, "100"},
                                                            {GreaterOrEquals, "110"},
                                                            {Less, "001"},
                                                            {LessOrEquals, "011"},
                                                            {Equals, "010"}};
  for (const auto& [condition, expected] : cases) {
    std::string holds;
    for (const int target : {11, 12, 13})
      holds += AchieveProperty(1, condition, target).isActive() ? '1' : '0';
    EXPECT_EQ(holds, expected);
  }

  // Item 2 has 1 of the 5 it needs, so the whole stays locked. Progress is (12 + 1) / (10 + 5):
  // the surplus of item 1 is not cut off at its target.
  const AchieveSetting both(1, {{1, GreaterOrEquals, 10}, {2, GreaterOrEquals, 5}}, 0);
  EXPECT_FALSE(both.isUnlocked());
  EXPECT_FLOAT_EQ(both.progress(), 13.0f / 15);
}

TEST_F(AchievementTest, AuthoringMistakesNameTheFileAndTheField) {
  // The first asset repeats an id, the second refers to item 9, which the catalogue lacks. The log
  // must give the exact position, and a failed load must not keep the next Init from reading the
  // new asset.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"items": [{"id": 1}, {"id": 1}]})", "AchieveSettings.json: items[1].id"},
      {R"({"items": [{"id": 1, "relatedProperties": [{"itemId": 9, "condition": 1, "target": 1}]}]})",
       "AchieveSettings.json: items[0].relatedProperties[0].itemId"}};
  for (const auto& [asset, place] : cases) {
    OverrideAsset("settings/AchieveSettings.json", asset);
    engine::Guarded([] { control().Init(); });
    EXPECT_TRUE(TookError(place));
  }
}

}  // namespace
}  // namespace Jorvu::Achievement
