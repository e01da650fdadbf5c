#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/assets/data_node.h"
#include "engine/base/math.h"

namespace Jorvu {

// A table with one slot for each value of an enumeration whose values run from 0 without gaps. The
// enumeration either ends with a member named Count, or its count is given.
template <class TEnum, class TValue, size_t kCount = static_cast<size_t>(TEnum::Count)>
class EnumWrapper {
 public:
  TValue& operator[](TEnum key) { return data.at(static_cast<size_t>(key)); }
  const TValue& operator[](TEnum key) const { return data.at(static_cast<size_t>(key)); }

 private:
  std::array<TValue, kCount> data{};
};

// A list inside a record, stored in a settings asset as {"items": [...]}.
template <class T>
struct ListWrapper {
  void Load(const engine::DataNode& node) { node.Read("items", items); }

  std::vector<T> items;
};

using Vector2List = ListWrapper<engine::Vec2>;
using Vector3List = ListWrapper<engine::Vec3>;
using IntList = ListWrapper<int>;
using FloatList = ListWrapper<float>;
using StringList = ListWrapper<std::string>;

}  // namespace Jorvu
