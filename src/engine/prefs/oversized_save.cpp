#include "engine/prefs/oversized_save.h"

namespace engine {
namespace {

std::string_view FamilyOf(std::string_view key) {
  return key.substr(0, key.find_first_of("0123456789"));
}

}  // namespace

size_t OversizedSave::SizeOf(const std::string& key, const Database::Value& value) {
  const auto* text = std::get_if<std::string>(&value);
  return key.size() + (text ? text->size() : sizeof(double));
}

void OversizedSave::Offer(std::string key, Database::Value value) {
  const std::string family(FamilyOf(key));
  if (crowded.contains(family)) return;
  auto known = familySizes.find(family);
  if (known == familySizes.end()) {
    // A family that has no room is never counted, so that the counts stay within the bound too.
    if (IsFull()) return;
    known = familySizes.emplace(family, 0).first;
  }
  if (++known->second > kMaxFamilySize) {
    familySizes.erase(known);
    Drop(family);
    crowded.insert(family);
    return;
  }
  if (IsFull()) return;
  bytes += SizeOf(key, value);
  kept.insert_or_assign(std::move(key), std::move(value));
}

// The family's keys lie side by side in the order of keys: the family's own beginning alone, and
// that beginning followed by a digit.
void OversizedSave::Drop(const std::string& family) {
  const auto erase = [this](Values::iterator from, Values::iterator to) {
    for (auto entry = from; entry != to; ++entry) bytes -= SizeOf(entry->first, entry->second);
    kept.erase(from, to);
  };
  if (const auto alone = kept.find(family); alone != kept.end()) erase(alone, std::next(alone));
  erase(kept.lower_bound(family + "0"), kept.lower_bound(family + ":"));
}

std::optional<Database::Value> OversizedSave::Find(std::string_view key) const {
  const auto entry = kept.find(key);
  return entry == kept.end() ? std::nullopt : std::optional(entry->second);
}

void OversizedSave::CarryOver(Database& fresh, const Values& state,
                              const std::set<std::string, std::less<>>& deleted) const {
  for (const auto& [key, value] : kept) {
    if (state.contains(key) || deleted.contains(key)) continue;
    fresh.Run("INSERT INTO preferences (key, value) VALUES (?, ?)", {key, value});
  }
}

}  // namespace engine
