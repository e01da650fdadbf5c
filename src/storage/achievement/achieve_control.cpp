/*
 * Turns an event's texts into the hashes of defined items, changes or reads their counters in
 * AchieveStore, and compares the unlocked achievements with those of the last check. The text
 * forms of Incr and Set go through TouchedHashes to Apply, which the hash forms enter directly
 * with one hash. The ids from the last check are kept in unlockedAchieveIds, so Init has to run
 * before the first check, or old unlocks count as new.
 */
#include "storage/achievement/achieve_control.h"

#include <algorithm>
#include <utility>

#include "engine/base/format.h"
#include "storage/achievement/achieve_definitions.h"
#include "storage/achievement/achieve_store.h"

namespace Jorvu::Achievement {
namespace {

using AchieveUtil::MakeAchieveItemHash;

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void AchieveControl::Init() {
  // Loading comes first, because the unlocked ids are worked out from the counters.
  AchieveStore::Load();
  unlockedAchieveIds = AchieveSettings::instance().GetUnlockedAchieveIds();
}

AchieveControl::Unlocks AchieveControl::Incr(std::string_view category, std::string_view action,
                                             std::string_view name, bool matchAll, int amount,
                                             bool checkUnlock) {
  return Apply(AchieveStore::Incr, TouchedHashes("Incr", category, action, name, matchAll), amount,
               checkUnlock);
}

AchieveControl::Unlocks AchieveControl::Incr(int hash, int amount, bool checkUnlock) {
  return Apply(AchieveStore::Incr, {hash}, amount, checkUnlock);
}

AchieveControl::Unlocks AchieveControl::Set(std::string_view category, std::string_view action,
                                            std::string_view name, bool matchAll, int progress,
                                            bool checkUnlock) {
  return Apply(AchieveStore::Set, TouchedHashes("Set", category, action, name, matchAll), progress,
               checkUnlock);
}

AchieveControl::Unlocks AchieveControl::Set(int hash, int progress, bool checkUnlock) {
  return Apply(AchieveStore::Set, {hash}, progress, checkUnlock);
}

int AchieveControl::Get(std::string_view category, std::string_view action, std::string_view name,
                        bool matchAll) {
  const std::vector<int> hashes = TouchedHashes("Get", category, action, name, matchAll);
  // The most specific item is at the front. A defined item that was never counted gives 0, not -1.
  return hashes.empty() ? -1 : GetByHash(hashes.front());
}

int AchieveControl::Get(int itemId) const {
  const AchieveItem* item = AchieveItems::instance()[itemId];
  return item ? GetByHash(item->hash) : -1;
}

// No definition is looked up here, so an undefined hash that was never counted gives 0 as well.
int AchieveControl::GetByHash(int hash) const { return AchieveStore::Get(hash); }

const std::vector<int>& AchieveControl::GetAvailableHashes(std::string_view category,
                                                           std::string_view action,
                                                           std::string_view name) {
  const AchieveItems& items = AchieveItems::instance();
  const int exact = MakeAchieveItemHash(category, action, name);
  // Finds or inserts the entry in one step, so an event that touches nothing is remembered too, as
  // an empty list. Map entries stay in place when others are added, which keeps the returned
  // reference valid.
  const auto [entry, isNew] = availableHasheLookup.try_emplace(exact);
  std::vector<int>& hashes = entry->second;
  if (isNew) {
    for (const int hash :
         {exact, MakeAchieveItemHash(category, action), MakeAchieveItemHash(category, {}, name),
          MakeAchieveItemHash(category)}) {
      // Texts left out make hashes coincide: with only a category all four are equal, and the item
      // must still be counted once.
      if (items.IsExistsHash(hash) && !Contains(hashes, hash)) hashes.push_back(hash);
    }
  }
  return hashes;
}

std::vector<int> AchieveControl::GetNewUnlockedAchieveIds() {
  // The remembered ids are replaced, not extended. With {1, 2} before and {1, 3} now, 3 is
  // returned and 2 is forgotten, so 2 is new again if it unlocks later.
  const std::vector<int> previous =
      std::exchange(unlockedAchieveIds, AchieveSettings::instance().GetUnlockedAchieveIds());
  std::vector<int> fresh = unlockedAchieveIds;
  std::erase_if(fresh, [&](int id) { return Contains(previous, id); });
  Flush();
  return fresh;
}

int AchieveControl::GetReward(int id) const {
  const AchieveSetting* setting = AchieveSettings::instance()[id];
  return setting ? setting->rewardId : 0;
}

void AchieveControl::Flush() { AchieveStore::Flush(); }

void AchieveControl::Clear() { AchieveStore::Clear(); }

std::vector<int> AchieveControl::TouchedHashes(std::string_view operation,
                                               std::string_view category, std::string_view action,
                                               std::string_view name, bool matchAll) {
  if (!matchAll) return GetAvailableHashes(category, action, name);
  const int exact = MakeAchieveItemHash(category, action, name);
  if (AchieveItems::instance().IsExistsHash(exact)) return {exact};
  engine::Log::Error(engine::Format(
      "[JORVU::AchieveControl] {0}:: hashes.Count={1} , category={2} , action={3} , name={4} , "
      "matchAll={5}",
      operation, 0, category, action, name, matchAll));
  return {};
}

AchieveControl::Unlocks AchieveControl::Apply(Change change, const std::vector<int>& hashes,
                                              int value, bool checkUnlock) {
  Unlocks unlocks;
  // A present but empty list means that a check was asked for and nothing new was found.
  if (checkUnlock) unlocks.emplace();
  for (const int hash : hashes) {
    change(hash, value);
    if (!unlocks) continue;
    // Checking after each change, not once at the end, also catches an achievement that holds only
    // between two changes. Each check saves the counters.
    for (const int id : GetNewUnlockedAchieveIds()) unlocks->push_back(id);
  }
  return unlocks;
}

}  // namespace Jorvu::Achievement
