/*
 * Checks the rules of a match: how prizes are split, what a wave contains, and how an opponent's
 * skill turns into click times and chances of being correct. The wave and profile tests loop over
 * Constants::MULTI_MATCHING, so a rule added there is tested too. One model is carried through all
 * the waves of a rule, because the next target is compared with the one before it.
 */
#include <set>

#include "engine/assets/asset_files.h"
#include "game_data/tables/constants.h"
#include "play_field/match/ai_settings.h"
#include "play_field/match/mode_multi_f1x.h"
#include "play_field/match/prizes.h"
#include "support/engine_test.h"

namespace {

using MatchRulesTest = EngineTest;

TEST(Prizes, TiesShareTheirPlacesAndSeatsThatAreOutGetNothing) {
  // Tied seats split the prizes of the places they cover, with rounding: two winners get (600 +
  // 250) / 2 = 425, and three seats behind one winner get (250 + 100 + 0) / 3, or 117. In the last
  // case the tie is with a seat that is out, and the prize is still halved to 175.
  const std::pair<std::vector<Finish>, std::vector<Prize>> cases[] = {
      {{{50}, {40}, {30}, {10}}, {{1, 600}, {2, 250}, {3, 100}, {4, 0}}},
      {{{50}, {50}, {30}, {10}}, {{1, 425}, {1, 425}, {3, 100}, {4, 0}}},
      {{{50}, {30}, {30}, {30}}, {{1, 600}, {2, 117}, {2, 117}, {2, 117}}},
      {{{7}, {7}, {7}, {7}}, {{1, 238}, {1, 238}, {1, 238}, {1, 238}}},
      {{{50}, {30}, {30, true}, {90, true}}, {{1, 600}, {2, 175}, {-1, 0}, {-1, 0}}}};
  for (const auto& [finishes, prizes] : cases) {
    EXPECT_EQ(AwardPrizes(finishes, {600, 250, 100, 0}), prizes);
  }
}

TEST_F(MatchRulesTest, EveryRuleGivesFifteenWavesWithOneTargetEach) {
  for (const MatchRule& rule : Constants::MULTI_MATCHING) {
    ModeModel_MultiF1X model(rule);
    for (int row = 0; row < 15; ++row) {
      SCOPED_TRACE(testing::Message() << "rule " << rule.level << ", wave " << row + 1);
      ASSERT_TRUE(model.hasNextWave());
      // Must be read before GenerateData, which moves the model on to a new target.
      const int previousSpecies = model.qUnit().gid;
      // Waves are numbered from 1, while the tables below are indexed from 0.
      const UnitData target = model.GenerateData(row + 1).qUnit();
      EXPECT_NE(target.gid, previousSpecies);
      EXPECT_EQ(std::ssize(model.aUnits()) + 1, Constants::MULTI_LEVEL_BIRDS[row] + rule.birds);
      std::set<int> lookAlikeLevels;
      for (const UnitData& bird : model.aUnits()) {
        EXPECT_NE(bird.id, target.id);
        EXPECT_LE(bird.gid, 17 - Constants::MULTI_LEVEL_GROUP_EX[row] - rule.groupEx);
        if (bird.gid == target.gid) lookAlikeLevels.insert(bird.lev);
      }
      // The table's number includes the target: 3 asks for two other birds' levels, and 1 for no
      // look-alike at all.
      if (const int dup = Constants::MULTI_LEVEL_DUP[row]; dup > 0) {
        EXPECT_EQ(std::ssize(lookAlikeLevels), dup - 1);
      }
    }
    EXPECT_FALSE(model.hasNextWave());
  }
}

TEST_F(MatchRulesTest, AHardFieldSlowsAnOpponentAndMakesItErr) {
  AISetting skill;
  skill.clickTimeMax = 30;
  skill.clickTimeVariationSize = 0;
  skill.clickProbs = {{2.05f, 1}};
  skill.correctProbIncrPerTime = 0.01f;
  skill.correctProbDefault = 0.85f;
  skill.correctProbs = {{3, 0.8f}};
  const FieldMeasures hard{.birds = 32, .relatives = 8, .relativeLevels = 4};

  EXPECT_FLOAT_EQ(skill.DrawClickTime({}, 10), 2);
  EXPECT_FLOAT_EQ(skill.DrawClickTime(hard, 10), 3.6f);
  EXPECT_FLOAT_EQ(skill.DrawClickTime(hard, 3.6f), 7.2f);
  // The expected values fit a slope of 0.1 per unit of time around the entry at 3: 0.8 - 0.1 = 0.7
  // at 2, 0.85 + 0.1 = 0.95 at 4, and 0.85 + 0.6 capped to 1 at 9.
  EXPECT_FLOAT_EQ(skill.CorrectProbAt(2, {}), 0.7f);
  EXPECT_FLOAT_EQ(skill.CorrectProbAt(2, hard), 0.63f);
  EXPECT_FLOAT_EQ(skill.CorrectProbAt(4, {}), 0.95f);
  EXPECT_FLOAT_EQ(skill.CorrectProbAt(9, {}), 1);
}

TEST_F(MatchRulesTest, TheProfilesCoverTheRulesAndADamagedOneIsRefused) {
  const AISettings& profiles = AISettings::instance();
  for (const MatchRule& rule : Constants::MULTI_MATCHING) {
    for (const auto& ids : {rule.ai1, rule.ai2, rule.ai3}) {
      // Ids in a rule start at 1, indexes of GetSetting at 0.
      for (const int id : ids) EXPECT_NO_THROW(profiles.GetSetting(id - 1));
    }
  }
  std::set<std::string> names;
  for (const AISetting& skill : profiles.GetSettings(25)) names.insert(skill.desc);
  EXPECT_EQ(names.size(), 25u);

  // Parsing happens outside the check, so the error has to come from the conversion.
  const auto damaged = engine::DataNode::Parse(R"({"clickProbs": [{"weight": 0}]})", "test");
  EXPECT_THROW(damaged.As<AISetting>(), engine::AssetError);
}

}  // namespace
