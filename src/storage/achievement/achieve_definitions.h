#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/scene/singletons.h"

// The authored side of achievements: which counters exist, and which conditions on them unlock
// what. Whether an achievement is unlocked is never stored; it follows from the counters.
namespace Jorvu::Achievement {

namespace AchieveUtil {

// The key of a counter in the save, so its value must never change. An empty action or name counts
// as none.
int MakeAchieveItemHash(std::string_view category, std::string_view action = {},
                        std::string_view name = {});

}  // namespace AchieveUtil

enum class AchievePropertyType { Count, Flag };
enum class AchieveCondition { Greater, GreaterOrEquals, Less, LessOrEquals, Equals };

// One kind of counter.
struct AchieveItem {
  AchieveItem() = default;
  AchieveItem(int id, std::string category, std::string action, std::string name);
  // The hash is computed, so that no author can get it wrong.
  void Load(const engine::DataNode& data);

  bool hasAction() const { return !action.empty(); }
  bool hasName() const { return !name.empty(); }

  int id = 0;
  int hash = 0;
  AchievePropertyType type = AchievePropertyType::Count;
  std::string category;
  std::string action;
  std::string name;
};

// All counters. A lookup gives the first match, or null.
class AchieveItems : public SingletonSO<AchieveItems> {
 public:
  void Load(const engine::DataNode& data);

  const AchieveItem* Get(int itemId) const;
  const AchieveItem* operator[](int itemId) const { return Get(itemId); }
  const AchieveItem* GetByHash(int hash) const;
  bool IsExists(int itemId) const { return Get(itemId) != nullptr; }
  bool IsExistsHash(int hash) const { return GetByHash(hash) != nullptr; }

  std::vector<AchieveItem> items;
};

// One condition of an achievement: a counter compared with a target.
class AchieveProperty {
 public:
  AchieveProperty() = default;
  AchieveProperty(int itemId, AchieveCondition condition, int target)
      : itemId(itemId), condition(condition), target(target) {}
  void Load(const engine::DataNode& data);

  // Throws std::out_of_range when no item has the id.
  int hash() const;
  int current() const;
  bool isActive() const;

  int itemId = 0;
  AchieveCondition condition = AchieveCondition::Greater;
  int target = 0;

 private:
  mutable int cachedHash = 0;
};

// One achievement, which is unlocked while all its conditions hold.
class AchieveSetting {
 public:
  AchieveSetting() = default;
  AchieveSetting(int id, std::vector<AchieveProperty> relatedProperties, int rewardId);
  void Load(const engine::DataNode& data);

  bool isUnlocked() const;
  // The sums of the conditions' counters and of their targets.
  int current() const;
  int total() const;
  // Not clamped, and not finite when the total is 0.
  float progress() const { return static_cast<float>(current()) / static_cast<float>(total()); }

  int id = 0;
  std::vector<AchieveProperty> relatedProperties;
  // 0 or less for none.
  int rewardId = 0;
  // A text for Localization2.
  std::string description;

 private:
  mutable int cachedTotal = -1;
};

// All achievements. Lists of ids are in the authored order.
class AchieveSettings : public SingletonSO<AchieveSettings> {
 public:
  void Load(const engine::DataNode& data);
  void PrepareTable() const;

  // Null for an unknown id.
  const AchieveSetting* operator[](int achieveId) const;
  std::vector<int> ids() const;
  std::vector<int> GetUnlockedAchieveIds() const { return IdsWhere(true); }
  std::vector<int> GetLockedAchieveIds() const { return IdsWhere(false); }

  std::vector<AchieveSetting> items;

 private:
  std::vector<int> IdsWhere(bool unlocked) const;

  // From an id to its place in the items.
  mutable std::map<int, size_t> table;
};

// The words from which authors make the counters.
class AchievePropertyKeys : public SingletonSO<AchievePropertyKeys> {
 public:
  struct CategoryKey {
    void Load(const engine::DataNode& data);
    AchievePropertyType type = AchievePropertyType::Count;
    std::string category;
  };
  struct ActionKey {
    void Load(const engine::DataNode& data);
    std::vector<std::string> categories;
    std::string action;
  };
  struct NameKey {
    void Load(const engine::DataNode& data);
    std::string name;
    std::string desc;
  };

  void Load(const engine::DataNode& data);

  bool IsExistsCategory(std::string_view category) const;
  bool IsExistsAction(std::string_view action) const;
  bool IsExistsName(std::string_view name) const;

  std::vector<CategoryKey> categories;
  std::vector<ActionKey> actions;
  std::vector<NameKey> names;
};

}  // namespace Jorvu::Achievement
