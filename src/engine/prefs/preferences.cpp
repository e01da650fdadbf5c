#include "engine/prefs/preferences.h"

#include <limits>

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

  template <class T>
  const T* Find(std::string_view key) const {
    const auto entry = values.find(key);
    return entry == values.end() ? nullptr : std::get_if<T>(&entry->second);
  }

  void Set(std::string_view key, Database::Value value) {
    const auto [entry, isNew] = values.try_emplace(std::string(key));
    if (!isNew && entry->second == value) return;
    entry->second = std::move(value);
    dirty = true;
  }

  SaveFile::Values values;
  SaveFile file{CurrentRun().dataFolder, values, CurrentRun().isSaveKey};
  bool dirty = false;

 private:
  void Commit() {
    if (std::exchange(dirty, false)) file.Save(values);
    file.ReportProblems();
  }
};

Store& TheStore() { return PerRun<Store>(); }

}  // namespace

bool Preferences::Open() { return !TheStore().file.heldByAnother(); }
bool Preferences::Flush() { return TheStore().file.Flush(); }
bool Preferences::HasKey(std::string_view key) { return TheStore().values.contains(key); }

std::vector<std::string> Preferences::Keys() {
  std::vector<std::string> keys;
  for (const auto& entry : TheStore().values) keys.push_back(entry.first);
  return keys;
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
  const auto* value = TheStore().Find<int64_t>(key);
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

void Preferences::DeleteKey(std::string_view key) {
  if (TheStore().values.erase(std::string(key)) > 0) TheStore().dirty = true;
}

void Preferences::DeleteAll() {
  TheStore().values.clear();
  TheStore().dirty = true;
}

}  // namespace engine
