#pragma once

#include <string>
#include <type_traits>

#include "game_services/analytic_names.h"

struct ProductInfo;

// Turns the moments of the game (a button tapped, an ad opened, a game or a match ended) into named
// analytics events. Each is sent at once, or dropped when analytics has not started.
namespace AnalyticHelper {

// A place in the game: a member of one of the enumerations, or any text.
template <class Members>
struct Location {
  Location(Members member) : name(ToString(member)) {}
  Location(std::string text) : name(std::move(text)) {}
  Location(const char* text) : name(text) {}

  std::string name;
};

using RewardAdLocation = Location<RewardAdLocations>;
using InterstitialAdLocation = Location<InterstitialAdLocations>;

// Elapsed is the whole seconds that the ad took to load.
void ReportRewardAdClick(const RewardAdLocation& location);
void ReportRewardAdShow(const RewardAdLocation& location, int elapsed);
void ReportRewardAdEnd(const RewardAdLocation& location, bool success);
void ReportInterstitialAd(const InterstitialAdLocation& location);
void ReportInterstitialAdClick(const InterstitialAdLocation& location);
void ReportInterstitialAdShow(const InterstitialAdLocation& location, int elapsed);
void ReportInterstitialAdEnd(const InterstitialAdLocation& location, bool success);

void ReportCrossPromotionView(const std::string& location, const std::string& app);
void ReportCrossPromotionClick(const std::string& location, const std::string& app);
void ReportCrossPromotion(CrossPromotionLocations location, const std::string& app);

void ReportReviewAction(ReviewActions button);
void ReportButtonAction(EventNames event, const std::string& button);
template <class Actions>
requires std::is_enum_v<Actions>
void ReportButtonAction(EventNames event, Actions button) {
  ReportButtonAction(event, ToString(button));
}
void ReportTutorialAction(TutorialTypes type, bool isStart);

// The mode is the number of a GameMode, and the stage is the wave reached.
void ReportGameStart(int mode);
void ReportGameContinue(int mode, ContinueTypes how);
void ReportGameEnd(int mode, int stage);
void ReportMultiStart(int league);
void ReportMultiEnd(int league, MultiEndTypes end, int stage);

// Of the games service's player.
void ReportLogin();
void ReportBuy(const ProductInfo& product, BuyLocations where);
void ReportUse(const ProductInfo& product);

}  // namespace AnalyticHelper
