// GameData: coins, items, birds and stickers.

#include <cstdint>
#include <limits>

#include "core/collections/list_extension.h"
#include "engine/base/format.h"
#include "game_data/game.h"
#include "game_data/game_data.h"
#include "storage/device/device_util.h"
#include "storage/prefs/encrypted_player_prefs.h"

namespace {

namespace Prefs = Jorvu::EncryptedPlayerPrefs;

// Widened to 64 bits because the lowest int has no positive counterpart. Spending everything is
// allowed: owning 5, an amount of -5 passes and -6 overspends.
bool Overspends(int owned, int amount) { return amount < 0 && owned < -int64_t{amount}; }

}  // namespace

bool GameData::CanBuy(Money price) const {
  if (price.type == MoneyType::ad) return Jorvu::DeviceUtil::CanUseInternet();
  return price.type == MoneyType::coin && CanBuy(price.amount);
}

// A negative amount spends. A queued amount leaves the balance, the integrity value and the
// widgets alone until ApplyMoneyQueue.
bool GameData::IncrCoin(int amount, bool addToQueue) {
  if (Overspends(coin.Get(), amount)) return false;
  if (addToQueue) {
    coinQueue.Incr(amount);
    return true;
  }
  // The integrity value is stored before any listener runs: one that throws must not leave a save
  // that looks edited.
  coin.Incr(amount);
  UpdateSecret();
  SetData(DataKey::COIN, coin.Get());
  return true;
}

bool GameData::IncrMoney(Money money, bool addToQueue) {
  return money.type == MoneyType::coin && IncrCoin(money.amount, addToQueue);
}

// Paying is adding the negated price, so a price of 30 with 20 coins returns false and changes
// nothing. The lowest int is refused since its negation overflows.
bool GameData::DecrMoney(Money price) {
  const bool canNegate = price.amount != std::numeric_limits<int>::min();
  return canNegate && IncrMoney({price.type, -price.amount});
}

void GameData::ApplyMoneyQueue() {
  const int queued = coinQueue.Get();
  if (queued <= 0) return;
  // Emptied before the payment, so that a listener throwing inside IncrCoin cannot leave the same
  // coins to be paid twice.
  coinQueue.Reset(0);
  IncrCoin(queued);
}

// The caller must pair the counter with its own data key. Items are not part of the integrity
// value, so it needs no update.
bool GameData::IncrItem(Jorvu::SafeInt& count, std::string_view dataKey, int amount) {
  if (Overspends(count.Get(), amount)) return false;
  SetData(dataKey, count.Incr(amount));
  return true;
}

bool GameData::IsUnlockedCharacter(int id) const {
  return Jorvu::ListExtension::Has(characters, id);
}

// A bird already owned is skipped, so it is neither marked new again nor counted twice in the
// integrity value.
void GameData::AddCharacter(int id) {
  if (IsUnlockedCharacter(id)) return;
  characters.push_back(id);
  Prefs::SetIntArray(PF_KEY_CHARACTERS, characters);
  newCharacters.push_back(id);
  Prefs::SetIntArray(PF_KEY_NEW_CHARACTERS, newCharacters);
  UpdateSecret();
}

void GameData::ClearNewCharacters() {
  newCharacters.clear();
  Prefs::SetIntArray(PF_KEY_NEW_CHARACTERS, newCharacters);
}

std::string GameData::GetCharacterTemplate(int gid, int lev) {
  return engine::Format("bird-{0:0000}_{1}", gid, lev);
}

std::string GameData::GetCharacterTemplate(int id) {
  const UnitData bird(id);
  return GetCharacterTemplate(bird.gid, bird.lev);
}

std::string GameData::GetCharacterAnimPrefix(int gid, int lev) {
  return GetCharacterTemplate(gid, lev) + "_f";
}

std::string GameData::GetCharacterAnimPrefix(int id) { return GetCharacterTemplate(id) + "_f"; }

bool GameData::IsPurchasedSticker(int id) const { return Jorvu::ListExtension::Has(stickers, id); }

void GameData::AddSticker(int id) {
  if (IsPurchasedSticker(id)) return;
  stickers.push_back(id);
  Prefs::SetIntArray(PF_KEY_STICKERS, stickers);
  UpdateSecret();
}

// The choice is not part of the integrity value, unlike the list of stickers owned.
int GameData::SetSelectedSticker(int id) {
  selectedSticker.Reset(id);
  Game::UpdateProfile(1);
  return id;
}

std::string GameData::GetStickerSpriteName(int id) { return engine::Format("sticker{0:000}", id); }
