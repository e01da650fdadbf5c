/*
 * Plays rewarded videos, interstitials and banners through AdControl on a simulated network and
 * clock, and checks what the game is told and when. Start brings the ad service up, Show asks for
 * a rewarded video, and the recorder handed along puts the answer into the fixture's results, from
 * which Outcome takes it out again. Conditions set on the network stay in force for later shows
 * until a test replaces them.
 */
#include "core/timing/task.h"
#include "engine/assets/resources.h"
#include "engine/device/ad_network.h"
#include "services/ads/ad_control.h"
#include "services/ads/ad_service_editor.h"
#include "storage/prefs/encrypted_player_prefs.h"
#include "support/engine_test.h"

namespace Jorvu {
namespace {

using engine::AdNetwork;
using Results = std::vector<bool>;

class AdsTest : public EngineTest {
 protected:
  static AdControl& ads() { return AdControl::instance(); }
  static AdNetwork& network() { return AdNetwork::instance(); }
  static engine::SceneObject* advert() { return engine::Scenes::Find("Advert"); }

  // An empty builder is registered for the advert screen, so that an opened ad becomes a scene
  // object which advert() can find.
  void Start(bool checkConsent = true) {
    engine::Resources::Register(engine::DeviceScreen::kAdvert, [](engine::SceneObject&) {});
    ads().Init({{"VIDEO", "video"}, {"INTERSTITIAL", "pause"}}, checkConsent, false);
  }

  AdControl::Result Recorder() {
    return {this, [this](bool result) { results.push_back(result); }};
  }
  void Show() { ads().ShowRewardVideo(Recorder(), 5); }

  // Emptying results lets a test call this once per show: the next call waits for a new answer
  // instead of reading the old one. If no answer came, at(0) throws rather than reading past the
  // end.
  bool Outcome() {
    EXPECT_TRUE(WaitUntil([this] { return !results.empty(); }));
    EXPECT_EQ(results.size(), 1u);
    return std::exchange(results, {}).at(0);
  }

  Results results;
};

TEST_F(AdsTest, APreloadedVideoOpensAtOnceAndPaysAfterFiveSeconds) {
  Start();
  ads().FetchRewardVideo();
  Wait(1);
  int openings = 0;
  ads().onOpenedAd()->AddListener({this, [&] { ++openings; }});
  Show();
  EXPECT_TRUE(advert());
  // The two waits put the checks on either side of the five seconds, at 4.9 and at 5.1.
  Wait(4.9);
  EXPECT_EQ(results, Results{});
  Wait(0.2);
  EXPECT_EQ(results, Results{true});
  EXPECT_FALSE(advert());
  EXPECT_EQ(network().loadCount(), 2) << "the next one is loading";

  results.clear();
  Show();
  EXPECT_TRUE(Outcome());
  EXPECT_EQ(openings, 1) << "a listener serves one show";
}

TEST_F(AdsTest, EveryWayOfEndingGivesOneResultAndTheNextShowWorks) {
  // The limit of 5 that Show passes covers the load alone: 4 s of loading followed by the five
  // seconds of the ad still pay, while 7 s of loading time out. A reward 0.3 s late counts and one
  // 0.7 s late does not, so the wait for it ends between the two.
  const struct {
    const char* name;
    AdNetwork::Conditions conditions;
    bool rewarded;
    bool timedOut;
  } cases[] = {
      {"slow load", {.loadSeconds = 4}, true, false},
      {"load past the time-out", {.loadSeconds = 7}, false, true},
      {"failed load", {.failToLoad = true}, false, false},
      {"failed show", {.failToShow = true}, false, false},
      {"late reward", {.lateRewardSeconds = 0.3}, true, false},
      {"reward too late", {.lateRewardSeconds = 0.7}, false, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    Restart();
    Start();
    network().conditions = test.conditions;
    Show();
    EXPECT_EQ(Outcome(), test.rewarded);
    EXPECT_EQ(ads().isRequestVideoTimeout(), test.timedOut);
    // Eight seconds reach past the 7 s load, so an ad that arrives after its show timed out would
    // be caught opening or answering a second time.
    Wait(8);
    EXPECT_FALSE(advert());
    EXPECT_EQ(results, Results{});

    network().conditions = {};
    Show();
    EXPECT_TRUE(Outcome());
  }
}

// Two seconds on each side of the pause make 4 of the 5 needed. If the 30 paused seconds counted,
// the ad would be gone, and the ASSERT would stop the test before a null advert() is used.
TEST_F(AdsTest, ClosingEarlyOrLeavingTheGameEarnsNothing) {
  Start();
  Show();
  Wait(2);
  run->SetPaused(true);
  Wait(30);
  run->SetPaused(false);
  Wait(2);
  ASSERT_TRUE(advert());
  advert()->Destroy();
  EXPECT_FALSE(Outcome());
}

// The answers are read without any wait, so a refusal may not be put off to a later frame. The
// consent query between the first two shows does not replace Init.
TEST_F(AdsTest, AShowFailsAtOnceWithoutABackendBeforeInitOrOffline) {
  Show();
  ads().GetGDPRConsent();
  Show();
  Start();
  engine::CurrentRun().reachable = false;
  Show();
  ads().FetchAll();
  EXPECT_EQ(results, Results(3, false));
  EXPECT_EQ(network().loadCount(), 0);
}

// Ten seconds pass both the limit at 5 and the load at 7. The load time is still 7 for the last
// show, where a fresh load would time out, so its reward has to come from the ad that finished
// loading after the cancel.
TEST_F(AdsTest, ACancelledShowIsNeverAnsweredAndItsTimeOutDiesWithIt) {
  Start();
  network().conditions.loadSeconds = 7;
  Show();
  Wait(1);
  ads().CancelRewardVideo();
  Wait(10);
  EXPECT_EQ(results, Results{});
  EXPECT_FALSE(advert());
  EXPECT_FALSE(ads().isRequestVideoTimeout());
  Show();
  EXPECT_TRUE(Outcome());
}

TEST_F(AdsTest, AnAdThatLoadedAfterItsShowGaveUpOfflineStillAnswersTheNextShow) {
  Start();
  network().conditions.loadSeconds = 7;
  Show();
  engine::CurrentRun().reachable = false;
  EXPECT_FALSE(Outcome());
  Wait(3);
  engine::CurrentRun().reachable = true;
  Show();
  EXPECT_TRUE(Outcome());
}

// The load and the delayed call are both due after zero seconds. Two loads are expected, this ad
// and its successor; a second play would add another answer or load.
TEST_F(AdsTest, AShowInTheVeryFrameOfTheLoadPlaysOnce) {
  Start();
  network().conditions.loadSeconds = 0;
  ads().FetchRewardVideo();
  TaskUtil::DelayCall(0, {this, [this] { Show(); }});
  EXPECT_TRUE(Outcome());
  EXPECT_EQ(network().loadCount(), 2);
}

// The first callback starts a new show instead of recording, so the single result Outcome finds
// belongs to the second show.
TEST_F(AdsTest, AShowAskedForByTheResultOfTheLastIsAnsweredToo) {
  Start();
  ads().ShowRewardVideo({this, [this] { Show(); }}, 5);
  Wait(6);
  EXPECT_TRUE(Outcome());
}

// Closed after one second, an interstitial still answers true, unlike a rewarded video.
TEST_F(AdsTest, AnInterstitialCountsOnceOpenedAndFailsWithoutAUnitId) {
  Start();
  ads().ShowInterstitial(Recorder(), 5);
  Wait(1);
  advert()->Destroy();
  EXPECT_TRUE(Outcome());

  Restart();
  ads().Init({{"VIDEO", "video"}}, true, true);
  ads().ShowInterstitial(Recorder(), 5);
  EXPECT_FALSE(Outcome());
}

// Row three refuses consent but switches the check off, and consent is stored as given. The
// default of -1 tells a missing entry from a stored 0.
TEST_F(AdsTest, ConsentIsStoredEverywhereAndPassedOnWhereTheLawAsksForIt) {
  const struct {
    const char* locale;
    bool consent, checkConsent, stored, unpersonalised;
    size_t partnersTold;
  } cases[] = {
      {"de_DE", false, true, false, true, 5},
      {"de_DE", true, true, true, false, 5},
      {"de_DE", false, false, true, false, 5},
      {"en_US", false, false, false, false, 0},
  };
  for (const auto& test : cases) {
    config.locale = test.locale;
    Restart();
    ads().SetGDPRConsent(test.consent);
    Start(test.checkConsent);
    ads().FetchAll();
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("_GDPR_CONSENT", -1), test.stored);
    EXPECT_EQ(network().lastRequest().extras.contains("npa"), test.unpersonalised);
    const auto& told = network().partnerConsents();
    ASSERT_EQ(told.size(), test.partnersTold);
    // front() and back() need at least one entry, and the en_US row has none.
    if (told.empty()) continue;
    for (size_t i = 0; i < told.size(); ++i) EXPECT_EQ(told[i].partner, static_cast<int>(i));
    EXPECT_EQ(told.front().settings.at("consentString"), test.stored ? "1" : "0");
    EXPECT_EQ(told.back().settings.at("status"), test.stored ? "accepted" : "denied");
  }
}

TEST_F(AdsTest, TheDeviceCountsAsStartedAtOnceButSaysSoLater) {
  ads().Init({}, true, false, Recorder());
  EXPECT_TRUE(ads().available());
  EXPECT_EQ(results, Results{});
  EXPECT_TRUE(Outcome());
}

// The reward arrives before the banner's three seconds are over, hence hidden first and visible
// after the extra wait.
TEST_F(AdsTest, TheSimulatedBackendRewardsAndDelaysItsFirstBanner) {
  ads().Init(std::make_unique<AdServiceEditor>(), {}, true, false);
  ads().SetFirstBannerDelay(3);
  ads().ShowBanner();
  Show();
  EXPECT_TRUE(Outcome());
  EXPECT_FALSE(ads().isVisibleBanner());
  Wait(3);
  EXPECT_TRUE(ads().isVisibleBanner());
}

}  // namespace
}  // namespace Jorvu
