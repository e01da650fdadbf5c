#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

namespace engine {

// The scenes that can be loaded, and searches over the one that is. A scene is a function that
// builds its objects under one top object, which bears the scene's name.
namespace Scenes {

void Register(std::string name, Builder build);
std::vector<std::string> Names();

// The next frame begins by destroying the current scene and building this one. Throws for a name
// that is not registered.
void Load(const std::string& name);
const std::string& activeName();

// The objects at the top of the tree.
const std::vector<SceneObject*>& roots();
// Changes whenever an object or a component is added, removed or moved, or is switched on or off:
// what depends only on the shape of the tree holds until then.
uint64_t treeVersion();
// Told by the objects and components themselves.
void NoteTreeChanged();
// Every object that is active in the hierarchy, parents first.
std::vector<SceneObject*> ActiveObjects();
// An active object by its name, or by a path that begins with one.
SceneObject* Find(std::string_view path);

// Every T on an active object.
template <class T>
std::vector<T*> FindAll() {
  std::vector<T*> found;
  for (const SceneObject* object : ActiveObjects()) {
    for (Component* component : object->components()) {
      if (auto* match = dynamic_cast<T*>(component)) found.push_back(match);
    }
  }
  return found;
}

template <class T>
T* FindFirst() {
  for (const SceneObject* object : ActiveObjects()) {
    if (T* match = object->Get<T>()) return match;
  }
  return nullptr;
}

// The engine's loop calls this as a frame begins.
void ApplyPendingLoad();

}  // namespace Scenes

}  // namespace engine
