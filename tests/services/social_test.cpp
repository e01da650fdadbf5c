/*
 * Runs the social control against a simulated games service, whose conditions make sign-in slow or
 * refused and make requests fail or throw. Callbacks append to two lists in the fixture, results
 * and pages. A test makes its calls, steps the engine so that the answers can arrive, then
 * compares what was collected. Restart stands for a new launch, so what still holds after it came
 * from saved data or was loaded back from the service.
 */
#include "services/social/social_achieve_keys.h"
#include "services/social/social_control.h"
#include "services/social/social_ranks.h"
#include "storage/prefs/encrypted_player_prefs.h"
#include "support/engine_test.h"

namespace Jorvu {
namespace {

using EncryptedPlayerPrefs::GetInt;
using Results = std::vector<bool>;
using Page = std::optional<SocialControl::UserRanks>;

class SocialTest : public EngineTest {
 protected:
  static SocialControl& social() { return SocialControl::instance(); }
  static auto& conditions() { return engine::GamesService::instance().conditions; }

  SocialControl::Result Recorder() {
    return {this, [this](bool result) { results.push_back(result); }};
  }
  SocialRanks::OnFetched PageRecorder() {
    return {this, [this](const Page& page) { pages.push_back(page); }};
  }

  // Steps twice so that pending answers arrive, then empties the list. Each comparison therefore
  // sees just the answers since the previous one, and an empty result means nobody was called.
  Results Answers() {
    Step(2);
    return std::exchange(results, {});
  }

  void SignIn() {
    social().Login();
    Step();
  }

  Results results;
  std::vector<Page> pages;
};

TEST_F(SocialTest, APlayerWhoWasRefusedOnceIsNotAskedAgainUnlessForced) {
  conditions().refuseSignIn = true;
  social().Check(Recorder());
  EXPECT_EQ(Answers(), Results{false});
  EXPECT_EQ(GetInt("_SOCIAL_ACCESSED"), 1);
  EXPECT_EQ(GetInt("_SOCIAL_FIRST_LOGIN"), 1);
  EXPECT_EQ(social().type(), "99");
  EXPECT_TRUE(social().userName().starts_with("User#"));

  // The same unforced call fails before the forced sign-in and succeeds after it, so the outcome
  // rests on saved state that outlives Restart.
  for (const auto& [forceRetry, signedIn] :
       {std::pair{false, false}, {true, true}, {false, true}}) {
    Restart();
    social().Check(Recorder(), forceRetry);
    EXPECT_EQ(Answers(), Results{signedIn});
  }
  EXPECT_EQ(GetInt("_SOCIAL_FIRST_LOGIN"), 2);
  EXPECT_EQ(social().type(), "7");
}

TEST_F(SocialTest, AStalledSignInFailsEveryCallerOnceAndItsLateAnswerStillCounts) {
  conditions().signInSeconds = 15;
  social().Check(Recorder());
  social().ShowLeaderboard(Recorder());
  // The timeout lies between the two waits: nothing at 12.8 seconds, both callers failed at about
  // 13.1. The service answers at 15, inside the last wait; that signs the player in but must not
  // call the two callers again.
  Wait(12.8);
  EXPECT_EQ(Answers(), Results{});
  Wait(0.3);
  EXPECT_EQ(Answers(), Results(2, false));
  Wait(3);
  EXPECT_EQ(Answers(), Results{});
  EXPECT_TRUE(social().canUse());
  EXPECT_EQ(GetInt("_SOCIAL_LOGGED_IN"), 1);
}

TEST_F(SocialTest, HandlersDoNotOutliveTheirScene) {
  engine::Scenes::Register("Next", [](engine::SceneObject&) {});
  conditions().signInSeconds = 1;
  bool started = false;
  social().RegistLoginHandle({this, [&] { started = true; }}, Recorder());
  social().Login();
  // Login has already run the start handler. The answer comes a second later, in the next scene,
  // so sign-in completes while its result handler is gone.
  engine::Scenes::Load("Next");
  Wait(2);
  EXPECT_TRUE(started && social().canUse());
  EXPECT_EQ(Answers(), Results{});
}

TEST_F(SocialTest, OnlyProgressThatRaisesWhatWasReportedReachesTheService) {
  // What the service loads back are the game's own achievements.
  const char* a = SocialAchieveKeys::ACHIEVE_FIND_KEYS[0];
  const char* b = SocialAchieveKeys::ACHIEVE_FIND_KEYS[1];
  social().SetAchievement(a, 90, Recorder());
  EXPECT_EQ(Answers(), Results{false}) << "signed out";
  SignIn();
  social().SetAchievement(a, 60);
  social().SetAchievement(b, 100);
  // Lets both reports be answered before requests begin to fail.
  Step();

  for (const bool afterRestart : {false, true}) {
    if (afterRestart) {
      Restart();
      SignIn();
      social().LoadAchievements();
      Step();
    }
    // From here on only a skipped report can succeed.
    conditions().failRequests = true;
    // With 60 reported for a, 40 and 60 are skipped and count as success. 70 must be sent and
    // fails; the second 70 fails too, which shows that a failed report is not remembered as
    // reported.
    const struct {
      const char* id;
      float progress;
      bool skipped;
    } cases[] = {{a, 40, true},  {a, 60, true},  {b, 100, true},
                 {a, 70, false}, {a, 70, false}, {"", 1, false}};
    for (const auto& test : cases) {
      social().SetAchievement(test.id, test.progress, Recorder());
      EXPECT_EQ(Answers(), Results{test.skipped}) << test.id << " " << test.progress;
    }
  }
}

TEST_F(SocialTest, AServiceThatThrowsIsLoggedAndTheGameGoesOn) {
  SignIn();
  conditions().throwOnRequests = true;
  social().SetScore("board", 1, Recorder());
  social().SetAchievement("a", 1, Recorder());
  // Each throwing request logs one error, and its callback is not called.
  EXPECT_EQ(TakeErrors().size(), 2u);
  EXPECT_EQ(Answers(), Results{});
}

TEST_F(SocialTest, APageNamesItsPlayersOnceEach) {
  SignIn();
  // Asked for before any score is set, so the player's own row has rank -1. The second request
  // follows the score and finds 1200.
  social().LoadScores("board", 1, 10, PageRecorder());
  social().SetScore("board", 1200);
  social().LoadScores("board", 1, 10, PageRecorder());
  Step(3);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].value().me.rank, -1);
  EXPECT_EQ(pages[1].value().me.score, 1200);
  EXPECT_EQ(pages[1]->ranks.at(0).name, "Player");

  // The player x appears twice; the first row, with score 9, is kept and the later 7 is dropped.
  const auto rows = social().ParseScores({{"x", 9, 1}, {"y", 8, 2}, {"x", 7, 3}});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].score, 9);
  EXPECT_EQ(rows[1].name, "y");
}

TEST_F(SocialTest, RanksAreFetchedOneAtATimeAndEvenAFailureIsKept) {
  SignIn();
  conditions().failRequests = true;
  for (const char* id : {"first", "second", "second"})
    SocialRanks::Fetch(id, 1, 10, PageRecorder());
  // The first request has already failed by now, while "second" is still waiting and so succeeds.
  // Its duplicate adds no page. Fetching "first" again yields the kept failure at once, without a
  // step, which makes three pages.
  conditions().failRequests = false;
  Step(4);
  SocialRanks::Fetch("first", 1, 10, PageRecorder());
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(!pages[0] && pages[1] && !pages[2]);
}

}  // namespace
}  // namespace Jorvu
