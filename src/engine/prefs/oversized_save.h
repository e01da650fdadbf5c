#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/database.h"

namespace engine {

// What the game takes over from a save that holds more than it ever writes, gathered as the save is
// read, in one pass and within a bound of its own, whatever the file's size or form.
//
// The game's keys come in families that share what comes before their first digit (the id of a
// product or a sticker), and no family of its own runs to thousands of keys: a family that does is
// left out whole. Of the rest, no more is kept than half what a save may load, so that the file
// that takes the save's place always loads whole; what is left out stays in the damaged copy.
class OversizedSave {
 public:
  using Values = std::map<std::string, Database::Value, std::less<>>;

  // Far more than the game's products, stickers, flags or promoted apps will ever number.
  static constexpr size_t kMaxFamilySize = 1000;

  OversizedSave(size_t maxRows, size_t maxBytes) : maxRows(maxRows), maxBytes(maxBytes) {}

  // One row of the file that the game can have written, in the order in which the file holds them.
  void Offer(std::string key, Database::Value value);
  std::optional<Database::Value> Find(std::string_view key) const;
  // Writes what was taken over into the file that replaces the save, but for the keys that the
  // game holds itself and those it has deleted.
  void CarryOver(Database& fresh, const Values& state,
                 const std::set<std::string, std::less<>>& deleted) const;
  size_t size() const { return kept.size(); }

  static size_t SizeOf(const std::string& key, const Database::Value& value);

 private:
  bool IsFull() const { return kept.size() >= maxRows || bytes >= maxBytes; }
  void Drop(const std::string& family);

  const size_t maxRows;
  const size_t maxBytes;
  Values kept;
  size_t bytes = 0;
  // How many rows the file has shown of each family that has a row kept.
  std::map<std::string, size_t, std::less<>> familySizes;
  // The families that ran past the limit; each took that many rows, so they are few.
  std::set<std::string, std::less<>> crowded;
};

}  // namespace engine
