#pragma once

#include <cstdint>

#include "engine/base/callback.h"
#include "engine/base/object.h"
#include "engine/scene/routine.h"

namespace engine {

class SceneObject;
class Drawable;
class WidgetRect;
class Panel;

// One behaviour of a scene object, which owns it. The engine drives it through the steps below;
// docs/engine.md gives their order. A constructor only sets defaults: the template fills in the
// fields afterwards, and object() is not there yet.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *owner; }

  bool enabled() const { return ownEnabled; }
  void SetEnabled(bool value);
  // True between the enable step and the disable step.
  bool isActiveAndEnabled() const { return running; }

  // Runs the routine's first step now and the rest as its waits end. It stops when the object is
  // switched off or the component destroyed, and does not start on an object that is off.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  // Removes the component from its object at the end of the frame.
  void DestroyComponent();

  // What drawing a frame asks of every component: null where the component is not one.
  Drawable* asDrawable() const { return drawableRole; }
  WidgetRect* asWidgetRect() const { return widgetRole; }
  Panel* asPanel() const { return panelRole; }

 protected:
  // Once, when the object is first active in the hierarchy, also for a disabled component.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  // Once, before the first OnFrame.
  virtual void OnFirstFrame() {}
  // Every Time::kFixedStep seconds of game time. Most components leave these three steps alone,
  // and the engine stops calling a step once its own version has run, so an override must not
  // call Component's.
  virtual void OnFixedStep() { idleSteps |= kFixedStep; }
  virtual void OnFrame() { idleSteps |= kFrameStep; }
  // After every OnFrame, routine and animation of the frame.
  virtual void OnLateFrame() { idleSteps |= kLateFrameStep; }
  virtual void OnDisable() {}
  // Only for a component whose OnCreate ran.
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class SceneObject;
  friend class World;

  void CreateIfDue();
  // Runs the enable or disable step when the component's state calls for it.
  void Refresh();
  void RunDestroyStep();

  enum Step : uint8_t { kFixedStep = 1, kFrameStep = 2, kLateFrameStep = 4 };

  SceneObject* owner = nullptr;
  // The steps above that the component's type does not use.
  uint8_t idleSteps = 0;
  bool ownEnabled = true;
  bool created = false;
  bool running = false;
  bool hadFirstFrame = false;
  bool scheduled = false;
  bool awaitsFirstFrame = false;
  bool destroying = false;
  bool startedRoutines = false;
  // Known from the type when the component is added, since a cast for each component in every
  // frame cost more than drawing a frame in which little changes.
  Drawable* drawableRole = nullptr;
  WidgetRect* widgetRole = nullptr;
  Panel* panelRole = nullptr;
};

}  // namespace engine
