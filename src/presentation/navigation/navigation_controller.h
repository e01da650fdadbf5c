#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/collections/circular_buffer.h"
#include "engine/base/async.h"
#include "presentation/navigation/panel_controller.h"

namespace engine {
struct Template;
}

namespace Jorvu {

class LoadingControllerBase;
class ToastMessage;
class TranstionControllerBase;
enum class LoadingState;
struct SceneInfo;

// A scene's navigator, on its UI root. It keeps the stack of panels, opens them by their type,
// blocks taps while that would do harm, shows toasts, and changes to the next scene.
class UINavigationController : public engine::Component {
 public:
  using PanelRef = engine::Ref<UIPanelController>;
  using History = CircularBuffer<std::string>;

  static constexpr int STATIC_PANEL_DEPTH_2D = 50;
  static constexpr int DYNAMIC_PANEL_DEPTH_2D = 150;
  static constexpr int STEP_PANEL_DEPTH_2D = 5;
  static constexpr float STEP_PANEL_DEPTH_3D = -600;

  // The current scene's; null while there is none.
  static UINavigationController* instance();

  // Panels

  // The panel opens by itself a moment later. Throws for a type that the panel table lacks.
  UIPanelController& PushPanel(const std::string& type,
                               std::optional<PanelBackdropType> backdropType = {});
  template <class T>
  T& PushPanel(const std::string& type, std::optional<PanelBackdropType> backdropType = {}) {
    return dynamic_cast<T&>(PushPanel(type, backdropType));
  }
  // Pushes behind the loading overlay, and completes once that has uncovered the open panel.
  engine::Async<PanelRef> PushPanel(std::string type, engine::Callback<> onLoadingOpened,
                                    engine::Callback<> onLoadingClosed,
                                    std::optional<PanelBackdropType> backdropType = {});

  // These destroy panels without closing them, so no close callback runs.
  PanelRef PopPanel();
  // Null when the panel is not on the stack.
  PanelRef PopPanel(UIPanelController& panel);
  std::vector<PanelRef> PopToPanel(const std::string& type);
  std::vector<PanelRef> PopToRootPanel();

  // From the bottom to the top.
  const std::vector<PanelRef>& panels() const { return stack; }
  // Null for an empty stack.
  PanelRef topPanel() const { return stack.empty() ? nullptr : stack.back(); }
  const std::string& topPanelType() const { return latestTopType; }
  // The one nearest the top, or with `reverse` the bottom.
  PanelRef GetPanel(const std::string& type, bool reverse = false) const;
  // Whether there is any panel but the scene's own.
  bool hasOpenedPanel() const;
  // Never true in a scene that has a loading overlay.
  bool IsTopPanel(const UIPanelController* panel) const;
  void GoBack();

  // The blocker

  // Each panel has a hold of its own (without a holder, the root panel's is meant), and only the
  // top panel's counts. So a dialog over a waiting round can be used, and closing it does not end
  // the wait. The blocker is also on while the top panel opens or closes and while the scene fades
  // out.
  void ToggleBlockerPanel(bool isOn, UIPanelController* holder = nullptr);
  bool isOpenedBlocker() const { return blockerPanel && blockerPanel->object().activeSelf(); }
  bool hasBlockerPanel() const { return blockerPanel != nullptr; }
  engine::SceneObject* GetBlockerPanel() const;
  // The scene, or its top panel, is on its way out and takes no input.
  bool isLeaving() const;

  // Scenes

  // The entries after and before the latest change; null in the run's first scene.
  static const SceneInfo* scene();
  static const SceneInfo* prevScene();
  bool isChangingScene() const { return changingScene; }

  // A type that the scene table lacks changes nothing. Scenes build within a frame, so `async`
  // makes no difference here.
  void ChangeScene(const std::string& type, bool async = false);
  // Also pushes a panel once the new scene's root panel has opened.
  void ChangeScene(const std::string& type, const std::string& panelType, bool async);
  void ChangeSceneToTitle(bool async = false);
  void ReloadScene(bool async = false);
  // Fades the new scene in; its scene root calls this.
  void OnChangeScene();
  // Closes the loading overlay that the scene came in under.
  void OnInitializedScene(engine::Callback<> callback);

  // Raised as any navigator is asked to change scene, for the layers above to drop what they hold.
  static engine::Event<>& onSceneChangeRequested();
  // Raised once, just before the next scene is loaded.
  engine::Event<> onBeforeChangeScene;

  // The loading overlay

  bool hasLoadingPanel() const { return loadingPanel != nullptr; }
  LoadingControllerBase* GetLoadingPanel() const { return loadingPanel; }
  void ToggleLoadingPanel(bool isOn);
  // Calls back when the state is reached, or at once without an overlay.
  void OpenLoadingPanel(LoadingState state, engine::Callback<> callback);

  // Toasts. Without a message, a toast shows its template's own text.

  void ShowToastMessage(const std::string& message, const engine::Template& toastTemplate);
  void ShowToastMessage(const std::string& message, const std::string& templatePath);
  void ShowToastMessage(const engine::Template& toastTemplate) {
    ShowToastMessage({}, toastTemplate);
  }
  void ShowToastMessage(const std::string& templatePath) { ShowToastMessage({}, templatePath); }
  void ClearToastMessages();

  // What happened lately, across scenes, for a diagnostics report.

  static const History& GetNavigationHistory();
  static const History& GetSceneHistory();
  static const History& GetPanelHistory();
  static int GetNavigationHistoryCount() { return GetNavigationHistory().Count(); }
  static int GetSceneHistoryCount() { return GetSceneHistory().Count(); }
  static int GetPanelHistoryCount() { return GetPanelHistory().Count(); }
  static std::string GetNavigationHistoryLog() { return GetNavigationHistory().ToString(); }
  static std::string GetSceneHistoryLog() { return GetSceneHistory().ToString(); }
  static std::string GetPanelHistoryLog() { return GetPanelHistory().ToString(); }

  // The root panel is pushed by this type, instead of being found among the children.
  bool isDynamicRoot = false;
  std::string rootPanelType;
  // Each of these may be absent.
  engine::Ref<TranstionControllerBase> transtionPanel;
  engine::Ref<LoadingControllerBase> loadingPanel;
  engine::Ref<engine::Panel> blockerPanel;

 protected:
  void OnCreate() override;

 private:
  friend class UIPanelController;

  void SetUpStaticRoot();
  void Announce(UIPanelController& panel, const std::string& type, int depth,
                std::optional<PanelBackdropType> backdropType);
  PanelRef Remove(size_t index);
  PanelRef RemoveTop();
  void RevealTop();
  void SetHold(bool& hold, bool isOn);
  void UpdateBlocker();
  bool isLoadingShown() const;
  engine::Routine AwaitLoading(LoadingState from, LoadingState to);
  engine::Routine PushBehindLoading(engine::Async<PanelRef> result, std::string type,
                                    engine::Callback<> onLoadingOpened,
                                    engine::Callback<> onLoadingClosed,
                                    std::optional<PanelBackdropType> backdropType);
  void EnterScene(const SceneInfo& info);
  void BuildToastLayer();

  std::vector<PanelRef> stack;
  PanelRef rootPanel;
  bool hasRoot = false;
  int dynamicDepth = DYNAMIC_PANEL_DEPTH_2D;
  std::string latestTopType;
  bool changingScene = false;
  engine::Ref<engine::SceneObject> toastMessageRoot;
  std::vector<engine::Ref<ToastMessage>> toastMessages;
};

}  // namespace Jorvu
