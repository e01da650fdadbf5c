// GameData: reading the save, and the test that it was not changed outside the game.

#include <cstdint>
#include <memory>

#include "engine/base/format.h"
#include "engine/prefs/preferences.h"
#include "game_data/game_data.h"
#include "game_data/tables/constants.h"
#include "game_data/tables/game_settings.h"
#include "presentation/sound/sound_util.h"
#include "storage/prefs/encrypted_player_prefs.h"

namespace {

namespace Prefs = Jorvu::EncryptedPlayerPrefs;

constexpr auto kStored = Jorvu::SafeData::SyncMode::Normal;
constexpr int kInitialItems = 1;
constexpr int kInitialLeagueScore = 500;

}  // namespace

template <class T>
void GameData::Register(std::string_view key, T value) {
  AddData(key, std::make_shared<Jorvu::PropertyData<T>>(value), true);
}

// The order matters: CheckSecret compares the stored value with one made from the coins, birds and
// stickers that InitData has just loaded.
void GameData::Init() {
  InitData();
  CheckSecret();
}

// Runs again when DeserializeData takes over a snapshot; that path stores a new integrity value
// itself and skips CheckSecret.
void GameData::InitData() {
  Init_Setting();
  Init_Money();
  Init_Item();
  Init_Character();
  Init_Sticker();
  Init_Play();
  Init_Multi();

  const GameSettings& settings = GameSettings::instance();
  Register(DataKey::PRICE_ITEM_1, settings.lifeItemPrice);
  Register(DataKey::PRICE_ITEM_2, settings.timeItemPrice);
  Register(DataKey::PRICE_ITEM_3, settings.eraserItemPrice);
  Register(DataKey::PRICE_CONTINUE, settings.priceContinue);
  Register(DataKey::PRICE_TICKET_1, settings.ticket1Price);
  Register(DataKey::PRICE_TICKET_2, settings.ticket2Price);
  Register(DataKey::PRICE_TICKET_3, settings.ticket3Price);
}

void GameData::Init_Setting() {
  useSFX.Init(true, PF_KEY_USE_SFX, kStored);
  useBGM.Init(true, PF_KEY_USE_BGM, kStored);
  useVIBRATE.Init(true, PF_KEY_USE_VIBRATE, kStored);
  Register(DataKey::SETTING_USE_SFX, useSFX.Get());
  Register(DataKey::SETTING_USE_BGM, useBGM.Get());
  Register(DataKey::SETTING_USE_VIBRATE, useVIBRATE.Get());
  Jorvu::SoundUtil::SetUseSFX(useSFX.Get());
  Jorvu::SoundUtil::SetUseBGM(useBGM.Get());
  UpdateVibrate();
}

void GameData::Init_Money() {
  coin.Init(0, PF_KEY_COIN, kStored);
  coinQueue.Init(0, PF_KEY_COIN_QUEUE, kStored);
  Register(DataKey::COIN, coin.Get());
}

void GameData::Init_Item() {
  item1.Init(kInitialItems, PF_KEY_ITEM_1, kStored);
  item2.Init(kInitialItems, PF_KEY_ITEM_2, kStored);
  item3.Init(kInitialItems, PF_KEY_ITEM_3, kStored);
  Register(DataKey::ITEM_1, item1.Get());
  Register(DataKey::ITEM_2, item2.Get());
  Register(DataKey::ITEM_3, item3.Get());
}

void GameData::Init_Character() {
  characters = Prefs::GetIntArray(PF_KEY_CHARACTERS, Constants::INITIAL_CHARACTER_IDS);
  // A damaged list reads as empty, and no wave can be made without birds.
  if (characters.empty()) {
    characters = Prefs::SetIntArray(PF_KEY_CHARACTERS, Constants::INITIAL_CHARACTER_IDS);
  }
  // Has to follow the refill above, since front() needs a list with at least one bird.
  selectedCharacter.Init(characters.front(), PF_KEY_SELECTED_CHARACTER, kStored);
  newCharacters = Prefs::GetIntArray(PF_KEY_NEW_CHARACTERS);
}

void GameData::Init_Sticker() {
  stickers = Prefs::GetIntArray(PF_KEY_STICKERS, Constants::INITIAL_STICKER_IDS);
  selectedSticker.Init(stickers.empty() ? -1 : stickers.front(), PF_KEY_SELECTED_STICKER, kStored);
}

void GameData::Init_Play() {
  scoreBest.Init(0, PF_KEY_SCORE_BEST, kStored);
  // Starts level with the stored best; IncrScore raises only this copy, and FlushInGameData moves
  // a higher one into scoreBest.
  inGameScoreBest.Reset(scoreBest.Get());
  inGameScore.Reset(0);
  earnedCoin.Reset(0);
  wave.Reset(1);
  life.Reset(GameSettings::instance().lifeMax);
  Register(DataKey::SCORE_BEST, scoreBest.Get());
  Register(DataKey::SCORE_NOW, inGameScore.Get());
  Register(DataKey::WAVE, wave.Get());
}

void GameData::Init_Multi() {
  multiPlayCount.Init(0, PF_KEY_MULTI_PLAY_COUNT, kStored);
  multiScore.Init(kInitialLeagueScore, PF_KEY_MULTI_SCORE, kStored);
  multiRankLast.Init(0, PF_KEY_MULTI_RANK_LAST, kStored);
  multiResultCount.Init(0, PF_KEY_MULTI_RESULT_COUNT, kStored);
}

// Adds the ids of the owned birds and stickers and takes away the coins. With 10 coins, birds 1
// and 2 and sticker 3 the result is "-4". The sum is unsigned so that a large total wraps around;
// overflow of a signed int would be undefined.
std::string GameData::MakeSecret() const {
  uint32_t secret = 0u - static_cast<uint32_t>(coin.Get());
  for (const int id : characters) secret += static_cast<uint32_t>(id);
  for (const int id : stickers) secret += static_cast<uint32_t>(id);
  return std::to_string(static_cast<int32_t>(secret));
}

// Has to follow each change to the coins, birds or stickers; otherwise the next start finds a
// mismatch and resets the save.
void GameData::UpdateSecret() { Prefs::SetString(PF_KEY_SECRET, MakeSecret()); }

// A stored value that does not match leads to a reset. With none stored, coins or a best score
// above 0 also do, while a save with neither counts as new and just gets its first value. For
// example, a "-4" stored with 10 coins no longer matches once the coins read 500, which give
// "-494".
void GameData::CheckSecret() {
  const std::string stored = Prefs::GetString(PF_KEY_SECRET);
  if (stored == MakeSecret()) return;

  if (!stored.empty()) {
    engine::Log::Error(
        engine::Format("[ABUSING] secret `{0}` !== MakeSecret() `{1}`", stored, MakeSecret()));
    ResetTamperedData();
  } else if (coin.Get() > 0 || scoreBest.Get() > 0) {
    engine::Log::Error(engine::Format("[ABUSING] secret === null && coin={0} , scoreBest={1}",
                                      coin.Get(), scoreBest.Get()));
    ResetTamperedData();
  }
  // ResetTamperedData changes the bird list only in memory; it is stored here, before the
  // integrity value made from it.
  Prefs::SetIntArray(PF_KEY_CHARACTERS, characters);
  UpdateSecret();
}

// Coins, best score and birds go back to their starting state, while items, stickers and league
// values stay. CheckSecret stores the new integrity value afterwards.
void GameData::ResetTamperedData() {
  // What is about to be overwritten stays in a copy of the save as it was found.
  for (const char* key : {PF_KEY_COIN, PF_KEY_SCORE_BEST, PF_KEY_CHARACTERS,
                          PF_KEY_SELECTED_CHARACTER, PF_KEY_NEW_CHARACTERS}) {
    engine::Preferences::KeepFoundCopy(key);
  }
  SetData(DataKey::COIN, coin.Reset(0));
  SetData(DataKey::SCORE_BEST, scoreBest.Reset(0));
  // Left at the old best, it would exceed the stored 0, and FlushInGameData would save it again.
  inGameScoreBest.Reset(0);
  characters = Constants::INITIAL_CHARACTER_IDS;
  selectedCharacter.Reset(characters.front());
  ClearNewCharacters();
}
