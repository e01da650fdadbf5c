#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/routine_runner.h"
#include "engine/scene/scene_object.h"

namespace engine {

// The engine's private bookkeeping of the scene tree: who is at its top, whose steps are due, and
// what waits to be destroyed. Game code uses Scenes and SceneObject instead.
class World {
 public:
  World() = default;
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  void Schedule(Component& component);
  void NoteStopped() { someStopped = true; }
  void DestroyLater(Object& objectOrComponent);
  // Takes over the memory of something destroyed, until the end of the frame.
  void Bury(Object* destroyed);

  void RunFirstFrameSteps();
  void RunFixedSteps() { RunStep(&Component::OnFixedStep, Component::kFixedStep); }
  void RunFrameSteps() { RunStep(&Component::OnFrame, Component::kFrameStep); }
  void RunLateFrameSteps() { RunStep(&Component::OnLateFrame, Component::kLateFrameStep); }
  void NotifyPause(bool paused);
  void NotifyQuit();
  void FinishFrame();

  // Destroys all that is not kept across scenes.
  void UnloadScene();
  void DestroyEverything();

  std::vector<SceneObject*> roots;
  RoutineRunner routines;
  std::string sceneName;
  std::optional<std::string> pendingScene;

 private:
  void RunStep(void (Component::*step)(), Component::Step which);
  void ForgetStoppedAndStarted();
  std::vector<Component*> CreatedComponents() const;

  // Every running component, in the order of enabling, and some that stopped in this frame. The
  // steps that a component does not use are kept beside it, so that running a step need not
  // visit every component.
  struct Scheduled {
    Component* component;
    uint8_t idleSteps;
  };
  std::vector<Scheduled> scheduled;
  // Whether a component stopped in this frame, and the schedule has to be tidied.
  bool someStopped = false;
  // Those of them that have not had their first frame, so that a frame need not look at all.
  std::vector<Component*> firstFrameDue;
  std::vector<Ref<Object>> doomed;
  std::vector<std::unique_ptr<Object>> buried;
};

World& TheWorld();

}  // namespace engine
