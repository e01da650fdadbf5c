// The analytics events that a whole game sends, in the order the collected data will show them.

#include <cctype>

#include "engine/device/ad_network.h"
#include "game_data/game_data.h"
#include "game_data/tables/constants.h"
#include "presentation/navigation/navigation_controller.h"
#include "services/ads/ad_control.h"
#include "support/analytics_lines.h"
#include "support/play_test.h"

namespace {

using Lines = std::vector<std::string>;

class GameEventsTest : public PlayTest {
 protected:
  // The tutorial flag and the ad setup come before the launch, so the game opens straight on its
  // waves. One right answer, then wrong ones until no life is left, bring up the continue panel.
  void ReachTheOffer() {
    GameData::instance().SetTutorialClearFlag();
    Jorvu::AdControl::instance().Init(Constants::AD_OPTIONS(), true, false);
    Launch("Game_Single");
    AwaitWave();
    TapBird("CORRECT");
    LoseEveryLife();
    AwaitPanel("continue");
  }

  void LoseEveryLife() {
    // Lives are read anew on each turn, so the loop needs no fixed count and taps nothing when
    // none are left.
    while (State().lives > 0) {
      AwaitWave();
      Wait(0.3);
      TapBird("WRONG");
    }
  }

  // The game's own events so far; how long an ad took to load depends on the run, so it reads "*".
  // Plain string work rather than <regex>, which trips GCC 12's uninitialised-use warning at -O1.
  static Lines Events() {
    Lines events;
    // Taking the lines uses them up: a second call in the same test answers only what was sent
    // since the first.
    for (std::string line : TakeAnalyticsLines()) {
      if (!line.starts_with("AD_") && !line.starts_with("PLAY_") && !line.starts_with("REVIEW_"))
        continue;
      constexpr std::string_view kElapsed = "elapsed=";
      if (const size_t at = line.find(kElapsed); at != std::string::npos) {
        // Only the digits go: "elapsed=137" becomes "elapsed=*", and whatever follows them in the
        // line stays.
        size_t end = at + kElapsed.size();
        while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
        line.replace(at + kElapsed.size(), end - at - kElapsed.size(), "*");
      }
      events.push_back(std::move(line));
    }
    return events;
  }
};

TEST_F(GameEventsTest, AGameContinuedByAVideoReportsTheAdThenTheContinueThenTheEnd) {
  ReachTheOffer();
  Tap("btnAd");
  AwaitWave(15);
  EXPECT_EQ(Events(),
            (Lines{"PLAY_START mode=0", "AD_CLICK name=continueGame",
                   "AD_OPEN name=continueGame elapsed=*", "AD_END name=continueGame success=1",
                   "PLAY_CONTINUE mode=0 name=ad"}));

  LoseEveryLife();
  AwaitPanel("result");
  // Read while the result is still up, since PLAY_END must name the wave at which this game ended.
  const int wave = State().wave;
  player().Back();
  AwaitScene("Title");
  EXPECT_EQ(Events(),
            (Lines{"PLAY_END mode=0 stage=" + std::to_string(wave), "PLAY_RESULT button=close"}));
}

TEST_F(GameEventsTest, AVideoThatFailsReportsItsEndWithoutAnOpening) {
  engine::AdNetwork::instance().conditions.failToLoad = true;
  ReachTheOffer();
  // Drops what the game sent on its way to the offer, such as PLAY_START, so that the comparison
  // below holds the ad's events alone.
  Events();
  Tap("btnAd");
  Wait(1);
  AwaitPanel("continue");
  EXPECT_EQ(Events(), (Lines{"AD_CLICK name=continueGame", "AD_END name=continueGame success=0"}));
}

TEST_F(GameEventsTest, AStarIsFollowedByWhatTheRatingLeadsTo) {
  Launch("Title");
  AwaitScene("Title");
  // One star must end in "close" and five in "yes", each after its own star event.
  for (const char* star : {"1", "5"}) {
    Jorvu::UINavigationController::instance()->PushPanel("review");
    Tap(std::string("btnStar") + star);
    Wait(2);
  }
  EXPECT_EQ(Events(), (Lines{"REVIEW_ACTION button=star1", "REVIEW_ACTION button=close",
                             "REVIEW_ACTION button=star5", "REVIEW_ACTION button=yes"}));
}

}  // namespace
