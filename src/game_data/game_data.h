#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/callback.h"
#include "game_data/player/data_keys.h"
#include "game_data/player/pref_keys.h"
#include "game_data/records/money.h"
#include "game_data/records/unit_data.h"
#include "storage/data/data_context.h"
#include "storage/prefs/safe_values.h"

namespace Jorvu {
class DataSnapshot;
}

// The single owner of the player's state, and the data context from which widgets show it. Every
// change is stored and published at once; there is no save step. What cannot be done, such as
// spending more than is owned, answers false and changes nothing.
//
// Each group of operations below has its own file in player/.
class GameData : public Jorvu::DataContext<GameData>, public PlayerPrefKeys {
 public:
  // --- Loading and the integrity test ---

  // Reads everything from the store. Widgets that are already bound stay bound.
  void InitData();
  // Takes back the coins, the best score and the birds of a save that was changed outside the game.
  void CheckSecret();
  // The integrity value: the ids of all owned birds and stickers added up, less the coins.
  std::string MakeSecret() const;
  void UpdateSecret();

  // --- Coins and items (1 is the life, 2 the time, 3 the eraser) ---

  int GetCoin() const { return coin.Get(); }
  bool CanBuy(int amount) const { return GetCoin() >= amount; }
  // A price in videos needs only the network.
  bool CanBuy(Money price) const;
  // Queued coins are stored, but stay out of the balance until ApplyMoneyQueue.
  bool IncrCoin(int amount, bool addToQueue = false);
  // Both answer false for anything but coins.
  bool IncrMoney(Money money, bool addToQueue = false);
  bool DecrMoney(Money price);
  void ApplyMoneyQueue();

  bool hasItem1() const { return item1.Get() > 0; }
  bool hasItem2() const { return item2.Get() > 0; }
  bool hasItem3() const { return item3.Get() > 0; }
  bool IncrItem1(int amount) { return IncrItem(item1, DataKey::ITEM_1, amount); }
  bool IncrItem2(int amount) { return IncrItem(item2, DataKey::ITEM_2, amount); }
  bool IncrItem3(int amount) { return IncrItem(item3, DataKey::ITEM_3, amount); }
  bool UseItem1() { return IncrItem1(-1); }
  bool UseItem2() { return IncrItem2(-1); }
  bool UseItem3() { return IncrItem3(-1); }

  // --- Birds and stickers, listed in the order they were gained ---

  // Never empty.
  const std::vector<int>& GetCharacters() const { return characters; }
  bool IsUnlockedCharacter(int id) const;
  // Ignores a bird that is already owned.
  void AddCharacter(int id);
  // The birds gained since the bird book was last opened.
  const std::vector<int>& GetNewCharacters() const { return newCharacters; }
  void ClearNewCharacters();
  int GetSelectedCharacter() const { return selectedCharacter.Get(); }
  int SetSelectedCharacter(int id) { return selectedCharacter.Reset(id); }

  // A bird's picture name, such as "bird-0012_3"; without arguments, the selected bird's.
  static std::string GetCharacterTemplate(int gid, int lev);
  static std::string GetCharacterTemplate(int id);
  std::string GetCharacterTemplate() const { return GetCharacterTemplate(GetSelectedCharacter()); }
  // What the names of its frames begin with, such as "bird-0012_3_f".
  static std::string GetCharacterAnimPrefix(int gid, int lev);
  static std::string GetCharacterAnimPrefix(int id);
  std::string GetCharacterAnimPrefix() const {
    return GetCharacterAnimPrefix(GetSelectedCharacter());
  }

  const std::vector<int>& GetStickers() const { return stickers; }
  bool IsPurchasedSticker(int id) const;
  // Does not select it.
  void AddSticker(int id);
  // -1 for none.
  int GetSelectedSticker() const { return selectedSticker.Get(); }
  // Also puts it on the player's profile.
  int SetSelectedSticker(int id);
  static std::string GetStickerSpriteName(int id);
  std::string GetStickerSpriteName() const { return GetStickerSpriteName(GetSelectedSticker()); }

  // --- Switches, flags and counters ---

  bool useVibrate() const { return useVIBRATE.Get(); }
  void ToggleSFX();
  void ToggleBGM();
  void ToggleVIBRATE();
  // Mutes the sound categories that are switched off, and gives the others their volume back.
  void UpdateSound();
  void UpdateVibrate();

  bool IsAgreementShow() const { return IsFlagSet(PF_KEY_AGREEMENT_SHOW); }
  void SetAgreementShow() { SetFlag(PF_KEY_AGREEMENT_SHOW); }
  bool IsSetTutorialFlag(std::string_view flag) const;
  void SetTutorialFlag(std::string_view flag);
  // There is one tutorial, whichever panel asks.
  bool IsTutorialClear(std::string_view /*panelType*/ = {}) const {
    return IsFlagSet(PF_KEY_TUTORIAL_SHOW);
  }
  void SetTutorialClearFlag() { SetFlag(PF_KEY_TUTORIAL_SHOW); }
  bool IsStageTutorialClear() const { return IsFlagSet(PF_KEY_STAGE_TUTORIAL_SHOW); }
  void SetStageTutorialClearFlag() { SetFlag(PF_KEY_STAGE_TUTORIAL_SHOW); }
  bool IsFirstClear() const { return IsFlagSet(PF_KEY_FIRST_CLEAR); }
  void SetFirstClearFlag() { SetFlag(PF_KEY_FIRST_CLEAR); }
  bool IsSecondStart() const { return IsFlagSet(PF_KEY_SECOND_START); }
  void SetSecondStartFlag() { SetFlag(PF_KEY_SECOND_START); }

  // The rate prompt may show after enough results, not too soon after the last prompt, and never
  // again once confirmed. The rule is the same in every location.
  bool CanShowReview(std::string_view location = {}) const;
  bool IsConfirmedReview() const;
  void SetConfirmedReview();
  int GetReviewWaitCount() const;
  void IncrReviewWaitCount();
  // For when the prompt opens.
  void ResetReviewWaitCount();

  // -1 before the first visit to the location.
  int GetCrossPromotionCount(std::string_view location) const;
  int IncrCrossPromotionCount(std::string_view location);
  void ResetCrossPromotionCount(std::string_view location);
  bool CanShowCrossPromotion(std::string_view location) const;

  // Videos watched toward an offer.
  int GetRewardAdViewCount(int productId) const;
  int IncrRewardAdViewCount(int productId);

  // --- The round, which is never stored, and the league record ---

  // Character ids with the times each was found, in the order of first finding.
  using FoundBirds = std::vector<std::pair<int, int>>;

  void ResetInGameData();
  int GetScore() const { return inGameScore.Get(); }
  // The stored best, which a running round does not raise.
  int GetScoreBest() const { return scoreBest.Get(); }
  // Does nothing in the tutorial.
  void IncrScore(int amount);
  int GetWave() const { return wave.Get(); }
  void NextWave();
  int GetLife() const { return life.Get(); }
  void ResetLife(int amount) { life.Reset(amount); }
  bool CanIncrLife() const;
  // Refuses a gain at full lives. A loss may go below zero.
  bool IncrLife(int amount);
  // A tally for the result; the balance is changed separately.
  int GetEarnedCoin() const { return earnedCoin.Get(); }
  void IncrEarnedCoin(int amount) { earnedCoin.Incr(amount); }
  const FoundBirds& GetFoundBirds() const { return foundBirds; }
  void IncrFoundBird(int id, int amount);
  // Stores a new best score and reports to the games service. The round's figures stay readable.
  void FlushInGameData();
  // Reports to the games service all that the save has earned: the best score as the best round's,
  // the birds found and the birds owned. The records may lack some of it, after a disk that refused
  // their writes or a records file that was set aside; a report that does not raise a record
  // changes nothing. The game calls it at every sign-in.
  void ReportEarnedRecords();

  int GetMultiPlayCount() const { return multiPlayCount.Get(); }
  int GetMultiScore() const { return multiScore.Get(); }
  // The rank is the player's place, 1 to 4, and the level is the match rule's. A run of first or of
  // last places counts up to fourfold; a random match neither joins nor breaks one.
  void RecordMultiPlay(int rank, int level, bool isRandom);

  // The target of the wave on show, for the continue panel.
  std::optional<UnitData> lastDisplayedBird;
  // The bird that the next level-up panel shows.
  std::optional<UnitData> lastUnlockedBird;

  // --- Snapshots ---

  Jorvu::DataSnapshot SerializeData() const;
  // Takes over the snapshot's state and leaves for the title. A damaged snapshot throws before
  // anything is changed.
  void DeserializeData(const Jorvu::DataSnapshot& snapshot);

  // The game has no cloud to save to, so each of these answers false at once.
  using CloudResult = engine::Callback<bool>;
  using CloudConfirm = engine::Callback<const Jorvu::DataSnapshot&, const Jorvu::DataSnapshot&>;
  void SaveData(const CloudResult& onComplete, const CloudConfirm& /*onConfirm*/ = {}) {
    onComplete(false);
  }
  void ForceSaveData(const CloudResult& onComplete, const Jorvu::DataSnapshot&) {
    onComplete(false);
  }
  void LoadData(const CloudResult& onComplete, const CloudConfirm& /*onConfirm*/ = {}) {
    onComplete(false);
  }
  void MakeSnapshot() {}

 protected:
  void Init() override;

 private:
  friend class Jorvu::DataContext<GameData>;
  GameData() = default;

  void Init_Setting();
  void Init_Money();
  void Init_Item();
  void Init_Character();
  void Init_Sticker();
  void Init_Play();
  void Init_Multi();
  template <class T>
  void Register(std::string_view key, T value);
  void ResetTamperedData();

  bool IncrItem(Jorvu::SafeInt& count, std::string_view dataKey, int amount);
  static bool IsFlagSet(std::string_view key);
  static void SetFlag(std::string_view key);
  void UpdateStreak(int rank);
  // The ladders, with the score ladder at the round's score, and the leaderboards when asked.
  void ReportRecords(int roundScore, bool onLeaderboards);

  Jorvu::SafeInt coin, coinQueue;
  Jorvu::SafeInt item1, item2, item3;
  std::vector<int> characters, newCharacters, stickers;
  Jorvu::SafeInt selectedCharacter, selectedSticker;

  Jorvu::SafeBool useSFX, useBGM, useVIBRATE;
  // The categories' own volumes, read before they are first muted.
  std::optional<float> sfxVolume, bgmVolume;

  Jorvu::SafeInt scoreBest;
  Jorvu::SafeInt inGameScoreBest, inGameScore, earnedCoin, wave, life;
  FoundBirds foundBirds;

  Jorvu::SafeInt multiPlayCount, multiScore;
  // The place that the running streak repeats (0 without one), and the streak's length.
  Jorvu::SafeInt multiRankLast, multiResultCount;
};
