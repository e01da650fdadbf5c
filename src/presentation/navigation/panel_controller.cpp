/*
 * Carries a panel from creation through opening to closing, and shows or hides it as the top of
 * the stack changes. Creation gathers the active children and their tweeners, the push ties the
 * panel to its navigator, and Open waits for a frame to end before BeginOpening starts the
 * animation that leads to FinishOpening. Close plays the tweeners the other way and ends in
 * FinishClosing, which pops the panel. A close may come while the panel is still opening, so the
 * opening steps check `closing` and give way.
 */
#include "presentation/navigation/panel_controller.h"

#include "engine/assets/resources.h"
#include "engine/base/format.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweener.h"
#include "presentation/navigation/navigation_controller.h"
#include "presentation/navigation/navigation_tables.h"
#include "presentation/render/render_queue_modifier.h"
#include "presentation/widgets/widget_util.h"

namespace Jorvu {
namespace {

using engine::SceneObject;

constexpr float kBackdropOverhang = 10;

engine::Routine CallAfterFrames(engine::Callback<> handle, int frames) {
  for (int i = 0; i < frames; ++i) co_yield engine::Wait::EndOfFrame();
  handle();
}

void SetLocalZ(SceneObject& object, float z) {
  object.SetLocalPosition({engine::Vec2(object.localPosition()), z});
}

void SetAllActive(const std::vector<engine::Ref<SceneObject>>& objects, bool active) {
  for (const auto& object : objects) {
    if (object) object->SetActive(active);
  }
}

// Calls back as a press on the backdrop begins, beside whatever its button does on the click. As a
// control, it is switched off with the others when the panel closes.
class BackdropPress : public engine::Control, public engine::PointerHandler {
 public:
  void OnPress(bool isPressed) override {
    if (isPressed) onPressStart();
  }

  engine::Callback<> onPressStart;
};

}  // namespace

void UIPanelController::OnCreate() {
  Prepare();
  OnAwake();
}

void UIPanelController::Prepare() {
  for (SceneObject* child : object().children()) {
    // Children that start switched off are left out, so opening the panel does not switch them on.
    if (!child->activeSelf()) continue;
    visiableChildren.emplace_back(child);
    if (auto* tweener = child->Get<engine::Tweener>()) uiTweeners.emplace_back(tweener);
  }
  if (!config.deactivateOnStart) return;
  SetAllActive(visiableChildren, false);
  for (engine::WidgetRect* rect : WidgetUtil::GetUIRects(object())) {
    // The alpha is noted before it is zeroed: a rect at 0.5 goes to 0 here and back to 0.5 in
    // BeginOpening.
    uiRectOriginAlphas.emplace_back(rect, rect->alpha());
    rect->SetAlpha(0);
  }
}

void UIPanelController::OnFirstFrame() {
  if (!config.manuallyStart) Open();
}

void UIPanelController::OnDestroy() {
  destroyed = true;
  openningTask.Stop();
}

void UIPanelController::OnPanelPushed(std::string type, UINavigationController& navigator,
                                      int newDepth, float z,
                                      std::optional<PanelBackdropType> backdropType) {
  panelType = std::move(type);
  navigationController = navigator;
  depth = newDepth;
  if (config.fixChildPanelDepth) {
    SetDepth(*uiPanel, depth);
  } else {
    uiPanel->depth = depth;
  }
  SetLocalZ(uiPanel->object(), z);
  // A type given with the push wins over the config, even None, which then means no backdrop.
  SetBackdrop(backdropType.value_or(config.backdropType));
  // Lifted in FinishOpening, so a manuallyStart panel keeps this hold until someone calls Open.
  navigator.SetHold(blocksUntilOpen, true);
}

void UIPanelController::SetDepth(engine::Panel& panel, int newDepth) {
  // Moving by a shift keeps the gaps: from depth 10 to 150 the shift is 140, and a nested panel at
  // 12 lands on 152.
  const int shift = newDepth - panel.depth;
  for (auto* nested : panel.object().GetAllInChildren<engine::Panel>(SceneObject::Search::All)) {
    nested->depth += shift;
  }
}

void UIPanelController::SetBackdrop(SceneObject& backdrop) {
  if (auto* widget = backdrop.Get<engine::Widget>()) widget->depth = BACKDROP_DEPTH_2D;
  SetLocalZ(backdrop, BACKDROP_DEPTH_3D);
}

void UIPanelController::SetBackdrop(PanelBackdropType type) {
  if (type == PanelBackdropType::None) return;
  const std::string* path = PanelBackdropTemplates::instance().Item(type);
  if (!path) return;
  SceneObject& backdrop = engine::Resources::Get(*path).Instantiate(&object());
  const engine::Ref<engine::Widget> widget = backdrop.Get<engine::Widget>();
  widget->SetAnchors(engine::Anchors::Fill(kBackdropOverhang));
  SetBackdrop(backdrop);
  const auto* touchBox = backdrop.Get<engine::BoxCollider>();
  if (config.fixBackdropSize && touchBox) widget->SetSize(touchBox->size);
  // Null for a template without a button; CatchFallThroughTouchEvent then does nothing.
  backdropTouch = backdrop.Get<engine::Button>();
  for (size_t i = 0; i < renderQueueModifiers.size(); ++i) {
    if (renderQueueModifiers[i]) {
      renderQueueModifiers[i]->SetTarget(widget);
    } else {
      engine::Log::Warning(engine::Format("renderQueueModifiers[{0}] is NULL", i));
    }
  }
}

void UIPanelController::CatchFallThroughTouchEvent(engine::Callback<> callback, bool onClick) {
  if (!backdropTouch) return;
  if (onClick) {
    backdropTouch->onClick.Set(std::move(callback));
  } else {
    backdropTouch->object().GetOrAdd<BackdropPress>().onPressStart = std::move(callback);
  }
}

Task UIPanelController::StartAfterDelay(engine::Callback<> handle, int frame) {
  return Task(*this, CallAfterFrames(std::move(handle), frame));
}

void UIPanelController::Open() {
  // Marked at once, before the wait, so a second call within the same frame starts no second task.
  if (closing || std::exchange(openning, true)) return;
  openningTask = StartAfterDelay({this, &UIPanelController::BeginOpening});
}

void UIPanelController::BeginOpening() {
  for (const auto& [rect, alpha] : std::exchange(uiRectOriginAlphas, {})) {
    if (rect) rect->SetAlpha(alpha);
  }
  if (config.deactivateOnStart) SetAllActive(visiableChildren, true);
  OnBeforeOpenning();
  // OnBeforeOpenning may itself call Close, and the opening animation must not then start over the
  // closing one.
  if (!closing) Animate(true, &UIPanelController::FinishOpening);
}

void UIPanelController::Animate(bool forward, void (UIPanelController::*onFinished)()) {
  // Drops tweeners that are gone since Prepare, so that the first one left can be relied on below.
  std::erase(uiTweeners, nullptr);
  for (const auto& tweener : uiTweeners) {
    if (forward) tweener->ResetToBeginning();
    tweener->Play(forward);
  }
  // A tweener that is switched off would never finish.
  if (uiTweeners.empty() || !uiTweeners[0]->object().activeInHierarchy())
    return (this->*onFinished)();
  // The first tweener alone decides the end: if it takes 0.2 s and the second 0.5 s, the step
  // finishes at 0.2 s while the second still moves.
  uiTweeners[0]->onFinished.AddOnce({this, onFinished});
}

void UIPanelController::FinishOpening() {
  // After a close in mid-opening, this callback may still be waiting on the same tweener that the
  // closing plays, and must not open the panel then.
  if (closing) return;
  if (navigationController) navigationController->SetHold(blocksUntilOpen, false);
  OnStart();
  onStart();
  // Set last, so isOpened is still false inside OnStart and the onStart callbacks.
  opened = true;
}

void UIPanelController::Close(bool closeImmediate) {
  // Tells that the panel is on its way out, not that its object is gone: it is already true while
  // the closing animation plays.
  destroyed = true;
  if (std::exchange(closing, true)) return;
  // Cancels a BeginOpening that is still waiting for its frame to end.
  openningTask.Stop();
  for (auto* control : object().GetAllInChildren<engine::Control>()) control->SetEnabled(false);
  if (navigationController) navigationController->UpdateBlocker();
  // A hook that fails must not leave the panel on the stack for ever.
  engine::Guarded([this] { OnBeforeClosing(); });
  closeImmediate ? FinishClosing() : Animate(false, &UIPanelController::FinishClosing);
}

void UIPanelController::FinishClosing() {
  engine::Guarded([this] { OnClose(); });
  backdropTouch = nullptr;
  // Popped before the opener's callbacks run, so a panel that they push does not land on top of
  // this one.
  if (navigationController) navigationController->PopPanel(*this);
  // The result is read here, so SetCloseResult still counts when called from OnClose.
  onClose(closeResult);
  onClosed();
  OnAfterClosing();
  closed = true;
}

// An override that does not call this one keeps the callbacks, and whatever they hold, for as long
// as the panel lives.
void UIPanelController::OnAfterClosing() {
  onStart.Clear();
  onClose.Clear();
  onClosed.Clear();
}

void UIPanelController::ApplyTopPanelConfig(const UIPanelControllerConfig& topPanelConfig) {
  // Compared by address, not by value: a panel knows that it is on top by being handed its own
  // config, and an equal copy would count as another panel's.
  if (&topPanelConfig == &config) {
    BeforeShow(object().activeSelf());
    Show();
    AfterShow(object().activeSelf());
  } else {
    // Runs even if the panel stays visible, so its autoHideTargets go off under a top panel that
    // hides nothing else.
    BeforeHide(object().activeSelf());
    if (topPanelConfig.hidePreviousPanels) Hide();
    AfterHide(object().activeSelf());
  }
}

void UIPanelController::Show() {
  const bool changes = !object().activeSelf();
  object().SetActive(true);
  // Called even when the panel was already on, with false, so an override that should act only on
  // a real change must check the argument.
  OnShow(changes);
}

void UIPanelController::Hide() {
  // Skips OnHide as well, so such a panel gets no word of being covered from that hook.
  if (config.alwaysShow) return;
  const bool changes = object().activeSelf();
  object().SetActive(false);
  OnHide(changes);
}

// Switches on just what BeforeHide switched off, and empties the list so that the next covering
// notes its targets afresh.
void UIPanelController::BeforeShow(bool) { SetAllActive(std::exchange(disabledTargets, {}), true); }

void UIPanelController::BeforeHide(bool) {
  // While the panel stays covered, further stack changes keep the first list, and a target
  // switched on in the meantime is left on.
  if (!disabledTargets.empty()) return;
  for (const auto& target : autoHideTargets) {
    // A target that is already off is not noted, or BeforeShow would later switch on something
    // that was meant to be off.
    if (target && target->activeSelf()) disabledTargets.push_back(target);
  }
  SetAllActive(disabledTargets, false);
}

}  // namespace Jorvu
