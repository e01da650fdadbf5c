/*
 * Reads the authored counters and achievements from data nodes and evaluates them against the live
 * counts. A condition finds its item by id, takes that item's hash and reads the counter under it
 * from AchieveStore; an achievement asks each of its conditions in turn. Loading a condition looks
 * up its item, so the items have to be obtainable by then. A condition's hash, an achievement's
 * total and the table of ids are worked out on first use and then kept.
 */
#include "storage/achievement/achieve_definitions.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

#include "engine/base/format.h"
#include "engine/text/font.h"
#include "storage/achievement/achieve_store.h"

namespace Jorvu::Achievement {
namespace {

// Two running hashes take the text's UTF-16 units in turn.
uint32_t HashText(std::string_view text) {
  uint32_t halves[2] = {5381, 5381};
  size_t turn = 0;
  const auto take = [&](uint32_t unit) {
    uint32_t& half = halves[turn++ % 2];
    // Unsigned arithmetic makes overflow wrap in a defined way. The saved keys depend on the exact
    // bits, so the constants and the order of steps must stay.
    half = (half * 33) ^ unit;
  };
  // A zero character ends the text; whatever follows it does not affect the hash.
  for (const char32_t character : engine::DecodeUtf8(text.substr(0, text.find('\0')))) {
    if (character < 0x10000) {
      take(character);
    } else {
      // A character above U+FFFF counts as two units, its surrogate pair: U+1F600 gives 0xD83D and
      // then 0xDE00, one for each half.
      take(0xd800 + ((character - 0x10000) >> 10));
      take(0xdc00 + (character & 0x3ff));
    }
  }
  return halves[0] + halves[1] * 1566083941u;
}

// The pointer leads into the vector, so it is valid only until the vector changes. Among equal
// values the earliest record wins.
template <class Record, class Field, class Value>
const Record* FindBy(const std::vector<Record>& records, Field Record::*field, const Value& value) {
  for (const Record& record : records) {
    if (record.*field == value) return &record;
  }
  return nullptr;
}

template <class Record>
std::vector<Record> LoadWithUniqueIds(const engine::DataNode& list) {
  std::vector<Record> records;
  for (const engine::DataNode& element : list.Elements()) {
    auto record = element.As<Record>();
    // Checked before the record is added, or it would find itself.
    if (FindBy(records, &Record::id, record.id)) element["id"].Fail("this id is used twice");
    records.push_back(std::move(record));
  }
  return records;
}

template <class Term>
int WrappingSum(const std::vector<AchieveProperty>& properties, Term term) {
  // Adding as unsigned keeps overflow defined: 2147483647 and 1 give -2147483648.
  uint32_t sum = 0;
  for (const AchieveProperty& property : properties) sum += static_cast<uint32_t>(term(property));
  return static_cast<int>(sum);
}

}  // namespace

int AchieveUtil::MakeAchieveItemHash(std::string_view category, std::string_view action,
                                     std::string_view name) {
  uint32_t hash = HashText(category);
  // An empty part is skipped, so a category with empty action and name has the same key as the
  // category alone.
  if (!action.empty()) hash ^= HashText(action);
  if (!name.empty()) hash ^= HashText(name);
  return static_cast<int>(hash);
}

// Members are initialised in the order of their declaration, and hash is declared before the
// texts, so it is computed while the parameters still hold them. Declaring it after them would
// hash strings already moved from.
AchieveItem::AchieveItem(int id, std::string category, std::string action, std::string name)
    : id(id),
      hash(AchieveUtil::MakeAchieveItemHash(category, action, name)),
      category(std::move(category)),
      action(std::move(action)),
      name(std::move(name)) {}

void AchieveItem::Load(const engine::DataNode& data) {
  id = data["id"].As<int>();
  category = data["category"].As<std::string>();
  data.Read("type", type);
  data.Read("action", action);
  data.Read("name", name);
  // Comes last because it needs all three texts.
  hash = AchieveUtil::MakeAchieveItemHash(category, action, name);
}

void AchieveItems::Load(const engine::DataNode& data) {
  items = LoadWithUniqueIds<AchieveItem>(data["items"]);
}

const AchieveItem* AchieveItems::Get(int itemId) const {
  return FindBy(items, &AchieveItem::id, itemId);
}

const AchieveItem* AchieveItems::GetByHash(int hash) const {
  return FindBy(items, &AchieveItem::hash, hash);
}

void AchieveProperty::Load(const engine::DataNode& data) {
  itemId = data["itemId"].As<int>();
  condition = data["condition"].As<AchieveCondition>();
  target = data["target"].As<int>();
  if (!AchieveItems::instance().IsExists(itemId)) data["itemId"].Fail("no item has this id");
}

int AchieveProperty::hash() const {
  // 0 stands for not yet looked up; an item whose hash really is 0 is just looked up on each call.
  // Once cached, the hash no longer follows a change of itemId.
  if (cachedHash == 0) {
    const AchieveItem* item = AchieveItems::instance()[itemId];
    if (!item) throw std::out_of_range(engine::Format("No achievement item has id {0}.", itemId));
    cachedHash = item->hash;
  }
  return cachedHash;
}

int AchieveProperty::current() const { return AchieveStore::Get(hash()); }

bool AchieveProperty::isActive() const {
  switch (condition) {
    case AchieveCondition::Greater: return current() > target;
    case AchieveCondition::GreaterOrEquals: return current() >= target;
    case AchieveCondition::Less: return current() < target;
    case AchieveCondition::LessOrEquals: return current() <= target;
    case AchieveCondition::Equals: return current() == target;
  }
  // Reached only with a value that is none of the enumerators; such a condition does not hold.
  return false;
}

AchieveSetting::AchieveSetting(int id, std::vector<AchieveProperty> relatedProperties, int rewardId)
    : id(id), relatedProperties(std::move(relatedProperties)), rewardId(rewardId) {}

void AchieveSetting::Load(const engine::DataNode& data) {
  id = data["id"].As<int>();
  data.Read("relatedProperties", relatedProperties);
  data.Read("rewardId", rewardId);
  data.Read("description", description);
}

// Without any conditions the loop finds nothing that fails, and the achievement counts as
// unlocked.
bool AchieveSetting::isUnlocked() const {
  for (const AchieveProperty& property : relatedProperties) {
    if (!property.isActive()) return false;
  }
  return true;
}

// A sum does not tell whether the conditions hold: with targets 10 and 5, both GreaterOrEquals,
// and counters 12 and 1, this is 13 of 15, while the second condition alone still keeps the
// achievement locked.
int AchieveSetting::current() const {
  return WrappingSum(relatedProperties, [](const AchieveProperty& p) { return p.current(); });
}

int AchieveSetting::total() const {
  // -1 marks a total not yet computed. A sum of exactly -1 is computed again on each call, with
  // the same result.
  if (cachedTotal == -1) {
    cachedTotal = WrappingSum(relatedProperties, [](const AchieveProperty& p) { return p.target; });
  }
  return cachedTotal;
}

void AchieveSettings::Load(const engine::DataNode& data) {
  items = LoadWithUniqueIds<AchieveSetting>(data["items"]);
}

void AchieveSettings::PrepareTable() const {
  table.clear();
  // Places stay right when the vector moves its storage, where pointers would not. For a repeated
  // id emplace keeps the first place.
  for (size_t place = 0; place < items.size(); ++place) table.emplace(items[place].id, place);
}

const AchieveSetting* AchieveSettings::operator[](int achieveId) const {
  // Built at the first lookup, then kept until PrepareTable runs again.
  if (table.empty()) PrepareTable();
  const auto entry = table.find(achieveId);
  return entry == table.end() ? nullptr : &items.at(entry->second);
}

std::vector<int> AchieveSettings::ids() const {
  std::vector<int> all;
  for (const AchieveSetting& setting : items) all.push_back(setting.id);
  return all;
}

std::vector<int> AchieveSettings::IdsWhere(bool unlocked) const {
  std::vector<int> found;
  for (const AchieveSetting& setting : items) {
    // Nothing is cached here: the counters are read on each call, so the answer changes as they
    // do.
    if (setting.isUnlocked() == unlocked) found.push_back(setting.id);
  }
  return found;
}

void AchievePropertyKeys::CategoryKey::Load(const engine::DataNode& data) {
  data.Read("type", type);
  category = data["category"].As<std::string>();
}

void AchievePropertyKeys::ActionKey::Load(const engine::DataNode& data) {
  data.Read("categories", categories);
  action = data["action"].As<std::string>();
}

void AchievePropertyKeys::NameKey::Load(const engine::DataNode& data) {
  name = data["name"].As<std::string>();
  data.Read("desc", desc);
}

void AchievePropertyKeys::Load(const engine::DataNode& data) {
  data.Read("categories", categories);
  data.Read("actions", actions);
  data.Read("names", names);
}

// This check and the two below compare whole texts, case included, each within its own list; the
// categories listed in an ActionKey play no part.
bool AchievePropertyKeys::IsExistsCategory(std::string_view category) const {
  return FindBy(categories, &CategoryKey::category, category) != nullptr;
}

bool AchievePropertyKeys::IsExistsAction(std::string_view action) const {
  return FindBy(actions, &ActionKey::action, action) != nullptr;
}

bool AchievePropertyKeys::IsExistsName(std::string_view name) const {
  return FindBy(names, &NameKey::name, name) != nullptr;
}

}  // namespace Jorvu::Achievement
