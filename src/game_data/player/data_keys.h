#pragma once

// The values that the player data publishes to the widgets bound to it. The settings are bool and
// the rest int.
namespace DataKey {

inline constexpr char SETTING_USE_SFX[] = "SETTING_USE_SFX";
inline constexpr char SETTING_USE_BGM[] = "SETTING_USE_BGM";
inline constexpr char SETTING_USE_VIBRATE[] = "SETTING_USE_VIBRATE";
inline constexpr char COIN[] = "COIN";
inline constexpr char ITEM_1[] = "ITEM_1";
inline constexpr char ITEM_2[] = "ITEM_2";
inline constexpr char ITEM_3[] = "ITEM_3";
inline constexpr char SCORE_BEST[] = "SCORE_BEST";
inline constexpr char SCORE_NOW[] = "SCORE_NOW";
inline constexpr char WAVE[] = "WAVE";
inline constexpr char PRICE_ITEM_1[] = "PRICE_ITEM_1";
inline constexpr char PRICE_ITEM_2[] = "PRICE_ITEM_2";
inline constexpr char PRICE_ITEM_3[] = "PRICE_ITEM_3";
inline constexpr char PRICE_CONTINUE[] = "PRICE_CONTINUE";
inline constexpr char PRICE_TICKET_1[] = "PRICE_TICKET_1";
inline constexpr char PRICE_TICKET_2[] = "PRICE_TICKET_2";
inline constexpr char PRICE_TICKET_3[] = "PRICE_TICKET_3";

}  // namespace DataKey
