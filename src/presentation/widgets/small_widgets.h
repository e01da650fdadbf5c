#pragma once

#include <vector>

#include "core/timing/task.h"
#include "engine/tween/tweener.h"
#include "presentation/sound/sound_components.h"

namespace engine {
class Camera;
class Grid;
}  // namespace engine

// Behaviours that a template can give a UI object without any code of its own.
namespace Jorvu {

// Keeps its UI object over a point of the 3D world, on whole local units. A camera that is not
// given is the main one for the world, and that of the object's layer for the UI.
class UIFollowPosition : public engine::Component {
 public:
  void Init(engine::Vec3 point);
  void Init(engine::Vec3 point, engine::Camera* worldCamera, engine::Camera* uiCamera);
  void Init(engine::Camera* worldCamera, engine::Camera* uiCamera);

  engine::Vec3 target;
  engine::Ref<engine::Camera> cam3D, cam2D;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
};

// Lays out the grid on its object at once and again at the end of the frame, by when the cells that
// came or went in that frame have done so. It does this at its first frame and on request.
class WidgetGridReposition : public engine::Component {
 public:
  void Reposition() { StartRoutine(RepositionTwice()); }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override { Reposition(); }

 private:
  engine::Routine RepositionTwice();

  engine::Ref<engine::Grid> widGrid;
};

// Plays a tweener again and again with a random pause in between. A ping-pong tweener goes out and
// straight back before each pause.
class UITweenRandomPlay : public engine::Component {
 public:
  void KillDelayCall() { delayCall.Stop(); }

  engine::Ref<engine::Tweener> tween;
  // In seconds of game time.
  float delayRangeMin = 2;
  float delayRangeMax = 5;

 protected:
  void OnCreate() override;
  void OnDestroy() override { KillDelayCall(); }

 private:
  void OnTweenFinished();
  void Replay();

  engine::Tweener::Style style = engine::Tweener::Style::Once;
  float delay = 0;
  Task delayCall;
};

// Ticks when a new item of a scrolling list comes to the pivot, but not when the list swings back
// to the one before.
class ScrollViewSfx : public SoundPlayBase {
 public:
  // Ticks once, and starts watching. `item` is the one at the pivot now.
  void Init(std::vector<engine::Ref<engine::SceneObject>> items, engine::SceneObject* item);

  bool IsInTarget(const engine::SceneObject& item) const;
  bool IsInRangeH(const engine::SceneObject& item) const;
  bool IsInRangeV(const engine::SceneObject& item) const;

  engine::Ref<engine::SceneObject> pivot;
  // In world units. An axis without a positive range is not looked at.
  float rangeH = 0.1f;
  float rangeV = 0.3f;

 private:
  engine::SceneObject* FirstInTarget() const;
  engine::Routine Watch();

  std::vector<engine::Ref<engine::SceneObject>> itemList;
  engine::Ref<engine::SceneObject> prevItem, currItem;
  engine::RoutineHandle update;
};

}  // namespace Jorvu
