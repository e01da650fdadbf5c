#pragma once

#include <string>
#include <string_view>

// The words of the game's analytics vocabulary. A member is sent as its name, so renaming one
// changes the collected data.
namespace AnalyticHelper {

namespace detail {
// The name at a position of "a, b, c"; a position without one reads as its number.
std::string NameAt(std::string_view names, int position);
}  // namespace detail

// Declares an enumeration and its ToString from one list, so that the two cannot drift apart.
#define ANALYTIC_NAMES(Type, ...)                                  \
  enum class Type { __VA_ARGS__ };                                 \
  inline std::string ToString(Type member) {                       \
    return detail::NameAt(#__VA_ARGS__, static_cast<int>(member)); \
  }

ANALYTIC_NAMES(EventNames, AD_CLICK, AD_OPEN, AD_END, VIDEO_CLICK, VIDEO_OPEN, VIDEO_SHOW,
               CROSSPROMOTION_VIEW, CROSSPROMOTION_CLICK, AGREEMENT_ACTION, ATTEND_ACTION,
               REVIEW_ACTION, TITLE_ACTION, OPTION_ACTION, SHOP_ACTION, TUTORIAL_START,
               TUTORIAL_END, INGAME_ACTION, PAUSE_ACTION, RESULT_ACTION, PLAY_START, PLAY_CONTINUE,
               PLAY_RESULT, PLAY_END, MULTI_ACTION, MULTI_START, MULTI_END)
ANALYTIC_NAMES(RewardAdLocations, shopitem1, shopitem2, shopitem3, sticker, continueGame, ticket1,
               ticket2, ticket3)
ANALYTIC_NAMES(InterstitialAdLocations, pause, result)
ANALYTIC_NAMES(CrossPromotionLocations, title, result)
ANALYTIC_NAMES(AgreementActions, first_agree, first_withdraw, option_agree, option_withdraw,
               option_privacypolicy)
ANALYTIC_NAMES(ReviewActions, close, yes, star1, star2, star3, star4, star5)
ANALYTIC_NAMES(ReviewLocations, ingame, levelup)
ANALYTIC_NAMES(BuyLocations, title, result, slot, more)
ANALYTIC_NAMES(RewardActions, close, claim, claim_free, more)
ANALYTIC_NAMES(TitleActions, setting, help, rank, achievement, shop, book, play, multi)
ANALYTIC_NAMES(OptionActions, language, rate, credit, contact, moregames, policy, login, logout,
               rank, achievement)
ANALYTIC_NAMES(TutorialTypes, ingame)
ANALYTIC_NAMES(InGameActions, pause, useitem1, useitem2, useitem3)
ANALYTIC_NAMES(MultiActions, sticker, league1, league2, league3, league1ad, league2ad, league3ad)
ANALYTIC_NAMES(MultiEndTypes, gameEnd, allDead, userDead, disconnect)
ANALYTIC_NAMES(ResultActions, start, close, shop, book)
ANALYTIC_NAMES(ContinueTypes, coin, ad)

#undef ANALYTIC_NAMES

}  // namespace AnalyticHelper
