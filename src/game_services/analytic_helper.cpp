/*
 * Builds the text parameters of each game event and hands them to the analytics service. Most
 * functions go through Report, which sends an enumeration member under its own name; logins,
 * purchases and uses call dedicated tracking functions instead. The names come from NameAt, which
 * picks a word out of a comma-separated list by position.
 */
#include "game_services/analytic_helper.h"

#include "game_data/records/money.h"
#include "services/analytics/analytic_control.h"
#include "services/social/social_control.h"

namespace AnalyticHelper {
namespace {

namespace AnalyticControl = Jorvu::AnalyticControl;
using std::to_string;

void Report(EventNames event, Jorvu::TextMap parameters) {
  AnalyticControl::TrackCustomEvent(ToString(event), std::move(parameters));
}

// Parameters are text, so a bool travels as a digit.
std::string Flag(bool value) { return value ? "1" : "0"; }

// Such as "sticker:3".
std::string ItemName(const ProductInfo& product) {
  // A word's position is the number of product.type, so the order must follow that enumeration: 5
  // gives "sticker".
  constexpr std::string_view kTypes = "continueGame, coin, life, time, eraser, sticker, bird";
  return detail::NameAt(kTypes, static_cast<int>(product.type)) + ":" + to_string(product.id);
}

}  // namespace

// Each step drops one name by cutting after the next space. For "a, b, c" and position 2 the rest
// is "b, c", then "c"; position 3 empties the list and answers "3". The names must therefore be
// separated by a comma and a space, and hold no space themselves.
std::string detail::NameAt(std::string_view names, int position) {
  for (int i = 0; i < position && !names.empty(); ++i) {
    const size_t space = names.find(' ');
    names = space == names.npos ? "" : names.substr(space + 1);
  }
  // A negative position skips the loop with the whole list still in hand, so without its own test
  // -1 would read as the first name.
  if (position < 0 || names.empty()) return to_string(position);
  return std::string(names.substr(0, names.find(',')));
}

void ReportRewardAdClick(const RewardAdLocation& location) {
  Report(EventNames::AD_CLICK, {{"name", location.name}});
}

void ReportRewardAdShow(const RewardAdLocation& location, int elapsed) {
  Report(EventNames::AD_OPEN, {{"name", location.name}, {"elapsed", to_string(elapsed)}});
}

void ReportRewardAdEnd(const RewardAdLocation& location, bool success) {
  Report(EventNames::AD_END, {{"name", location.name}, {"success", Flag(success)}});
}

void ReportInterstitialAd(const InterstitialAdLocation& location) {
  // The short form counts as a click, so calling both for one tap would send the event twice.
  ReportInterstitialAdClick(location);
}

void ReportInterstitialAdClick(const InterstitialAdLocation& location) {
  Report(EventNames::VIDEO_CLICK, {{"name", location.name}});
}

void ReportInterstitialAdShow(const InterstitialAdLocation& location, int elapsed) {
  Report(EventNames::VIDEO_OPEN, {{"name", location.name}, {"elapsed", to_string(elapsed)}});
}

void ReportInterstitialAdEnd(const InterstitialAdLocation& location, bool success) {
  Report(EventNames::VIDEO_SHOW, {{"name", location.name}, {"success", Flag(success)}});
}

void ReportCrossPromotionView(const std::string& location, const std::string& app) {
  Report(EventNames::CROSSPROMOTION_VIEW, {{"name", location}, {"app", app}});
}

void ReportCrossPromotionClick(const std::string& location, const std::string& app) {
  Report(EventNames::CROSSPROMOTION_CLICK, {{"name", location}, {"app", app}});
}

void ReportCrossPromotion(CrossPromotionLocations location, const std::string& app) {
  // Like the interstitial short form, this is sent as a click; views have to be reported
  // separately.
  ReportCrossPromotionClick(ToString(location), app);
}

void ReportReviewAction(ReviewActions button) {
  // The enumeration picks the template overload, which turns the button into its name and calls
  // the text overload below.
  ReportButtonAction(EventNames::REVIEW_ACTION, button);
}

void ReportButtonAction(EventNames event, const std::string& button) {
  Report(event, {{"button", button}});
}

void ReportTutorialAction(TutorialTypes type, bool isStart) {
  // The phase is told by the event itself, not by a parameter.
  Report(isStart ? EventNames::TUTORIAL_START : EventNames::TUTORIAL_END,
         {{"type", ToString(type)}});
}

void ReportGameStart(int mode) { Report(EventNames::PLAY_START, {{"mode", to_string(mode)}}); }

void ReportGameContinue(int mode, ContinueTypes how) {
  Report(EventNames::PLAY_CONTINUE, {{"mode", to_string(mode)}, {"name", ToString(how)}});
}

void ReportGameEnd(int mode, int stage) {
  Report(EventNames::PLAY_END, {{"mode", to_string(mode)}, {"stage", to_string(stage)}});
}

void ReportMultiStart(int league) {
  Report(EventNames::MULTI_START, {{"league", to_string(league)}});
}

void ReportMultiEnd(int league, MultiEndTypes end, int stage) {
  Report(EventNames::MULTI_END,
         {{"league", to_string(league)}, {"end", ToString(end)}, {"stage", to_string(stage)}});
}

void ReportLogin() {
  const auto& social = Jorvu::SocialControl::instance();
  // The user is set first, so that the login is tracked with the user already known.
  AnalyticControl::SetUserId(social.userId(), social.userName());
  AnalyticControl::TrackLogin(social.userId(), social.type());
}

void ReportBuy(const ProductInfo& product, BuyLocations where) {
  AnalyticControl::TrackBuy(ItemName(product), product.amount, ToString(where));
}

void ReportUse(const ProductInfo& product) {
  AnalyticControl::TrackUse(ItemName(product), product.amount, "");
}

}  // namespace AnalyticHelper
