/*
 * Runs small behaviours of UI objects from the component callbacks. One moves its object each
 * frame, one lays out a grid, and two wait, either for a tween to end or for a new item at a
 * pivot. The waiting ones hold a handle to their pending call or routine, and stop the old one
 * before they start another.
 */
#include "presentation/widgets/small_widgets.h"

#include <cmath>

#include "core/math/math_util.h"
#include "engine/render/camera.h"
#include "engine/ui/arrangers.h"
#include "presentation/widgets/widget_util.h"

namespace Jorvu {

using engine::Camera;
using engine::SceneObject;

void UIFollowPosition::Init(engine::Vec3 point) {
  Init(point, Camera::main(), Camera::ForLayer(object().layer));
}

void UIFollowPosition::Init(engine::Vec3 point, Camera* worldCamera, Camera* uiCamera) {
  target = point;
  Init(worldCamera, uiCamera);
}

void UIFollowPosition::Init(Camera* worldCamera, Camera* uiCamera) {
  cam3D = worldCamera;
  cam2D = uiCamera;
}

// Fills in only the cameras that are still unset. OnFrame uses both unchecked, so an Init after
// the first frame has to bring both.
void UIFollowPosition::OnFirstFrame() {
  if (!cam3D) cam3D = Camera::main();
  if (!cam2D) cam2D = Camera::ForLayer(object().layer);
}

void UIFollowPosition::OnFrame() {
  WidgetUtil::SetPosition(object(), cam3D->WorldToViewport(target), *cam2D);
}

void WidgetGridReposition::OnCreate() { widGrid = object().Get<engine::Grid>(); }

engine::Routine WidgetGridReposition::RepositionTwice() {
  widGrid->Reposition();
  co_yield engine::Wait::EndOfFrame();
  widGrid->Reposition();
  SetEnabled(false);
}

void UITweenRandomPlay::OnCreate() {
  // As Once, the tweener ends each run and reports it, and OnTweenFinished does the repeating. The
  // old style is kept to tell whether a way back is due.
  style = std::exchange(tween->style, engine::Tweener::Style::Once);
  delay = tween->delay;
  tween->onFinished.Add({this, &UITweenRandomPlay::OnTweenFinished});
  tween->PlayForward();
}

void UITweenRandomPlay::OnTweenFinished() {
  KillDelayCall();
  tween->delay = delay;
  if (style == engine::Tweener::Style::PingPong && tween->isForward()) return tween->PlayReverse();
  delayCall = TaskUtil::DelayCall(MathUtil::RandomRangeFloat(delayRangeMin, delayRangeMax),
                                  {this, &UITweenRandomPlay::Replay});
}

void UITweenRandomPlay::Replay() {
  if (!tween) return;
  // A tweener that stands at its end would finish again without moving.
  tween->ResetToBeginning();
  tween->PlayForward();
}

void ScrollViewSfx::Init(std::vector<engine::Ref<SceneObject>> items, SceneObject* item) {
  itemList = std::move(items);
  prevItem = FirstInTarget();
  currItem = item;
  update.Stop();
  Play();
  update = StartRoutine(Watch());
}

bool ScrollViewSfx::IsInRangeH(const SceneObject& item) const {
  return std::abs(pivot->position().x - item.position().x) < rangeH;
}

bool ScrollViewSfx::IsInRangeV(const SceneObject& item) const {
  return std::abs(pivot->position().y - item.position().y) < rangeV;
}

// Each axis with a positive range has to be within it. With no such axis, nothing is in target.
bool ScrollViewSfx::IsInTarget(const SceneObject& item) const {
  const bool checkH = rangeH > 0, checkV = rangeV > 0;
  return item.activeSelf() && (checkH || checkV) && (!checkH || IsInRangeH(item)) &&
         (!checkV || IsInRangeV(item));
}

SceneObject* ScrollViewSfx::FirstInTarget() const {
  for (const auto& item : itemList) {
    if (item && IsInTarget(*item)) return item;
  }
  return nullptr;
}

engine::Routine ScrollViewSfx::Watch() {
  for (;;) {
    co_yield engine::Wait::EndOfFrame();
    SceneObject* item = FirstInTarget();
    // After A and then B, prevItem is A and currItem is B: a swing back to A is silent and changes
    // neither, while C ticks and makes the pair B and C.
    if (!item || item == prevItem || item == currItem) continue;
    prevItem = std::exchange(currItem, item);
    Play();
  }
}

}  // namespace Jorvu
