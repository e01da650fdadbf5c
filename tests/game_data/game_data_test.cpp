/*
 * Checks the player's saved state through the shared GameData instance: coins, items, birds,
 * stickers, scores, switches, prompts and the profile code. Many tests change something, restart
 * and compare what comes back, either through GameData or straight from the stored preference
 * keys. Three of them begin with PlayAWhile, so their expected numbers depend on its exact steps.
 * Where the order or number of notifications matters, listeners collect the new values in one
 * list.
 */
#include "game_data/game_data.h"

#include <climits>
#include <set>

#include "engine/audio/audio.h"
#include "engine/prefs/preferences.h"
#include "game_data/game.h"
#include "game_data/tables/constants.h"
#include "presentation/sound/sound_util.h"
#include "services/snapshot/data_snapshot.h"
#include "services/vibration/vibration_control.h"
#include "storage/prefs/encrypted_player_prefs.h"
#include "support/engine_test.h"

namespace {

namespace Prefs = Jorvu::EncryptedPlayerPrefs;
using Ints = std::vector<int>;

class GameDataTest : public EngineTest {
 protected:
  static GameData& data() { return GameData::instance(); }
  // Only for values held as int; with any other type the cast throws std::bad_any_cast. The keys
  // here have no leading underscore, unlike those in the preferences.
  static int Shown(const char* key) { return std::any_cast<int>(data().GetData(key)->Value()); }

  void Listen(const char* key) {
    // Adding a listener reports nothing by itself, only later changes do. All keys share one list,
    // so the expected values show the order across keys as well.
    data().GetData(key)->AddListener({this, [this](const std::any& now, const std::any&) {
                                        heard.push_back(std::any_cast<int>(now));
                                      }});
  }

  // Leaves 500 coins, 5 of item 2 (one from the start and 4 more), the birds 1001, 1002, 1003 and
  // 2001, sticker 9, a best score of 800 and a league score of 600, which is 500 and 100 for the
  // win. The flush is what stores the best score.
  static void PlayAWhile() {
    data().IncrCoin(500);
    data().IncrItem2(4);
    data().AddCharacter(2001);
    data().SetSelectedCharacter(2001);
    data().AddSticker(9);
    data().IncrScore(800);
    data().FlushInGameData();
    data().RecordMultiPlay(1, 2, false);
  }

  Ints heard;
};

TEST_F(GameDataTest, AFirstStartStoresEveryKeyWithItsDigest) {
  // The first use sets up the state and stores it; the restart then shows that it was really kept.
  data();
  Restart();
  const std::pair<const char*, int> counters[] = {{"_COIN", 0},
                                                  {"_COIN_QUEUE", 0},
                                                  {"_ITEM_1", 1},
                                                  {"_ITEM_2", 1},
                                                  {"_ITEM_3", 1},
                                                  {"_SELECTED_CHARACTER", 1001},
                                                  {"_SELECTED_STICKER", -1},
                                                  {"_SCORE_BEST", 0},
                                                  {"_MULTI_SCORE", 500},
                                                  {"_MULTI_PLAY_COUNT", 0},
                                                  {"_MULTI_RANK_LAST", 0},
                                                  {"_MULTI_RESULT_COUNT", 0}};
  // The fallback 12345 differs from each expected value, so a missing key fails rather than
  // passing by chance.
  for (const auto& [key, value] : counters) EXPECT_EQ(Prefs::GetInt(key, 12345), value) << key;
  for (const char* key : {"_USE_SFX", "_USE_BGM", "_USE_VIBRATE"})
    EXPECT_TRUE(Prefs::GetBool(key)) << key;
  for (const char* key : {"_NEW_CHARACTERS", "_STICKERS"}) EXPECT_TRUE(Prefs::HasKey(key)) << key;
  EXPECT_EQ(Prefs::GetIntArray("_CHARACTERS"), (Ints{1001, 1002, 1003}));
  // The integrity value of a new save equals the sum of its bird ids: 1001 + 1002 + 1003 = 3006.
  EXPECT_EQ(Prefs::GetString("_EPPM"), "3006");
  EXPECT_EQ(Shown("PRICE_ITEM_1"), 700);
  EXPECT_EQ(Shown("PRICE_TICKET_2"), 500);
}

TEST_F(GameDataTest, TheNextStartFindsTheSameState) {
  PlayAWhile();
  // The bird is already owned, and adding it again must neither list it twice nor change the
  // integrity value.
  data().AddCharacter(2001);
  data().SetSelectedSticker(9);
  data().SetTutorialClearFlag();
  // The ids of the birds and stickers less the coins: 5007 + 9 - 500 = 4516.
  EXPECT_EQ(Prefs::GetString("_EPPM"), "4516");

  Restart();
  EXPECT_EQ(Shown("COIN"), 500);
  EXPECT_EQ(Shown("ITEM_2"), 5);
  EXPECT_EQ(Shown("SCORE_BEST"), 800);
  EXPECT_EQ(Shown("SCORE_NOW"), 0);
  EXPECT_EQ(data().GetCharacters(), (Ints{1001, 1002, 1003, 2001}));
  EXPECT_EQ(data().GetNewCharacters(), Ints{2001});
  EXPECT_EQ(data().GetCharacterAnimPrefix(), "bird-0001_2_f");
  EXPECT_EQ(data().GetStickerSpriteName(), "sticker009");
  EXPECT_EQ(data().GetMultiScore(), 600);
  EXPECT_TRUE(data().IsTutorialClear());
  EXPECT_FALSE(data().IsFirstClear());
}

TEST_F(GameDataTest, AnEditedSaveLosesCoinsBestAndBirdsAndKeepsTheRest) {
  // Each edit is paired with the error it must cause. A coin value written past the encrypted
  // layer reads as 0, giving 5016, while 10000 written through that layer gives 5016 - 10000 =
  // -4984. Unreadable birds fall back to the first three, giving 3006 + 9 - 500 = 2515.
  const std::pair<void (*)(), const char*> edits[] = {
      {[] { engine::Preferences::SetInt("_COIN", 99999); }, "`4516` !== MakeSecret() `5016`"},
      {[] { Prefs::SetInt("_COIN", 10000); }, "`4516` !== MakeSecret() `-4984`"},
      {[] { engine::Preferences::SetString("_EPPM", "1"); },
       "secret === null && coin=500 , scoreBest=800"},
      {[] { engine::Preferences::SetString("_CHARACTERS", "junk"); },
       "`4516` !== MakeSecret() `2515`"}};
  for (const auto& [edit, error] : edits) {
    SCOPED_TRACE(error);
    // A folder for each edit, so that no damage carries over to the next round.
    const TempFolder install;
    config.dataFolder = install.path();
    Restart();
    PlayAWhile();
    edit();

    Restart();
    EXPECT_EQ(Shown("COIN"), 0);
    EXPECT_TRUE(TookError(error));
    // Empties the collected errors, so the check at the end of the round sees only those of the
    // second restart. There must be none, because the reduced state was stored with a matching
    // integrity value.
    TakeErrors();
    Restart();
    EXPECT_EQ(Shown("SCORE_BEST"), 0);
    EXPECT_EQ(data().GetCharacters(), Constants::INITIAL_CHARACTER_IDS);
    EXPECT_EQ(data().GetSelectedCharacter(), 1001);
    EXPECT_EQ(data().GetNewCharacters(), Ints{});
    EXPECT_EQ(Shown("ITEM_2"), 5);
    EXPECT_TRUE(data().IsPurchasedSticker(9));
    EXPECT_EQ(data().GetMultiScore(), 600);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
    // Stops the game while the folder object is still in scope, since the next round begins with
    // another.
    Quit();
  }
}

TEST_F(GameDataTest, ALostIntegrityValueAloneCostsASaveWithoutCoinsOrBestNothing) {
  data().AddCharacter(2001);
  data().AddSticker(9);
  data().IncrItem1(2);
  // The plus signs turn the lambdas into plain function pointers; without them the two would have
  // different types and could not share a list. The second edit starts from the save that the
  // first restart repaired.
  for (const auto edit : {+[] { engine::Preferences::DeleteKey("_EPPM"); },
                          +[] { engine::Preferences::SetString("_EPPM", "1"); }}) {
    edit();
    Restart();
    EXPECT_EQ(data().GetCharacters(), (Ints{1001, 1002, 1003, 2001}));
    EXPECT_TRUE(data().IsPurchasedSticker(9));
    EXPECT_EQ(Shown("ITEM_1"), 3);
    // Made anew from what was kept: 5007 for the birds and 9 for the sticker, with no coins to
    // subtract. The items do not count.
    EXPECT_EQ(Prefs::GetString("_EPPM"), "5016");
  }
}

TEST_F(GameDataTest, SpendingStopsAtWhatIsOwnedAndListenersHearEachChange) {
  Listen("COIN");
  Listen("ITEM_3");
  EXPECT_TRUE(data().IncrCoin(50));
  EXPECT_FALSE(data().IncrCoin(-51));
  // INT_MIN has no positive counterpart in an int, so a check that negates the amount would
  // overflow.
  EXPECT_FALSE(data().IncrCoin(INT_MIN));
  EXPECT_FALSE(data().DecrMoney({MoneyType::ad, 1}));
  // Queued coins are accepted but not yet owned. They cannot be spent, so 51 stays out of reach
  // with 50 owned and 30 waiting, and listeners hear nothing of them.
  EXPECT_TRUE(data().IncrCoin(30, true));
  EXPECT_FALSE(data().CanBuy(Money{MoneyType::coin, 51}));
  EXPECT_TRUE(data().DecrMoney({MoneyType::coin, 50}));
  data().ApplyMoneyQueue();
  // The second call finds the queue empty and must neither add the 30 again nor notify.
  data().ApplyMoneyQueue();
  EXPECT_TRUE(data().UseItem3());
  EXPECT_FALSE(data().UseItem3());
  EXPECT_EQ(heard, (Ints{50, 0, 30, 0}));

  EXPECT_TRUE(data().CanBuy(Money::DEFAULT_PRICE_AD));
  EXPECT_FALSE(data().CanBuy(Money::NOT_AVAILABLE));
  // Payment by watching an advertisement needs a connection, while the coins do not depend on one.
  config.reachable = false;
  Restart();
  EXPECT_FALSE(data().CanBuy(Money::DEFAULT_PRICE_AD));
  EXPECT_EQ(data().GetCoin(), 30);
}

TEST_F(GameDataTest, RestoringASnapshotTellsOfEachChangeOnce) {
  data().IncrCoin(300);
  const Jorvu::DataSnapshot saved = data().SerializeData();
  data().IncrCoin(200);
  // Listening starts at 500 coins. The first restore goes back to 300 and is heard; the other two
  // find 300 already there and stay silent.
  Listen("COIN");
  for (int restore = 0; restore < 3; ++restore) data().DeserializeData(saved);
  EXPECT_EQ(heard, Ints{300});
  EXPECT_EQ(data().GetCoin(), 300);
}

TEST_F(GameDataTest, AListenerThatThrowsDoesNotSpoilTheSave) {
  data().GetData("COIN")->AddListener([] { throw std::runtime_error("widget"); });
  // The exception ends up among the recorded errors, and the 70 coins must be stored although the
  // notification failed.
  engine::Guarded([] { data().IncrCoin(70); });
  EXPECT_TRUE(TookError("widget"));
  Restart();
  EXPECT_EQ(data().GetCoin(), 70);
}

TEST_F(GameDataTest, SwitchesMuteAndComeBackAtTheirOwnVolume) {
  engine::Audio::SetCategoryVolume("SFX", 0.4f);
  data().ToggleSFX();
  // Applying the settings again must not undo the mute.
  data().UpdateSound();
  EXPECT_EQ(engine::Audio::CategoryVolume("SFX"), 0);
  EXPECT_GT(engine::Audio::CategoryVolume("BGM"), 0);
  data().ToggleSFX();
  // An exact comparison works because the very same value must come back, not one computed anew.
  EXPECT_EQ(engine::Audio::CategoryVolume("SFX"), 0.4f);

  data().ToggleBGM();
  data().ToggleVIBRATE();
  Restart();
  EXPECT_FALSE(std::any_cast<bool>(data().GetData("SETTING_USE_BGM")->Value()));
  EXPECT_TRUE(Jorvu::SoundUtil::useSFX());
  EXPECT_FALSE(Jorvu::SoundUtil::useBGM());
  EXPECT_FALSE(Jorvu::VibrationControl::enabled());
}

TEST_F(GameDataTest, TheRatePromptWaitsForResultsThenForHoursThenForEver) {
  data().IncrReviewWaitCount();
  EXPECT_FALSE(data().CanShowReview());
  data().IncrReviewWaitCount();
  EXPECT_TRUE(data().CanShowReview());

  data().ResetReviewWaitCount();
  for (int i = 0; i < 3; ++i) data().IncrReviewWaitCount();
  *config.virtualClockStart += 10799;
  // Three results are more than enough, so only the time still holds the prompt back. The clock
  // stands at 10799 seconds, and the one second waited below completes 10800, which is three
  // hours.
  Restart();
  EXPECT_FALSE(data().CanShowReview());
  Wait(1);
  EXPECT_TRUE(data().CanShowReview());
  data().SetConfirmedReview();
  EXPECT_FALSE(data().CanShowReview());
}

TEST_F(GameDataTest, APromotionSkipsTheFirstVisitAndTheOneThatShowedIt) {
  OverrideAsset("settings/GameSettings.json", R"({"alwaysShowCrossPromotion": false})");
  EXPECT_EQ(data().IncrCrossPromotionCount("common"), 0);
  EXPECT_FALSE(data().CanShowCrossPromotion("common"));
  data().IncrCrossPromotionCount("common");
  EXPECT_TRUE(data().CanShowCrossPromotion("common"));
  data().ResetCrossPromotionCount("common");
  EXPECT_FALSE(data().CanShowCrossPromotion("common"));
}

TEST_F(GameDataTest, ARoundShowsANewBestAtOnceAndStoresItAtTheEnd) {
  PlayAWhile();
  data().ResetInGameData();
  Listen("SCORE_BEST");
  // Reaching 800 only equals the best and is not announced; the next 400 make 1200, which is.
  // GetScoreBest keeps the stored 800 until the flush.
  data().IncrScore(800);
  data().IncrScore(400);
  data().NextWave();
  for (const int id : {1003, 1001, 1003}) data().IncrFoundBird(id, 1);
  EXPECT_EQ(heard, Ints{1200});
  EXPECT_EQ(data().GetScoreBest(), 800);
  // A round starts with full lives, so one can be gained only after one is lost.
  EXPECT_FALSE(data().IncrLife(1));
  EXPECT_TRUE(data().IncrLife(-1));
  EXPECT_TRUE(data().CanIncrLife());

  data().FlushInGameData();
  EXPECT_EQ(data().GetScoreBest(), 1200);
  EXPECT_EQ(data().GetFoundBirds(), (GameData::FoundBirds{{1003, 2}, {1001, 1}}));

  // In the tutorial mode points do not count: after 5000 the score is still 0, with wave 1 and 3
  // lives.
  Game::SetMode(GameMode::Tutorial, 1);
  data().ResetInGameData();
  data().IncrScore(5000);
  EXPECT_EQ((Ints{Shown("SCORE_NOW"), Shown("WAVE"), data().GetLife()}), (Ints{0, 1, 3}));
  EXPECT_TRUE(data().GetFoundBirds().empty());
}

TEST_F(GameDataTest, StreaksMultiplyTheLeagueScoreWithinItsBounds) {
  struct Match {
    int rank;
    bool isRandom;
    int scoreAfter;
  };
  // Last places cost 100, 200 and then 300, which the floor of 0 cuts short. The random second
  // place adds 9 without touching the streak, so the next win still brings 300, and later ones 400
  // each. From 1909 only 91 fit below the ceiling of 2000. Third place costs a plain 30.
  const Match matches[] = {
      {4, false, 400},  {4, false, 200},  {4, false, 0},     // Stops at the floor.
      {1, false, 100},                                       // Breaks the streak, starts none.
      {1, false, 200},  {1, false, 400},  {2, true, 409},    // A random match leaves the streak.
      {1, false, 709},  {1, false, 1109}, {1, false, 1509},  // At most fourfold.
      {1, false, 1909}, {1, false, 2000},                    // Stops at the ceiling.
      {3, false, 1970}, {3, false, 1940}};                   // Middle places make no streak.
  for (const Match& match : matches) {
    data().RecordMultiPlay(match.rank, 7, match.isRandom);
    // Each score builds on the one before, so the test stops at the first mismatch.
    ASSERT_EQ(data().GetMultiScore(), match.scoreAfter);
  }
  // A rank outside the table is refused before it is counted, so the number of plays stays at 14.
  EXPECT_THROW(data().RecordMultiPlay(5, 7, false), std::out_of_range);
  EXPECT_EQ(data().GetMultiPlayCount(), std::ssize(matches));
}

TEST_F(GameDataTest, ThePlayersCodeIsMadeOnceAndAlwaysHasSixCharacters) {
  Game::OnResponseAdvertisingIdentifier("00-0z001c-ffff");
  EXPECT_EQ(Game::UDID(), "KKKKXX");
  for (const char* identifier : {"", "FFFFFFFF"}) {
    Game::OnResponseAdvertisingIdentifier(identifier);
    EXPECT_EQ(Game::UDID().size(), 6u);
  }

  engine::Preferences::DeleteKey("_UDID_");
  Game::MakeProfile();
  engine::Preferences::SetString("_ADID_", "1234567");
  // Taken before the restart and compared with the profile made after it, which shows that the
  // code is read back and not made again.
  const std::string code = Game::UDID();
  Restart();
  Game::MakeProfile();
  data().SetSelectedSticker(4);
  EXPECT_EQ(Game::profile().ToString(), "[USER 1] #" + code + ", s=4, ME");
}

TEST_F(GameDataTest, OpponentsWearEveryStickerOrNone) {
  std::set<int> stickers;
  // If the 12 outcomes are about equally likely, 300 draws all but surely show each one. The value
  // -1 means no sticker, and 0 must never appear.
  for (int i = 0; i < 300; ++i) {
    const UserProfile rival = Game::GetRandomProfile(2, 1);
    ASSERT_EQ(rival.nickname.size(), 6u);
    ASSERT_EQ(rival.nickname.find_first_of("0125IOQSZ"), std::string::npos);
    stickers.insert(rival.sticker);
  }
  EXPECT_EQ(stickers, (std::set{-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

}  // namespace
