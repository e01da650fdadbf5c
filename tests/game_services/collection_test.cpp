/*
 * Runs the shipped achievements on real player data to check how fast birds are unlocked, how
 * progress is counted and kept, and how the conditions read in each language. The pace test
 * repeats one cycle: draw a target among the owned birds, count it as found, and grant the
 * rewards, which widens the next draw. The other tests call the helpers directly with fixed finds.
 */
#include <algorithm>
#include <cstdio>
#include <map>

#include "core/collections/list_extension.h"
#include "engine/text/font.h"
#include "game_data/game_data.h"
#include "game_data/tables/constants.h"
#include "game_services/achieve_helper.h"
#include "game_services/startup.h"
#include "storage/achievement/achieve_definitions.h"
#include "storage/language/language_settings.h"
#include "storage/language/localization2.h"
#include "support/engine_test.h"

namespace {

using namespace Jorvu::Achievement;

// The shipped achievements, through the real engine and player data.
class CollectionTest : public EngineTest {
 protected:
  struct Unlock {
    int finds;
    UnitData bird;
  };

  CollectionTest() { G::InitEngineSetting(); }

  // As the default mode does: an owned species other than the last one, then an owned bird of it.
  static UnitData DrawTarget(int previousSpecies) {
    std::map<int, std::vector<int>> bySpecies;
    std::vector<int> species;
    for (const int id : GameData::instance().GetCharacters()) {
      const int gid = UnitData(id).gid;
      // This check must come before the next line, which creates the map entry. It is what lists a
      // species once, however many of its birds are owned.
      if (gid != previousSpecies && !bySpecies.contains(gid)) species.push_back(gid);
      bySpecies[gid].push_back(id);
    }
    return UnitData(Jorvu::ListExtension::Choice(bySpecies[Jorvu::ListExtension::Choice(species)]));
  }

  // Stops at the wanted number of birds or at the limit of finds, whichever comes first. The
  // number is checked between finds, so a last find with several rewards could return more than
  // asked for.
  static std::vector<Unlock> Collect(size_t birds, int mostFinds) {
    std::vector<Unlock> unlocks;
    UnitData target;
    for (int finds = 1; finds <= mostFinds && unlocks.size() < birds; ++finds) {
      target = DrawTarget(target.gid);
      const std::vector<int> rewards = AchieveHelper::SetFound(target.gid, target.lev);
      // Makes the rewards owned, so that the next DrawTarget can choose them.
      AchieveHelper::SetRewards(rewards);
      for (const int id : rewards) unlocks.push_back({finds, UnitData(id)});
    }
    return unlocks;
  }
};

TEST_F(CollectionTest, PlayingOnReachesEveryBirdAtASteadyPace) {
  // 65 is the number of birds that have to be earned. A list that is still shorter after 6,000
  // finds fails the next line.
  const std::vector<Unlock> unlocks = Collect(65, 6000);
  ASSERT_EQ(unlocks.size(), 65u);
  for (const auto& [id, score] : Constants::BIRD_SCORES) {
    EXPECT_TRUE(GameData::instance().IsUnlockedCharacter(id)) << id;
  }
  EXPECT_LE(unlocks.front().finds, 10);
  EXPECT_GE(unlocks.back().finds, 2000);

  std::string pace;
  int speciesInARow = 0;
  for (const Unlock& unlock : unlocks) {
    // Counts level 1 birds that follow one another and starts again at 0 with any higher level, so
    // a third in a row fails.
    speciesInARow = unlock.bird.lev == 1 ? speciesInARow + 1 : 0;
    EXPECT_LE(speciesInARow, 2) << "no higher level comes before " << unlock.bird.id;
    pace += " " + std::to_string(unlock.bird.id) + "@" + std::to_string(unlock.finds);
  }
  std::printf("Birds, and the finds they took:%s\n", pace.c_str());
}

TEST_F(CollectionTest, TheBookShowsProgressThatOutlastsARestart) {
  for (int i = 0; i < 3; ++i) AchieveHelper::SetFound(1, 1);
  AchieveHelper::SetFound(2, 1);
  // Puts the stored progress between the finds and the checks, so that nothing read below comes
  // from memory.
  Restart();
  G::InitEngineSetting();
  // The three finds count for both birds: they are three of the five that 2001 needs, and they
  // fill the condition of 1001.
  EXPECT_EQ(AchieveHelper::GetAchieveStatus(2001).ToString(), "R:2001 , A:2001 , 3/5 (0.6)");
  EXPECT_EQ(AchieveHelper::GetAchieveStatus(1001).ToString(), "R:1001 , A:0 , 3/3 (1)");
  EXPECT_EQ(AchieveHelper::GetAchieveProgress(1004), 0.5f);
  // Bird 1001 has no reward to earn, shown as "A:0" above, so its progress is 0 although its
  // condition is full.
  EXPECT_EQ(AchieveHelper::GetAchieveProgress(1001), 0);
  EXPECT_EQ(AchieveHelper::GetAchieveItemScore(1018), 0);

  AchieveHelper::SetFound(1, 1);
  // Three finds before the restart and two after it make five. The reward comes with exactly that
  // find, and the sixth brings nothing more.
  EXPECT_EQ(AchieveHelper::SetFound(1, 1), std::vector{2001});
  EXPECT_EQ(AchieveHelper::SetFound(1, 1), std::vector<int>{});
  EXPECT_EQ(AchieveHelper::GetAchieveProgress(2001), 1);
}

TEST_F(CollectionTest, EveryDescriptionStatesItsConditionBrieflyInEveryLanguage) {
  const AchievePropertyKeys& words = AchievePropertyKeys::instance();
  for (const AchieveSetting& setting : AchieveSettings::instance().items) {
    const AchieveItem& item = *AchieveItems::instance()[setting.relatedProperties.at(0).itemId];
    EXPECT_TRUE(words.IsExistsCategory(item.category));
    if (!item.hasAction()) {
      EXPECT_EQ(setting.description, engine::Format("@achieve.find_any|{0}", setting.total()));
      continue;
    }
    EXPECT_TRUE(words.IsExistsAction(item.action) && words.IsExistsName(item.name)) << item.id;
    // The cuts drop a prefix of four characters from the action and three from the name, leaving
    // the part that the description uses.
    EXPECT_EQ(setting.description,
              engine::Format("@achieve.find|{0}|@bird.{1}|{2}", setting.total(),
                             item.action.substr(4), item.name.substr(3)));
  }
  for (const std::string& language : Jorvu::LanguageSettings::GetLanguageCodes()) {
    Jorvu::LanguageSettings::SetLanguageCode(language);
    for (const AchieveSetting& setting : AchieveSettings::instance().items) {
      const std::string text = Jorvu::Localization2::Get(setting.description);
      // Any of these three characters left in the text means that a key, a placeholder or an
      // argument was not resolved.
      EXPECT_EQ(text.find_first_of("@{|"), std::string::npos) << text;
      // Counts characters, not bytes: a Japanese word of three characters takes nine bytes in
      // UTF-8.
      EXPECT_LE(engine::DecodeUtf8(text).size(), language == "en" ? 40u : 24u) << text;
    }
  }
}

}  // namespace
