#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/database.h"

namespace engine {

// A save that holds more than the game ever writes, as the game keeps using it: it looks up each
// key that it asks for, and once the game's own file replaces it, what else the game can have
// written goes over, within a bound, and the rest stays in the damaged copy.
//
// The lookups go to the file itself where its table is ordered by key, which answers each at once.
// A table of another form would be read whole for every lookup, so its rows are gathered in memory
// as the save is read, in the one pass of the load and within a bound of their own.
//
// The game's keys come in families that share a beginning: a fixed word such as `_RATE_`, or what
// comes before the id of a product or a sticker. No family of its own runs to thousands of keys: a
// family that does is left out whole. Of the rest, no more goes over than half what a save may
// load, so that the file that takes the save's place always loads whole. Keys that the game has
// looked up are its own by then, and go over with its state whatever their order.
class OversizedSave {
 public:
  using Values = std::map<std::string, Database::Value, std::less<>>;

  // Far more than the game's products, stickers, flags or promoted apps will ever number.
  static constexpr size_t kMaxFamilySize = 1000;

  // Whether a key is one that the game writes.
  using KeyTest = std::function<bool(std::string_view)>;
  // Where a table's row is one that the game can have written: an SQL condition on `key` and
  // `value`.
  struct Limits {
    size_t maxRows;
    size_t maxBytes;
    std::string fits;
  };

  // The file's table is ordered by key: lookups go to the file.
  OversizedSave(const std::string& path, Limits limits);
  // The table is of another form: rows are gathered in memory by Offer.
  explicit OversizedSave(Limits limits);

  // One row of the file that the game can have written. Ignored when lookups go to the file.
  void Offer(const std::string& key, const Database::Value& value);
  // Any thread.
  std::optional<Database::Value> Find(std::string_view key) const;
  // Writes what goes over into the file that replaces the save, but for the keys that the game
  // holds itself and those it has deleted. In one pass in the order of keys. Any thread.
  void CarryOver(Database& fresh, const Values& state,
                 const std::set<std::string, std::less<>>& deleted, const KeyTest& isGameKey) const;

  static size_t SizeOf(const std::string& key, const Database::Value& value);
  // Whether a table of the file is ordered by its `key` column.
  static bool IsOrderedByKey(Database& file);

 private:
  OversizedSave(Database rows, Limits limits);
  void EndGathering() const;

  const Limits limits;
  const std::string find;
  const std::string inOrder;
  // A gathering in memory takes no more than this; what lies beyond stays in the copy.
  static constexpr size_t kMaxGatheredBytes = size_t{64} << 20;
  size_t gatheredBytes = 0;
  mutable bool gathering = false;
  mutable std::mutex mutex;
  mutable Database rows;
};

}  // namespace engine
