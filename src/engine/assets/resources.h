#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

namespace engine {

// The recipe of an object. Copying a template means running its function again.
struct Template {
  // Named after the last part of its resource path.
  std::string name;
  Builder build;

  // A copy named like the template, with the local placement that the function gave it.
  SceneObject& Instantiate(SceneObject* parent = nullptr) const {
    return SceneObject::Create(name, parent, build);
  }
};

// The object templates by resource path, such as "Coin/Coin". A template's address stays the same
// for the whole run, so `const Template*` serves as its identity.
namespace Resources {

const Template& Register(const std::string& path, Builder build);
// Null when nothing is registered under the path.
const Template* Find(std::string_view path);
// Throws instead.
const Template& Get(std::string_view path);
std::vector<std::string> Paths();

}  // namespace Resources

}  // namespace engine
