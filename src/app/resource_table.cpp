/*
 * Binds the strings by which scenes, panels, rows and pictures are asked for to the functions that
 * build them. Whole scenes go to engine::Scenes under a plain name, and the smaller pieces go to
 * engine::Resources under a path. The builders are handed over uncalled, so this table settles the
 * names and not the moment of building. It has to be filled before the first scene is loaded.
 */
#include "app/app.h"
#include "engine/assets/resources.h"
#include "engine/scene/scenes.h"
#include "play_field/birds/bird_templates.h"
#include "presentation/kit/kit_screens.h"
#include "screens/book/panel_book.h"
#include "screens/device/ad_screens.h"
#include "screens/device/games_service_screens.h"
#include "screens/dialogs/generic_panels.h"
#include "screens/dialogs/panel_ad.h"
#include "screens/dialogs/panel_confirm_cloud_data.h"
#include "screens/dialogs/panel_pause.h"
#include "screens/game/panel_game_single.h"
#include "screens/league/panel_game_multi.h"
#include "screens/league/panel_multi_enter.h"
#include "screens/league/panel_result_multi.h"
#include "screens/result/panel_continue.h"
#include "screens/result/panel_result.h"
#include "screens/result/panel_review.h"
#include "screens/result/result_list.h"
#include "screens/result/reward_panels.h"
#include "screens/shop/panel_shop.h"
#include "screens/shop/tab_items.h"
#include "screens/shop/tab_stickers.h"
#include "screens/title/consent_panels.h"
#include "screens/title/panel_option.h"
#include "screens/title/panel_splash.h"
#include "screens/title/panel_title.h"
#include "screens/title/panel_tutorial.h"
#include "screens/title/test_panels.h"

namespace Resources = engine::Resources;
namespace Scenes = engine::Scenes;

// StartGame calls this just before it loads "Splash". With the two steps swapped, that scene would
// be asked for before its name had a builder.
void RegisterResources() {
  Resources::Register("Backdrops/Transparent", kit::BuildTransparentBackdrop);
  Resources::Register("Backdrops/Gray", kit::BuildGrayBackdrop);
  Resources::Register("Backdrops/Black", kit::BuildBlackBackdrop);

  // The splash, the title and what opens from it.
  Scenes::Register("Splash", BuildSplashScene);
  // Scenes and resources are registered through separate calls, so a new entry must go through the
  // one that matches how it will be asked for.
  Scenes::Register("Title", BuildTitleScene);
  Resources::Register("Panels/agreement", BuildAgreementPanel);
  Resources::Register("Panels/privacy_policy", BuildPrivacyPolicyPanel);
  Resources::Register("Panels/option", BuildOptionPanel);
  Resources::Register("Panels/tutorial", BuildTutorialPanel);
  Resources::Register("Panels/test_birds", BuildTestBirdsPanel);
  // This path is a constant that the engine declares, so engine and game share one spelling. The
  // literal paths around it have no such link: renaming one here means changing the text wherever
  // it is asked for.
  Resources::Register(engine::DeviceScreen::kPrivacyPage, BuildPrivacyPage);

  // The field and the single-player games.
  RegisterBirdPictures();
  Resources::Register("Coin/Coin", BuildCoin);
  Resources::Register("Coin/Treasure", BuildTreasure);
  Resources::Register("Coin/HudScore", BuildHudScore);
  Resources::Register("Field/BirdItem", BuildBirdItem);
  // The three single-player scenes have a builder each as well as a name each, so pointing one
  // name at another builder leaves the other two entries as they are.
  Scenes::Register("Game_Single", BuildGameSingleScene);
  Scenes::Register("Game_Single_F3B", BuildGameSingleF3BScene);
  Scenes::Register("Game_Single_FM", BuildGameSingleFMScene);

  // What opens over a game.
  Resources::Register("Panels/pause", BuildPausePanel);
  Resources::Register("Panels/need_coin", BuildNeedCoinPanel);
  Resources::Register("Panels/social_login", BuildSocialLoginPanel);
  Resources::Register("Panels/ad_video", BuildAdVideoPanel);
  Resources::Register("Panels/ad_interstitial", BuildAdInterstitialPanel);
  Resources::Register("Panels/confirm_data_load", BuildConfirmDataLoadPanel);
  Resources::Register("Panels/confirm_data_save", BuildConfirmDataSavePanel);
  Resources::Register("Panels/continue", BuildContinuePanel);
  Resources::Register("Panels/levelup", BuildLevelupPanel);
  Resources::Register("Panels/treasure", BuildTreasurePanel);
  Resources::Register("Panels/result", BuildResultPanel);
  Resources::Register("Panels/review", BuildReviewPanel);
  // A row is registered by itself, apart from the panels, so it has its own path and can be asked
  // for separately.
  Resources::Register("Rows/Result", BuildResultRow);

  // The shop and the bird book.
  Resources::Register("Panels/shop", BuildShopPanel);
  Resources::Register("Panels/complete_buy", BuildCompleteBuyPanel);
  Resources::Register("Panels/confirm_buy_sticker", BuildConfirmBuyStickerPanel);
  // The sticker and book rows take their paths from named constants declared outside this table,
  // so a changed path needs no edit here.
  Resources::Register(kStickerRowPath, BuildStickerRow);
  Resources::Register("Panels/book", BuildBookPanel);
  Resources::Register(kBookRowPath, BuildBookRow);

  // The league.
  Resources::Register("Panels/multi_enter", BuildMultiEnterPanel);
  Resources::Register("Panels/matching", BuildMatchingPanel);
  Resources::Register("Panels/result_multi", BuildResultMultiPanel);
  Scenes::Register("Game_Multi", BuildGameMultiScene);

  // The screens of the device's stand-ins.
  Resources::Register(engine::DeviceScreen::kAdvert, BuildAdvertScreen);
  // Like the other device screens, this one is keyed by the engine's own constant, so an entry
  // dropped here leaves that constant without a builder.
  Resources::Register(engine::DeviceScreen::kAdTestSuite, BuildAdTestSuiteScreen);
  Resources::Register(engine::DeviceScreen::kLeaderboards, BuildLeaderboardScreen);
  Resources::Register(engine::DeviceScreen::kAchievements, BuildAchievementScreen);
}
