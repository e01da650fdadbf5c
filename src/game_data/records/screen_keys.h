#pragma once

// The keys under which panels are registered in the panel table and pushed by the navigator.
namespace PanelType {

// No panel.
inline constexpr char UNKNOWN[] = "UNKNOWN";
// The root panel that a scene is built with.
inline constexpr char STATIC[] = "STATIC";

inline constexpr char AD_VIDEO[] = "ad_video";
inline constexpr char AGREEMENT[] = "agreement";
inline constexpr char PRIVACY_POLICY[] = "privacy_policy";
inline constexpr char SOCIAL_LOGIN[] = "social_login";
inline constexpr char COMPLETE_BUY[] = "complete_buy";
inline constexpr char REVIEW[] = "review";
inline constexpr char ATTEND[] = "attend";
inline constexpr char REWARD_ATTEND[] = "reward_attend";
inline constexpr char NEED_COIN[] = "need_coin";
inline constexpr char OPTION[] = "option";
inline constexpr char PAUSE[] = "pause";
inline constexpr char TITLE[] = "title";
inline constexpr char TUTORIAL[] = "tutorial";
inline constexpr char SHOP[] = "shop";
inline constexpr char CONFIRM_BUY_STICKER[] = "confirm_buy_sticker";
inline constexpr char BOOK[] = "book";
inline constexpr char GAME_SINGLE[] = "game_single";
inline constexpr char GAME_MULTI[] = "game_multi";
inline constexpr char LEVELUP[] = "levelup";
inline constexpr char TREASURE[] = "treasure";
inline constexpr char CONTINUE[] = "continue";
inline constexpr char RESULT[] = "result";
inline constexpr char RESULT_MULTI[] = "result_multi";
inline constexpr char MULTI_ENTER[] = "multi_enter";
inline constexpr char MATCHING[] = "matching";
inline constexpr char TEST_BIRDS[] = "test_birds";
inline constexpr char CONFIRM_DATA_SAVE[] = "confirm_data_save";
inline constexpr char CONFIRM_DATA_LOAD[] = "confirm_data_load";

}  // namespace PanelType

// The names of the scenes that the navigator loads.
namespace SceneType {

inline constexpr char SPLASH[] = "Splash";
inline constexpr char TITLE[] = "Title";
inline constexpr char GAME_SINGLE[] = "Game_Single";
inline constexpr char GAME_MULTI[] = "Game_Multi";
inline constexpr char GAME_SINGLE_FM[] = "Game_Single_FM";
inline constexpr char GAME_SINGLE_F3B[] = "Game_Single_F3B";

}  // namespace SceneType
