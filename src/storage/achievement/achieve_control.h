#pragma once

#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "core/scene/singletons.h"

namespace Jorvu::Achievement {

// Turns what the player does into counters, and tells which achievements those have just unlocked.
//
// An event is a category with an optional action and name (empty for none). It touches every
// defined item among, from the most specific: all three texts, category and action, category and
// name, and the category alone. With matchAll it touches only the first of these, and logs an error
// when that is not defined. Changes are saved by an unlock check or by Flush.
class AchieveControl : public SingletonMB<AchieveControl> {
 public:
  // The ids of the newly unlocked achievements; absent when no check was asked for.
  using Unlocks = std::optional<std::vector<int>>;

  // Loads the counters. What they have unlocked already is not reported as new.
  void Init();

  Unlocks Incr(std::string_view category, std::string_view action, std::string_view name,
               bool matchAll, int amount, bool checkUnlock);
  Unlocks Incr(int hash, int amount, bool checkUnlock);
  Unlocks Set(std::string_view category, std::string_view action, std::string_view name,
              bool matchAll, int progress, bool checkUnlock);
  Unlocks Set(int hash, int progress, bool checkUnlock);

  // The counter of the most specific item touched, or of the item with the id; -1 without one.
  int Get(std::string_view category, std::string_view action, std::string_view name, bool matchAll);
  int Get(int itemId) const;
  int GetByHash(int hash) const;
  const std::vector<int>& GetAvailableHashes(std::string_view category, std::string_view action,
                                             std::string_view name);

  // The unlock check: what has become unlocked since the previous one.
  std::vector<int> GetNewUnlockedAchieveIds();
  // 0 for an unknown achievement.
  int GetReward(int id) const;

  void Flush();
  void Clear();

 private:
  using Change = int (*)(int hash, int value);

  std::vector<int> TouchedHashes(std::string_view operation, std::string_view category,
                                 std::string_view action, std::string_view name, bool matchAll);
  Unlocks Apply(Change change, const std::vector<int>& hashes, int value, bool checkUnlock);

  std::vector<int> unlockedAchieveIds;
  // From an event's exact hash to the items it touches, since finding them scans the definitions.
  std::map<int, std::vector<int>> availableHasheLookup;
};

}  // namespace Jorvu::Achievement
