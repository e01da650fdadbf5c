/*
 * Reads JSON through nodes that know where they lie, so that a failure can name file and field.
 * Parsing makes one constant tree; field and element nodes point into it and share its ownership.
 * The Into overloads check kind and range before they write, so a failed conversion leaves its
 * target unchanged.
 */
#include "engine/assets/data_node.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

DataNode DataNode::FromAsset(std::string_view path) {
  return Parse(AssetFiles::Read(path), std::string(path));
}

DataNode DataNode::Parse(std::string_view text, std::string source) {
  try {
    // The last two arguments turn on exceptions, which are caught below, and allow comments in the
    // text.
    auto root = std::make_shared<const Json>(Json::parse(text, nullptr, true, true));
    // The trailing space marks the root. Fail and operator[] test for it to choose their
    // separator: "a.json: size" for a field of the root, "a.json: size.x" below that.
    return {std::move(root), std::move(source) + ": "};
  } catch (const Json::exception& error) {
    throw AssetError(source + ": " + error.what());
  }
}

void DataNode::Fail(std::string_view problem) const {
  throw AssetError(location + (location.ends_with(' ') ? "" : ": ") + std::string(problem));
}

bool DataNode::isList() const { return value->is_array(); }
bool DataNode::isText() const { return value->is_string(); }

bool DataNode::Has(std::string_view field) const {
  if (!value->is_object()) Fail("expected a record");
  return value->contains(field);
}

DataNode DataNode::operator[](std::string_view field) const {
  const std::string name(field);
  if (!Has(field)) Fail("the field '" + name + "' is missing");
  // The pointer refers to the child but owns the whole tree, so a node stays valid after its root
  // node is gone.
  return {{value, &value->at(name)}, location + (location.ends_with(' ') ? "" : ".") + name};
}

std::vector<DataNode> DataNode::Elements() const {
  if (!isList()) Fail("expected a list");
  std::vector<DataNode> elements;
  for (const Json& element : *value) {
    // The size before the push is the element's index, as in "a.json: sizes[0]".
    elements.push_back({{value, &element}, location + "[" + std::to_string(elements.size()) + "]"});
  }
  return elements;
}

std::vector<std::pair<std::string, DataNode>> DataNode::Fields() const {
  if (!value->is_object()) Fail("expected a record");
  std::vector<std::pair<std::string, DataNode>> fields;
  for (const auto& field : value->items()) fields.emplace_back(field.key(), (*this)[field.key()]);
  return fields;
}

void DataNode::Into(bool& target) const {
  if (!value->is_boolean()) Fail("expected true or false");
  target = value->get<bool>();
}

void DataNode::Into(int& target) const {
  using Limits = std::numeric_limits<int>;
  // The range is tested as double, because get<int> would convert a larger number without
  // complaint. 2147483648 fails here, and so does 3.0, which JSON parsing holds as a
  // floating-point number.
  if (!value->is_number_integer() || As<double>() < Limits::min() || As<double>() > Limits::max()) {
    Fail("expected a whole number");
  }
  target = value->get<int>();
}

void DataNode::Into(double& target) const {
  if (!value->is_number()) Fail("expected a number");
  target = value->get<double>();
}

void DataNode::Into(float& target) const {
  const auto number = As<double>();
  // A float would hold it as infinity, which no setting or key means.
  if (std::abs(number) > std::numeric_limits<float>::max()) Fail("expected a smaller number");
  target = static_cast<float>(number);
}

void DataNode::Into(std::string& target) const {
  if (!isText()) Fail("expected a text");
  target = value->get<std::string>();
}

void DataNode::Into(Vec3& target) const {
  const auto numbers = As<std::vector<float>>();
  if (numbers.size() != 2 && numbers.size() != 3) Fail("expected [x, y] or [x, y, z]");
  target = {numbers[0], numbers[1], numbers.size() == 3 ? numbers[2] : 0};
}

void DataNode::Into(Color& target) const {
  std::string text = As<std::string>();
  // Without an alpha the colour is opaque: "#ffd23f" is read as "#ffd23fff".
  if (text.size() == 7) text += "ff";
  // These checks keep std::stoul from throwing an exception of its own or stopping early at a
  // wrong character.
  if (text.size() != 9 || text[0] != '#' ||
      text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
    Fail("expected a colour such as \"#ffd23f\"");
  }
  const auto rgba = static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16));
  // For ffd23fff the shift leaves ffd23f, and the low byte 255 becomes an alpha of 1.
  target = Color::FromRgb(rgba >> 8, static_cast<float>(rgba & 255) / 255);
}

}  // namespace engine
