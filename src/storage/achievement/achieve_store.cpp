/*
 * Keeps the achievement counters in memory and converts them to and from one saved text. Load, Set
 * and Incr create a counter on first use, while Get and Has leave the store as it is.
 */
#include "storage/achievement/achieve_store.h"

#include <map>
#include <string>
#include <vector>

#include "core/text/string_util.h"
#include "engine/base/per_run.h"
#include "storage/prefs/encrypted_player_prefs.h"
#include "storage/prefs/safe_values.h"

namespace Jorvu::Achievement::AchieveStore {
namespace {

struct Counters {
  SafeInt& FindOrAdd(int hash) {
    // The map sorts by hash, so the list records the order of first use. The test must precede the
    // next line, which inserts the hash.
    if (!byHash.contains(hash)) order.push_back(hash);
    return byHash[hash];
  }

  std::map<int, SafeInt> byHash;
  std::vector<int> order;
};

Counters& store() { return engine::PerRun<Counters>(); }

}  // namespace

void Load() {
  Clear();
  const std::string text = EncryptedPlayerPrefs::GetString(ACHIEVE_STORE);
  for (const std::string& record : StringUtil::Split(text, '|')) {
    const std::vector<std::string> parts = StringUtil::Split(record, ':');
    // From "|5:3|9:x" only counter 5 is set, to 3.
    if (parts.size() < 2) continue;
    const auto hash = TryParseNumber<int>(parts[0]);
    const auto count = TryParseNumber<int>(parts[1]);
    if (hash && count) Set(*hash, *count);
  }
}

void Flush() {
  std::string text;
  // Counters at 0 are written too, so Has still knows them after a reload.
  for (const int hash : store().order) {
    text.append("|").append(std::to_string(hash)).append(":").append(std::to_string(Get(hash)));
  }
  EncryptedPlayerPrefs::SetString(ACHIEVE_STORE, text);
}

void Clear() { store() = {}; }

bool Has(int hash) { return store().byHash.contains(hash); }

int Get(int hash) {
  const auto counter = store().byHash.find(hash);
  return counter == store().byHash.end() ? 0 : counter->second.Get();
}

int Set(int hash, int progress) { return store().FindOrAdd(hash).Reset(progress); }

int Incr(int hash, int amount) { return store().FindOrAdd(hash).Incr(amount); }

}  // namespace Jorvu::Achievement::AchieveStore
