/*
 * Keeps scene builders by name and swaps scenes between frames. Load only checks the name and
 * leaves it in the World; ApplyPendingLoad later takes it, unloads the old scene and runs the
 * builder under a new top object. Searches walk the World's roots afresh on every call.
 */
#include "engine/scene/scenes.h"

#include <map>
#include <stdexcept>

#include "engine/base/frame_report.h"
#include "engine/base/per_run.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

struct SceneTable {
  std::map<std::string, Builder> builders;
};

std::map<std::string, Builder>& Builders() { return PerRun<SceneTable>().builders; }

}  // namespace

void Scenes::Register(std::string name, Builder build) {
  // Registering a name again replaces its builder.
  Builders()[std::move(name)] = std::move(build);
}

std::vector<std::string> Scenes::Names() {
  std::vector<std::string> names;
  for (const auto& entry : Builders()) names.push_back(entry.first);
  return names;
}

void Scenes::Load(const std::string& name) {
  if (!Builders().contains(name)) throw std::invalid_argument("No scene is named '" + name + "'.");
  // A second call before the load is applied overrides the first.
  TheWorld().pendingScene = name;
}

void Scenes::ApplyPendingLoad() {
  World& world = TheWorld();
  // Cleared before building, so a Load made by the builder itself stays pending for a later call.
  const std::optional<std::string> name = std::exchange(world.pendingScene, std::nullopt);
  if (!name) return;
  world.UnloadScene();
  world.sceneName = *name;
  ++FrameReport::Current().scenesLoaded;
  Guarded([&] { SceneObject::Create(*name, nullptr, Builders().at(*name)); });
}

const std::string& Scenes::activeName() { return TheWorld().sceneName; }

const std::vector<SceneObject*>& Scenes::roots() { return TheWorld().roots; }

namespace {
// One count for every world, so that what was kept for a world gone is not taken for this one's.
uint64_t treeChanges = 0;
}  // namespace

uint64_t Scenes::treeVersion() { return treeChanges; }

void Scenes::NoteTreeChanged() { ++treeChanges; }

std::vector<SceneObject*> Scenes::ActiveObjects() {
  std::vector<SceneObject*> found;
  for (SceneObject* root : roots()) {
    for (SceneObject* object : root->Subtree()) {
      // Subtree lists its root even when that is off.
      if (object->activeInHierarchy()) found.push_back(object);
    }
  }
  return found;
}

SceneObject* Scenes::Find(std::string_view path) {
  const size_t slash = path.find('/');
  for (SceneObject* object : ActiveObjects()) {
    // For "card/title" this compares "card"; without a slash, the whole path.
    if (object->name != path.substr(0, slash)) continue;
    if (slash == std::string_view::npos) return object;
    SceneObject* found = object->Find(path.substr(slash + 1));
    // Object Find also returns inactive matches; on a miss, the next object of that name is tried.
    if (found && found->activeInHierarchy()) return found;
  }
  return nullptr;
}

}  // namespace engine
