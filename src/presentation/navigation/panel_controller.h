#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/timing/task.h"
#include "engine/ui/controls.h"
#include "presentation/navigation/back_button.h"

namespace engine {
class Tweener;
}

namespace Jorvu {

class RenderQueueModifier;
class UINavigationController;

enum class PanelBackdropType { None, Transparent, Gray, Black };

// How a panel behaves on the stack; set by its template.
struct UIPanelControllerConfig {
  bool isWholePopup = true;
  // The panels nested in this one keep their distance from its depth.
  bool fixChildPanelDepth = false;
  // While this panel is on top, those below it are switched off.
  bool hidePreviousPanels = false;
  // No panel above switches this one off.
  bool alwaysShow = false;
  PanelBackdropType backdropType = PanelBackdropType::None;
  // Gives the backdrop's picture the size of its tap area.
  bool fixBackdropSize = false;
  // The panel waits for a call of Open.
  bool manuallyStart = false;
  // Nothing of the panel shows before it opens.
  bool deactivateOnStart = false;
  bool reuseable = false;
};

// The base of every screen on the navigator's stack. It opens and closes with the first tweener of
// each of its direct children, and takes no input while it does.
//
// Its hooks run in this order: OnAwake (during the push, before it knows its navigator),
// OnBeforeOpenning, OnStart (open), OnBeforeClosing, OnClose (then it is popped and the opener's
// callbacks run), OnAfterClosing. A panel that is closed early never reaches OnStart.
class UIPanelController : public engine::Component, public IBackButtonTarget {
 public:
  static constexpr int BACKDROP_DEPTH_2D = -1;
  static constexpr float BACKDROP_DEPTH_3D = 100;

  const std::string& GetPanelType() const { return panelType; }
  const UIPanelControllerConfig& GetConfig() const { return config; }
  virtual std::string GetPanelDescription() const { return {}; }
  int panelDepth() const { return depth; }

  // Once true, each of these stays true.
  bool isOpenning() const { return openning; }
  bool isOpened() const { return opened; }
  bool isClosing() const { return closing; }
  bool isClosed() const { return closed; }
  bool isDestroyed() const { return destroyed; }
  bool willDispose() const { return isClosing() || isDestroyed(); }

  // Only the first call of each counts.
  void Open();
  void Close(bool closeImmediate = false);

  bool CanGoBack() override { return true; }
  void GoBack() override { Close(); }

  // Calls the handle after that many ends of a frame.
  Task StartAfterDelay(engine::Callback<> handle, int frame = 1);
  // Has taps on the backdrop, around the content, call back: on the click, or else as the press
  // begins. The two are kept apart, and an empty callback ends the one that it is given for.
  void CatchFallThroughTouchEvent(engine::Callback<> callback, bool onClick = true);

  void Show();
  void Hide();
  void SetBackdrop(PanelBackdropType type);
  static void SetBackdrop(engine::SceneObject& backdrop);
  // Shifts the panels nested in it along.
  static void SetDepth(engine::Panel& panel, int newDepth);

  // The navigator calls these.
  void OnPanelPushed(std::string type, UINavigationController& navigator, int newDepth, float z,
                     std::optional<PanelBackdropType> backdropType);
  void ApplyTopPanelConfig(const UIPanelControllerConfig& topPanelConfig);
  virtual void OnBecameTopPanel() {}

  engine::Ref<engine::Panel> uiPanel;
  UIPanelControllerConfig config;
  std::vector<engine::Ref<RenderQueueModifier>> renderQueueModifiers;
  // Switched off while another panel covers this one.
  std::vector<engine::Ref<engine::SceneObject>> autoHideTargets;

  engine::Event<> onStart;
  // The argument is the panel's result: done, confirmed or bought.
  engine::Event<bool> onClose;
  engine::Event<> onClosed;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;

  virtual void Prepare();
  virtual void OnAwake() {}
  virtual void OnBeforeOpenning() {}
  virtual void OnStart() {}
  virtual void OnBeforeClosing() {}
  virtual void OnClose() {}
  virtual void OnAfterClosing();

  // Run each time the stack changes: the first three on its top panel, the others on the rest.
  virtual void BeforeShow(bool visible);
  virtual void OnShow(bool /*stateChanged*/) {}
  virtual void AfterShow(bool /*visible*/) {}
  virtual void BeforeHide(bool visible);
  virtual void OnHide(bool /*stateChanged*/) {}
  virtual void AfterHide(bool /*visible*/) {}

  // What onClose will report; false unless set.
  void SetCloseResult(bool result) { closeResult = result; }

  engine::Ref<UINavigationController> navigationController;

 private:
  friend class UINavigationController;

  void BeginOpening();
  void FinishOpening();
  void FinishClosing();
  // Plays the tweeners and calls back when the first has finished, or at once without any.
  void Animate(bool forward, void (UIPanelController::*onFinished)());

  std::string panelType;
  int depth = 0;
  bool openning = false, opened = false, closing = false, closed = false, destroyed = false;
  bool closeResult = false;
  // The two reasons for which this panel, while it is on top, keeps the blocker on.
  bool blocksUntilOpen = false, holdsBlocker = false;

  std::vector<engine::Ref<engine::SceneObject>> visiableChildren;
  std::vector<engine::Ref<engine::Tweener>> uiTweeners;
  std::vector<std::pair<engine::Ref<engine::WidgetRect>, float>> uiRectOriginAlphas;
  std::vector<engine::Ref<engine::SceneObject>> disabledTargets;
  Task openningTask;
  engine::Ref<engine::Button> backdropTouch;
};

}  // namespace Jorvu
