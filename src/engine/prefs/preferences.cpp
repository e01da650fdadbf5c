/*
 * Answers preference reads from a map in memory and writes edits to the save file in batches. The
 * functions at the end go through the Store that PerRun gives: Set and Delete alter `values` at
 * once and note the edit in `changes`, which Commit hands to `file` in the Commit phase and once
 * more at destruction.
 */
#include "engine/prefs/preferences.h"

#include <limits>
#include <set>

#include "engine/base/per_run.h"
#include "engine/base/run_config.h"
#include "engine/loop/application.h"
#include "engine/prefs/save_file.h"

namespace engine {
namespace {

class Store : public Object {
 public:
  Store() { Application::On(Phase::Commit).Add({this, &Store::Commit}); }
  ~Store() override { Commit(); }

  // Of a save too big to load whole, a key is looked up in what was gathered of it the first time
  // it is asked for, and from then on it is the game's own, to be written to the new file.
  const Database::Value* Find(std::string_view key) {
    if (const auto entry = values.find(key); entry != values.end()) return &entry->second;
    // The insertion into `lookedUp` succeeds once for a key, so a miss is remembered too and the
    // file is not asked again.
    if (!file.isPartlyLoaded() || !lookedUp.emplace(key).second) return nullptr;
    std::optional<Database::Value> value = file.Find(key);
    if (!value) return nullptr;
    changes.insert_or_assign(std::string(key), *value);
    return &values.emplace(std::string(key), std::move(*value)).first->second;
  }

  // Null also when the key holds another type: after SetInt, GetFloat gives its default.
  template <class T>
  const T* Find(std::string_view key) {
    const Database::Value* value = Find(key);
    return value ? std::get_if<T>(value) : nullptr;
  }

  void Set(std::string_view key, Database::Value value) {
    // An equal value of the same type causes no write; int64 1 and double 1.0 count as different.
    if (const Database::Value* old = Find(key); old && *old == value) return;
    values.insert_or_assign(std::string(key), value);
    changes.insert_or_assign(std::string(key), std::move(value));
  }

  void Delete(std::string_view key) {
    // Find may first bring the key into `values`, which is what makes the erase below valid.
    if (!Find(key)) return;
    values.erase(values.find(key));
    changes.insert_or_assign(std::string(key), std::nullopt);
  }

  void DeleteAll() {
    values.clear();
    // Earlier edits are dropped, so Set a, DeleteAll, Set b in one frame saves only b, with
    // `cleared` true.
    changes.clear();
    cleared = true;
    file.ForgetFound();
  }

  SaveFile::Values values;
  // Must stay declared after `values`, which its constructor is given.
  SaveFile file{CurrentRun().dataFolder, values, CurrentRun().isSaveKey};

 private:
  void Commit() {
    if (!changes.empty() || cleared) {
      // Both are reset as they are handed over, so the next frame starts with none.
      file.Save(std::exchange(changes, {}), std::exchange(cleared, false));
    }
    file.ReportProblems();
  }

  // Only this frame's changes go to the writer, however big the save.
  SaveFile::Changes changes;
  bool cleared = false;
  std::set<std::string, std::less<>> lookedUp;
};

Store& TheStore() { return PerRun<Store>(); }

}  // namespace

bool Preferences::Open() { return !TheStore().file.heldByAnother(); }
bool Preferences::Flush() { return TheStore().file.Flush(); }
void Preferences::KeepFoundCopy(std::string_view key) {
  TheStore().file.KeepCopyBeforeChanging(std::string(key));
}
bool Preferences::HasKey(std::string_view key) { return TheStore().Find(key) != nullptr; }

std::vector<std::string> Preferences::Keys() {
  std::vector<std::string> keys;
  // Lists only what is in memory; a key of a partly loaded save may be missing until it is looked
  // up.
  for (const auto& entry : TheStore().values) keys.push_back(entry.first);
  return keys;
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
  const auto* value = TheStore().Find<int64_t>(key);
  // A stored 3000000000 does not fit an int and gives the default rather than a wrapped number.
  return value && std::in_range<int>(*value) ? static_cast<int>(*value) : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
  // SQLite keeps not-a-number as NULL.
  if (TheStore().Find<std::monostate>(key)) return std::numeric_limits<float>::quiet_NaN();
  const auto* value = TheStore().Find<double>(key);
  return value ? static_cast<float>(*value) : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  const auto* value = TheStore().Find<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) { TheStore().Set(key, int64_t{value}); }

void Preferences::SetFloat(std::string_view key, float value) {
  TheStore().Set(key, double{value});
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  TheStore().Set(key, std::string(value));
}

void Preferences::DeleteKey(std::string_view key) { TheStore().Delete(key); }
void Preferences::DeleteAll() { TheStore().DeleteAll(); }

}  // namespace engine
