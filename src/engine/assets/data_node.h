#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/asset_files.h"
#include "engine/base/math.h"

namespace engine {

// One value of a JSON asset. It knows where it stands, so a value of the wrong kind throws an
// AssetError that names the file and the field. Comments are allowed in the files.
//
// It reads flags, numbers, texts, enumerations (as numbers), vectors ([x, y]), colours ("#rrggbb"
// or
// "#rrggbbaa"), lists of any of these, and any record with a `void Load(const DataNode&)`.
class DataNode {
 public:
  static DataNode FromAsset(std::string_view path);
  // The source names the text in errors.
  static DataNode Parse(std::string_view text, std::string source);

  bool Has(std::string_view field) const;
  DataNode operator[](std::string_view field) const;
  std::vector<DataNode> Elements() const;
  // Sorted by name.
  std::vector<std::pair<std::string, DataNode>> Fields() const;
  bool isList() const;
  bool isText() const;

  template <class T>
  T As() const {
    T result{};
    Into(result);
    return result;
  }

  // Leaves the target as it is when the field is absent.
  template <class T>
  void Read(std::string_view field, T& target) const {
    if (Has(field)) (*this)[field].Into(target);
  }

  [[noreturn]] void Fail(std::string_view problem) const;

 private:
  DataNode(std::shared_ptr<const nlohmann::json> value, std::string location)
      : value(std::move(value)), location(std::move(location)) {}

  void Into(bool& target) const;
  void Into(int& target) const;
  void Into(float& target) const;
  void Into(double& target) const;
  void Into(std::string& target) const;
  void Into(Vec3& target) const;
  void Into(Color& target) const;

  template <class T>
  void Into(std::vector<T>& target) const {
    target.clear();
    for (const DataNode& element : Elements()) target.push_back(element.As<T>());
  }

  template <class T>
  void Into(T& target) const {
    if constexpr (std::is_enum_v<T>) {
      target = static_cast<T>(As<int>());
    } else {
      target.Load(*this);
    }
  }

  std::shared_ptr<const nlohmann::json> value;
  std::string location;
};

}  // namespace engine
