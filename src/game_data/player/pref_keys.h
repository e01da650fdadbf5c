/*
 * Names the preferences under which GameData keeps its state, so that loading, the screens'
 * switches and the snapshot reach a value by the same text. Some are whole keys; others are
 * beginnings, or a format, that code completes with an id, a location or a flag. The snapshot
 * finds the counters of two such beginnings by searching the stored keys for them.
 */
#pragma once

// The preference keys of the player's state. Saves on players' machines depend on these texts.
struct PlayerPrefKeys {
  // Holds the value that MakeSecret derives from the coins, birds and stickers.
  static constexpr char PF_KEY_SECRET[] = "_EPPM";
  static constexpr char PF_KEY_CHARACTERS[] = "_CHARACTERS";
  static constexpr char PF_KEY_SELECTED_CHARACTER[] = "_SELECTED_CHARACTER";
  static constexpr char PF_KEY_NEW_CHARACTERS[] = "_NEW_CHARACTERS";
  static constexpr char PF_KEY_STICKERS[] = "_STICKERS";
  static constexpr char PF_KEY_SELECTED_STICKER[] = "_SELECTED_STICKER";
  static constexpr char PF_KEY_COIN[] = "_COIN";
  static constexpr char PF_KEY_COIN_QUEUE[] = "_COIN_QUEUE";
  static constexpr char PF_KEY_ITEM_1[] = "_ITEM_1";
  static constexpr char PF_KEY_ITEM_2[] = "_ITEM_2";
  static constexpr char PF_KEY_ITEM_3[] = "_ITEM_3";
  static constexpr char PF_KEY_SCORE_BEST[] = "_SCORE_BEST";
  static constexpr char PF_KEY_MULTI_SCORE[] = "_MULTI_SCORE";
  // 0 while no streak runs, otherwise the place being repeated, 1 or 4.
  static constexpr char PF_KEY_MULTI_RANK_LAST[] = "_MULTI_RANK_LAST";
  static constexpr char PF_KEY_MULTI_PLAY_COUNT[] = "_MULTI_PLAY_COUNT";
  static constexpr char PF_KEY_MULTI_RESULT_COUNT[] = "_MULTI_RESULT_COUNT";
  static constexpr char PF_KEY_USE_SFX[] = "_USE_SFX";
  static constexpr char PF_KEY_USE_BGM[] = "_USE_BGM";
  static constexpr char PF_KEY_USE_VIBRATE[] = "_USE_VIBRATE";
  static constexpr char PF_KEY_AGREEMENT_SHOW[] = "_AGREEMENT_SHOW";
  // TutorialKey adds one more underscore, so a flag `SHOW` becomes `_TUTORIAL__SHOW` and stays
  // apart from the key below.
  static constexpr char PF_KEY_TUTORIAL_PREFIX[] = "_TUTORIAL_";
  static constexpr char PF_KEY_TUTORIAL_SHOW[] = "_TUTORIAL_SHOW";
  static constexpr char PF_KEY_STAGE_TUTORIAL_SHOW[] = "_STAGE_TUTORIAL_SHOW";
  static constexpr char PF_KEY_FIRST_CLEAR[] = "_FIRST_CLEAR";
  static constexpr char PF_KEY_SECOND_START[] = "_SECOND_START";
  static constexpr char PF_KEY_REVIEW_COUNT[] = "_REVIEW_COUNT";
  static constexpr char PF_KEY_REVIEW_OPEN_TIME[] = "_REVIEW_OPEN_TIME";
  // GameData stores `Y` here rather than a version.
  static constexpr char PF_KEY_REVIEW_CONFIRMED_VERSION[] = "_REVIEW_CONFIRMED_VERSION";
  static constexpr char PF_KEY_CROSSPROMOTION_COUNT_PREFIX[] = "_CROSSPROMOTION_COUNT_";
  static constexpr char PF_KEY_AD_VIEW_PROD_PREFIX[] = "_AD_VIEW_PROD_";
  // A format that takes the sticker's id.
  static constexpr char PF_KEY_AD_VIEW_STICKER[] = "_AD_VIEW_STICKER_{0}";
  // The player's code, kept without a digest.
  static constexpr char PF_KEY_UDID[] = "_UDID_";
};
