/*
 * Keeps a scene's stack of panels and leads from one scene to the next. A push instantiates a
 * template, puts the panel on the stack and tells it that it is on top; a pop removes panels and
 * then reveals what lies beneath. ChangeScene covers the old scene and loads the new one, where
 * OnChangeScene and then OnInitializedScene uncover it again. What must survive that change, such
 * as the histories and the panel to push on arrival, is kept in the Journey. The blocker and the
 * back key both depend on isLeaving.
 */
#include "presentation/navigation/navigation_controller.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/resources.h"
#include "engine/loop/application.h"
#include "presentation/navigation/navigation_tables.h"
#include "presentation/navigation/scene_overlays.h"

namespace Jorvu {
namespace {

using PanelRef = UINavigationController::PanelRef;
using History = UINavigationController::History;

// What outlives a scene's navigator.
struct Journey {
  engine::Ref<UINavigationController> navigator;
  const SceneInfo* prevSceneInfo = nullptr;
  const SceneInfo* currSceneInfo = nullptr;
  // Written by ChangeScene, and used up by the static root of the scene that follows.
  std::string autoPushPanel = PanelTemplates::UNKNOWN;
  History navigationHistory{40}, sceneHistory{10}, panelHistory{20};
  engine::Event<> onSceneChangeRequested;
};

Journey& TheJourney() { return engine::PerRun<Journey>(); }

// Pushing a panel named Shop adds "PNL:+Shop" to the common history and "+Shop" to the panels'
// own.
void RecordPanel(bool appears, const std::string& name) {
  const std::string entry = (appears ? "+" : "-") + name;
  TheJourney().navigationHistory.Add("PNL:" + entry);
  TheJourney().panelHistory.Add(entry);
}

[[noreturn]] void ThrowNoRoot() { throw std::logic_error("No root panel found."); }

}  // namespace

UINavigationController* UINavigationController::instance() { return TheJourney().navigator; }
const SceneInfo* UINavigationController::scene() { return TheJourney().currSceneInfo; }
const SceneInfo* UINavigationController::prevScene() { return TheJourney().prevSceneInfo; }
const History& UINavigationController::GetNavigationHistory() {
  return TheJourney().navigationHistory;
}
const History& UINavigationController::GetSceneHistory() { return TheJourney().sceneHistory; }
const History& UINavigationController::GetPanelHistory() { return TheJourney().panelHistory; }

engine::Event<>& UINavigationController::onSceneChangeRequested() {
  return TheJourney().onSceneChangeRequested;
}

void UINavigationController::OnCreate() {
  // Set first, so that panels created below can already find the navigator through instance().
  TheJourney().navigator = this;
  if (isDynamicRoot) {
    PushPanel(rootPanelType);
  } else {
    SetUpStaticRoot();
  }
  BuildToastLayer();
}

void UINavigationController::SetUpStaticRoot() {
  auto* root = object().GetInChildren<UIPanelController>();
  if (!root) ThrowNoRoot();
  RecordPanel(true, "$" + root->object().name);
  Announce(*root, PanelTemplates::STATIC, STATIC_PANEL_DEPTH_2D + STEP_PANEL_DEPTH_2D, {});
  if (TheJourney().autoPushPanel == PanelTemplates::UNKNOWN) return;
  // The overlay hides the bare root until the requested panel has been pushed, which waits for the
  // root's start.
  ToggleLoadingPanel(true);
  root->onStart.AddOnce({this, [this] {
                           // The exchange clears the request, so that a later scene doesn't push
                           // the panel again.
                           PushPanel(
                               std::exchange(TheJourney().autoPushPanel, PanelTemplates::UNKNOWN));
                           ToggleLoadingPanel(false);
                         }});
}

UIPanelController& UINavigationController::PushPanel(
    const std::string& type, std::optional<PanelBackdropType> backdropType) {
  latestTopType = type;
  const PanelTemplate* row = PanelTemplates::instance().Item(type);
  // Thrown before anything is instantiated, so the stack is unchanged.
  if (!row) throw std::invalid_argument("The panel table has no type '" + type + "'.");
  const engine::Template& panelTemplate = engine::Resources::Get(row->templatePath);
  UIPanelController& panel =
      *PanelRef(panelTemplate.Instantiate(&object()).Get<UIPanelController>());
  // The covered panels adapt to the newcomer's configuration before it joins the stack. The loop
  // uses a copy, in case a panel changes the stack in response.
  for (const PanelRef& covered : std::vector(stack)) covered->ApplyTopPanelConfig(panel.config);
  panel.ApplyTopPanelConfig(panel.config);
  dynamicDepth += STEP_PANEL_DEPTH_2D;
  RecordPanel(true, type);
  Announce(panel, type, dynamicDepth, backdropType);
  return panel;
}

void UINavigationController::Announce(UIPanelController& panel, const std::string& type, int depth,
                                      std::optional<PanelBackdropType> backdropType) {
  // The first panel announced becomes the root, whether it was found in the scene or pushed; later
  // ones leave it alone.
  if (!std::exchange(hasRoot, true)) rootPanel = panel;
  // On the stack before it is told, so that it finds itself on top and the size counts it: the
  // third panel gets three 3D steps.
  stack.emplace_back(panel);
  panel.OnPanelPushed(type, *this, depth, static_cast<float>(stack.size()) * STEP_PANEL_DEPTH_3D,
                      backdropType);
  panel.OnBecameTopPanel();
}

engine::Routine UINavigationController::AwaitLoading(LoadingState from, LoadingState to) {
  // No callback is needed, since the state is polled below. The caller must have made sure that
  // there is an overlay.
  OpenLoadingPanel(from, {});
  // An overlay without an animation stays in the state that it was given.
  const bool animates = dynamic_cast<LoadingController*>(&*loadingPanel);
  while (animates && loadingPanel->state() != to) co_yield engine::Wait::EndOfFrame();
  co_yield engine::Wait::NextFrame();
}

engine::Async<PanelRef> UINavigationController::PushPanel(
    std::string type, engine::Callback<> onLoadingOpened, engine::Callback<> onLoadingClosed,
    std::optional<PanelBackdropType> backdropType) {
  const engine::Async<PanelRef> result;
  // The routine settles the same result that the caller receives.
  StartRoutine(PushBehindLoading(result, std::move(type), std::move(onLoadingOpened),
                                 std::move(onLoadingClosed), backdropType));
  return result;
}

// The parameters are taken by value, because the coroutine outlives the call that started it and
// references could dangle.
engine::Routine UINavigationController::PushBehindLoading(
    engine::Async<PanelRef> result, std::string type, engine::Callback<> onLoadingOpened,
    engine::Callback<> onLoadingClosed, std::optional<PanelBackdropType> backdropType) {
  try {
    if (!loadingPanel) throw std::logic_error("The scene has no loading overlay to push behind.");
    co_yield AwaitLoading(LoadingState::Opening, LoadingState::Opened);
    // Called once the overlay covers the screen and before the panel exists.
    onLoadingOpened();
    // Held as a reference that can become empty: if the panel is destroyed while it opens, the
    // wait ends instead of going on for ever.
    const PanelRef panel = PushPanel(type, backdropType);
    while (panel && !panel->isOpened()) co_yield engine::Wait::EndOfFrame();
    co_yield engine::Wait::NextFrame();
    co_yield AwaitLoading(LoadingState::Closing, LoadingState::Closed);
    // The overlay is gone before the callback and the result let the caller go on.
    ToggleLoadingPanel(false);
    onLoadingClosed();
    result.Complete(panel);
  } catch (...) {
    // Catches what the callbacks throw as well. The overlay is taken away so that it can't stay
    // over the scene; without one this call does nothing.
    ToggleLoadingPanel(false);
    result.Fail(std::current_exception());
  }
}

PanelRef UINavigationController::Remove(size_t index) {
  PanelRef panel = stack.at(index);
  stack.erase(stack.begin() + static_cast<ptrdiff_t>(index));
  // The type is read while the panel still exists.
  RecordPanel(false, panel->GetPanelType());
  panel->object().Destroy();
  return panel;
}

PanelRef UINavigationController::RemoveTop() {
  // On an empty stack the index wraps round to the largest size_t, and at() in Remove throws
  // std::out_of_range.
  PanelRef panel = Remove(stack.size() - 1);
  // Taken from the new top, so that the steps of panels removed from the middle are won back too.
  dynamicDepth = std::max(DYNAMIC_PANEL_DEPTH_2D, stack.empty() ? 0 : stack.back()->panelDepth());
  return panel;
}

void UINavigationController::RevealTop() {
  // Comes before the check for an empty stack, so that the blocker of a removed panel doesn't stay
  // on.
  UpdateBlocker();
  const PanelRef top = topPanel();
  if (!top) return;
  latestTopType = top->GetPanelType();
  for (const PanelRef& panel : std::vector(stack)) panel->ApplyTopPanelConfig(top->config);
  // Told last, when the whole stack has taken on its configuration.
  top->OnBecameTopPanel();
}

PanelRef UINavigationController::PopPanel() {
  if (!hasRoot) ThrowNoRoot();
  PanelRef panel = RemoveTop();
  RevealTop();
  return panel;
}

PanelRef UINavigationController::PopPanel(UIPanelController& panel) {
  if (!hasRoot) ThrowNoRoot();
  if (topPanel() == &panel) return PopPanel();
  const auto found = std::find(stack.begin(), stack.end(), &panel);
  // A panel below the top goes without RevealTop, as the top stays the same. One that isn't on the
  // stack gives null and changes nothing.
  return found == stack.end() ? nullptr : Remove(found - stack.begin());
}

std::vector<PanelRef> UINavigationController::PopToPanel(const std::string& type) {
  std::vector<PanelRef> popped;
  while (!stack.empty() && stack.back()->GetPanelType() != type) popped.push_back(RemoveTop());
  // Done once at the end, so that the panels in between are never told that they are on top. If no
  // panel has the type, the whole stack has been emptied, the root included.
  RevealTop();
  return popped;
}

std::vector<PanelRef> UINavigationController::PopToRootPanel() {
  // Filled from the top down, so the former top comes first.
  std::vector<PanelRef> popped;
  while (stack.size() > 1) popped.push_back(RemoveTop());
  RevealTop();
  return popped;
}

PanelRef UINavigationController::GetPanel(const std::string& type, bool reverse) const {
  PanelRef match;
  for (const PanelRef& panel : stack) {
    // The walk goes from the bottom up and later matches replace earlier ones. In a stack of A, B,
    // A the upper A is returned, or the lower one with reverse.
    if (panel->GetPanelType() == type && !(reverse && match)) match = panel;
  }
  return match;
}

bool UINavigationController::hasOpenedPanel() const {
  return std::any_of(stack.begin(), stack.end(), [](const PanelRef& panel) {
    // A static root doesn't count, so with nothing above it GoBack turns to the scene instead of
    // popping.
    return panel->GetPanelType() != PanelTemplates::STATIC;
  });
}

bool UINavigationController::IsTopPanel(const UIPanelController* panel) const {
  return !loadingPanel && panel && topPanel() == panel;
}

bool UINavigationController::isLoadingShown() const {
  return loadingPanel && loadingPanel->state() != LoadingState::Closed;
}

void UINavigationController::GoBack() {
  if (isOpenedBlocker() || isLeaving()) return;
  if (hasOpenedPanel()) {
    // An open panel takes the request even when it refuses it or the loading overlay is shown; the
    // scene isn't left in its place.
    if (!isLoadingShown() && topPanel()->CanGoBack()) PopPanel();
  } else if (const SceneInfo* info = scene()) {
    if (!info->canGoBack) return engine::Application::Quit();
    if (!info->useLoading || !isLoadingShown()) ChangeScene(info->backScene);
  }
}

void UINavigationController::ToggleBlockerPanel(bool isOn, UIPanelController* holder) {
  // Without a holder the root answers for the blocker.
  if (!holder) holder = rootPanel;
  if (holder) SetHold(holder->holdsBlocker, isOn);
}

void UINavigationController::SetHold(bool& hold, bool isOn) {
  // Without a blocker the hold isn't recorded either.
  if (!blockerPanel) return;
  hold = isOn;
  RecordPanel(isOn, "CommonBlocker");
  UpdateBlocker();
}

bool UINavigationController::isLeaving() const {
  return changingScene || (topPanel() && topPanel()->isClosing());
}

void UINavigationController::UpdateBlocker() {
  if (!blockerPanel) return;
  const PanelRef top = topPanel();
  // Only the top panel's flags count. A covered panel keeps its hold, which takes effect again
  // when RevealTop brings it back.
  blockerPanel->object().SetActive(isLeaving() ||
                                   (top && (top->blocksUntilOpen || top->holdsBlocker)));
}

engine::SceneObject* UINavigationController::GetBlockerPanel() const {
  return blockerPanel ? &blockerPanel->object() : nullptr;
}

void UINavigationController::ChangeScene(const std::string& type, bool async) {
  ChangeScene(type, PanelTemplates::UNKNOWN, async);
}

void UINavigationController::ChangeSceneToTitle(bool async) {
  const SceneInfo* title = SceneInfos::instance().titleSceneInfo();
  if (!title) throw std::logic_error("The scene table names no title.");
  ChangeScene(title->name, async);
}

void UINavigationController::ReloadScene(bool async) {
  // Afterwards the previous and the current scene are the same.
  if (scene()) ChangeScene(scene()->name, async);
}

void UINavigationController::ChangeScene(const std::string& type, const std::string& panelType,
                                         bool) {
  // The first call fetches the event and the second raises it. Listeners hear of the request
  // before the table is searched.
  onSceneChangeRequested()();
  ClearToastMessages();
  TheJourney().autoPushPanel = panelType;
  const SceneInfo* info = SceneInfos::instance().Item(type);
  if (!info) return;
  // Makes isLeaving true, so the update below switches the blocker on and GoBack ignores further
  // requests.
  changingScene = true;
  UpdateBlocker();
  if (!transtionPanel) return EnterScene(*info);
  // The row is captured by pointer, so it must still be there when the transition has finished.
  transtionPanel->Exit({this, [this, info] { EnterScene(*info); }});
}

void UINavigationController::EnterScene(const SceneInfo& info) {
  Journey& journey = TheJourney();
  // Going from A to B leaves A as the previous scene.
  journey.prevSceneInfo = std::exchange(journey.currSceneInfo, &info);
  const engine::Callback<> load(this, [this, &info] {
    // Taken out before it is called, so it runs once, and while the old scene is still there.
    std::exchange(onBeforeChangeScene, {})();
    engine::Scenes::Load(info.sceneName);
  });
  // With an overlay, loading waits until the opening has finished and the old scene is hidden.
  info.useLoading ? OpenLoadingPanel(LoadingState::Opening, load) : load();
  // Written through the journey, which doesn't depend on this navigator outliving the load.
  journey.navigationHistory.Add("SCN:" + info.name);
  journey.sceneHistory.Add(info.name);
}

void UINavigationController::OnChangeScene() {
  if (transtionPanel) transtionPanel->ToggleVisible(false);
  if (!scene()) return;
  const engine::Callback<> fadeIn(this, [this] {
    // Checked again, because the overlay may call this later.
    if (transtionPanel)
      transtionPanel->Enter({this, [this] { transtionPanel->ToggleVisible(false); }});
  });
  // The overlay starts fully open, as the previous scene left it, so the fade reveals the overlay
  // and not an unfinished scene.
  scene()->useLoading ? OpenLoadingPanel(LoadingState::Opened, fadeIn) : fadeIn();
}

void UINavigationController::OnInitializedScene(engine::Callback<> callback) {
  // No scene has been entered through the navigator yet, so there is no overlay to close.
  if (!scene()) return callback();
  const engine::Callback<> finish(this, [this, callback] {
    ToggleLoadingPanel(false);
    callback();
  });
  // The callback waits until the overlay has closed, or runs at once in a scene that doesn't use
  // one.
  scene()->useLoading ? OpenLoadingPanel(LoadingState::Closing, finish) : finish();
}

void UINavigationController::ToggleLoadingPanel(bool isOn) {
  if (!loadingPanel) return;
  if (isOn) return OpenLoadingPanel(LoadingState::Opening, {});
  // Switches the overlay off without a closing animation; callers that want one go through
  // LoadingState::Closing first.
  loadingPanel->object().SetActive(false);
  RecordPanel(false, "CommonLoading");
}

void UINavigationController::OpenLoadingPanel(LoadingState state, engine::Callback<> callback) {
  // The callback still runs, so that a scene change doesn't stall for want of an overlay.
  if (!loadingPanel) return callback();
  loadingPanel->object().SetActive(true);
  loadingPanel->Init(state, std::move(callback));
  // Each call adds an entry, so one push behind the overlay records it twice as appearing and once
  // as gone.
  RecordPanel(true, "CommonLoading");
}

void UINavigationController::BuildToastLayer() {
  constexpr int kUsualOverlayDepth = 1000;
  const engine::Vec2 boxSize(100, 100);
  const auto* loading = loadingPanel ? loadingPanel->object().Get<engine::Panel>() : nullptr;
  engine::SceneObject& toasts = object().AddChild("_PanelToastMessage");
  // Toasts lie above both overlays: loading at 1200 and a blocker at 1000 give 1210, and with
  // neither the depth is 1010.
  toasts.Add<engine::Panel>().depth =
      std::max(loading ? loading->depth : kUsualOverlayDepth,
               blockerPanel ? blockerPanel->depth : kUsualOverlayDepth) +
      10;
  toastMessageRoot = toasts.AddChild("_Container");
  toastMessageRoot->Add<engine::Widget>().SetAnchors(
      engine::Anchors::Pin(engine::Pivot::Top, {0, -boxSize.y / 2}, boxSize));
}

void UINavigationController::ShowToastMessage(const std::string& message,
                                              const std::string& templatePath) {
  ShowToastMessage(message, engine::Resources::Get(templatePath));
}

void UINavigationController::ShowToastMessage(const std::string& message,
                                              const engine::Template& toastTemplate) {
  const engine::Ref<ToastMessage> toast =
      toastTemplate.Instantiate(toastMessageRoot).Get<ToastMessage>();
  // Makes room at the top: a new toast 80 high moves the older ones down by 80. It joins the list
  // after the loop, so it isn't moved itself.
  for (const auto& older : toastMessages) {
    if (older)
      older->object().SetLocalPosition(older->object().localPosition() -
                                       engine::Vec3(0, toast->height, 0));
  }
  toastMessages.push_back(toast);
  // An empty message leaves the text that the template came with.
  if (!message.empty()) toast->SetMessage(message);
  toast->Show({this, [this, toast] {
                 // Leaves the list before it is destroyed, so that the next toast doesn't try to
                 // move it.
                 std::erase(toastMessages, toast.get());
                 toast->Stop();
                 toast->object().Destroy();
               }});
}

void UINavigationController::ClearToastMessages() {
  // The list is emptied first, so a toast that finishes during Stop can't erase from the list
  // being walked.
  for (const auto& toast : std::exchange(toastMessages, {})) {
    if (toast) toast->Stop();
  }
}

}  // namespace Jorvu
