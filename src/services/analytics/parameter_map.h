#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/format.h"

namespace Jorvu {

// The named parameters of one analytics event, in the order they were first set.
template <class Value>
class ParameterMap {
 public:
  using Entry = std::pair<std::string, Value>;

  ParameterMap() = default;
  ParameterMap(std::initializer_list<Entry> initial) {
    for (const Entry& entry : initial) Set(entry.first, entry.second);
  }

  void Set(std::string key, Value value) {
    for (Entry& entry : list) {
      if (entry.first != key) continue;
      entry.second = std::move(value);
      return;
    }
    list.emplace_back(std::move(key), std::move(value));
  }

  const std::vector<Entry>& entries() const { return list; }

 private:
  std::vector<Entry> list;
};

using TextMap = ParameterMap<std::string>;
// A value is a number, a flag or a text, or is missing.
using ObjectMap = ParameterMap<std::optional<engine::FormatArg>>;

}  // namespace Jorvu
