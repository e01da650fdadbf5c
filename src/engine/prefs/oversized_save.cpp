#include "engine/prefs/oversized_save.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr const char* kTable =
    "CREATE TABLE preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID";

// What comes before the first digit, or up to the second underscore, whichever comes first; so that
// the keys of one family are all those that begin with its name, and lie side by side.
std::string_view FamilyOf(std::string_view key) {
  const size_t digit = key.find_first_of("0123456789");
  const size_t underscore = key.find('_', 1);
  return key.substr(
      0, std::min(digit, underscore == std::string_view::npos ? underscore : underscore + 1));
}

}  // namespace

OversizedSave::OversizedSave(const std::string& path, Limits limits)
    : OversizedSave(Database::OpenUntouched(path), std::move(limits)) {}

OversizedSave::OversizedSave(Limits limits)
    : OversizedSave(Database::InMemory(), std::move(limits)) {
  rows.Run(kTable);
}

// A value that does not fit is never read: only measured.
OversizedSave::OversizedSave(Database rows, Limits limits)
    : limits(std::move(limits)),
      find("SELECT CASE WHEN " + this->limits.fits + " THEN value END, " + this->limits.fits +
           " FROM preferences WHERE key = ?"),
      inOrder("SELECT key, CASE WHEN " + this->limits.fits + " THEN value END, " +
              this->limits.fits + " FROM preferences WHERE typeof(key) = 'text' ORDER BY key"),
      rows(std::move(rows)) {}

size_t OversizedSave::SizeOf(const std::string& key, const Database::Value& value) {
  const auto* text = std::get_if<std::string>(&value);
  return key.size() + (text ? text->size() : sizeof(double));
}

bool OversizedSave::IsOrderedByKey(Database& file) {
  return !file.Run(
                  "SELECT 1 FROM pragma_index_list('preferences') AS list, "
                  "pragma_index_xinfo(list.name) AS part WHERE part.seqno = 0 AND part.name = "
                  "'key' AND part.coll = 'BINARY' LIMIT 1")
              .empty();
}

void OversizedSave::Offer(const std::string& key, const Database::Value& value) {
  const size_t size = SizeOf(key, value);
  if (gatheredBytes + size > kMaxGatheredBytes) return;
  gatheredBytes += size;
  // One transaction for the whole gathering, rather than one for each row.
  if (!gathering) {
    rows.Run("BEGIN");
    gathering = true;
  }
  // A table without a key may hold one twice; the last is the one that counts, as in a whole load.
  rows.Run("REPLACE INTO preferences (key, value) VALUES (?, ?)", {key, value});
}

void OversizedSave::EndGathering() const {
  if (std::exchange(gathering, false)) rows.Run("COMMIT");
}

std::optional<Database::Value> OversizedSave::Find(std::string_view key) const {
  const std::lock_guard guard(mutex);
  EndGathering();
  std::vector<Database::Row> found = rows.Run(find.c_str(), {std::string(key)});
  if (found.size() != 1 || found[0][1] != Database::Value(int64_t{1})) return std::nullopt;
  return std::move(found[0][0]);
}

void OversizedSave::CarryOver(Database& fresh, const Values& state,
                              const std::set<std::string, std::less<>>& deleted,
                              const KeyTest& isGameKey) const {
  const std::lock_guard guard(mutex);
  EndGathering();
  size_t carried = 0;
  size_t bytes = 0;
  std::string family;
  size_t familySize = 0;
  std::vector<std::pair<std::string, Database::Value>> members;
  const auto endFamily = [&] {
    for (const auto& [key, value] : members) {
      if (carried >= limits.maxRows || bytes + SizeOf(key, value) > limits.maxBytes) break;
      fresh.Run("INSERT INTO preferences (key, value) VALUES (?, ?)", {key, value});
      ++carried;
      bytes += SizeOf(key, value);
    }
    members.clear();
  };
  // A family's keys lie side by side in the order of keys, so one pass counts each.
  rows.ForEach(inOrder.c_str(), {}, [&](Database::Row& row) {
    std::string& key = std::get<std::string>(row[0]);
    if (FamilyOf(key) != family) {
      endFamily();
      family = FamilyOf(key);
      familySize = 0;
    }
    if (++familySize > kMaxFamilySize) return members.clear();
    const bool isWanted = row[2] == Database::Value(int64_t{1}) && (!isGameKey || isGameKey(key)) &&
                          !state.contains(key) && !deleted.contains(key);
    if (isWanted) members.emplace_back(std::move(key), std::move(row[1]));
  });
  endFamily();
}

}  // namespace engine
