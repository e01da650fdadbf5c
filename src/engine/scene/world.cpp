#include "engine/scene/world.h"

#include "engine/base/per_run.h"
#include "engine/scene/scenes.h"

namespace engine {

World& TheWorld() { return PerRun<World>(); }

World::~World() { DestroyEverything(); }

void World::Schedule(Component& component) {
  if (!std::exchange(component.scheduled, true)) {
    scheduled.push_back({&component, component.idleSteps});
  }
  if (!component.hadFirstFrame && !std::exchange(component.awaitsFirstFrame, true)) {
    firstFrameDue.push_back(&component);
  }
}

// Those that stopped before their first frame are scheduled again when they start once more.
void World::ForgetStoppedAndStarted() {
  std::erase_if(firstFrameDue, [](Component* component) {
    component->awaitsFirstFrame = component->running && !component->hadFirstFrame;
    return !component->awaitsFirstFrame;
  });
}

void World::DestroyLater(Object& objectOrComponent) { doomed.emplace_back(objectOrComponent); }

void World::Bury(Object* destroyed) { buried.emplace_back(destroyed); }

// Steps enable further components, so these loops go by index over a list that grows.
void World::RunFirstFrameSteps() {
  for (size_t i = 0; i < firstFrameDue.size(); ++i) {
    Component* component = firstFrameDue[i];
    if (!component->running || std::exchange(component->hadFirstFrame, true)) continue;
    Guarded([component] { component->OnFirstFrame(); });
  }
  ForgetStoppedAndStarted();
}

void World::RunStep(void (Component::*step)(), Component::Step which) {
  // A few hundred components, each a cache miss after the frame's sleep: memory is asked for
  // those a few places on while this one runs, rather than for each in its turn.
  constexpr size_t kLookAhead = 8;
  for (size_t i = 0, count = scheduled.size(); i < count; ++i) {
    if (i + kLookAhead < count && !(scheduled[i + kLookAhead].idleSteps & which)) {
      __builtin_prefetch(scheduled[i + kLookAhead].component);
    }
    if (scheduled[i].idleSteps & which) continue;
    Component* component = scheduled[i].component;
    if (!component->running || !component->hadFirstFrame) continue;
    Guarded([=] { (component->*step)(); });
    // The step may have scheduled others, and a destroyed component's memory lasts the frame.
    scheduled[i].idleSteps = component->idleSteps;
  }
}

std::vector<Component*> World::CreatedComponents() const {
  std::vector<Component*> components = Scenes::FindAll<Component>();
  std::erase_if(components, [](const Component* component) { return !component->created; });
  return components;
}

void World::NotifyPause(bool paused) {
  for (Component* component : CreatedComponents()) {
    if (component->isAlive()) Guarded([=] { component->OnApplicationPause(paused); });
  }
}

void World::NotifyQuit() {
  for (Component* component : CreatedComponents()) {
    if (component->isAlive()) Guarded([=] { component->OnApplicationQuit(); });
  }
}

void World::FinishFrame() {
  while (!doomed.empty()) {
    for (const Ref<Object>& target : std::exchange(doomed, {})) {
      if (auto* object = dynamic_cast<SceneObject*>(target.get())) {
        object->DestroyNow();
      } else if (auto* component = dynamic_cast<Component*>(target.get())) {
        component->object().DestroyNow(*component);
      }
    }
  }
  if (std::exchange(someStopped, false)) {
    std::erase_if(scheduled, [](const Scheduled& entry) {
      entry.component->scheduled = entry.component->running;
      return !entry.component->scheduled;
    });
  }
  // What was destroyed in this frame is still in memory here, and is not running.
  ForgetStoppedAndStarted();
  std::exchange(buried, {});
}

void World::UnloadScene() {
  for (SceneObject* root : std::vector(roots)) {
    if (!root->persistent && !root->parent()) root->DestroyNow();
  }
}

void World::DestroyEverything() {
  // The scene goes first, since its destruction steps may still need the managers.
  UnloadScene();
  while (!roots.empty()) roots.back()->DestroyNow();
  FinishFrame();
}

}  // namespace engine
