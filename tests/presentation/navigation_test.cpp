/*
 * Runs the navigation controller inside a small engine and watches it from outside, through the
 * panel stack, the hooks and events of the panels, the history logs and the taps that get through
 * to the root. The fixture's constructor registers builders for panels and scenes, Begin loads the
 * first scene, and the tests push, close and change scenes from there. The builders read customize
 * and setUpScene at the moment they run, so setUpScene has to be set before Begin and customize
 * before the push it is meant for.
 */
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/loop/application.h"
#include "presentation/animation/animation_end_listener.h"
#include "presentation/kit/kit_screens.h"
#include "presentation/navigation/navigation_tables.h"
#include "presentation/navigation/scene_overlays.h"
#include "support/engine_test.h"
#include "support/pointer.h"

namespace Jorvu {
namespace {

using namespace engine;
using Navigator = UINavigationController;
using Words = std::vector<std::string>;

// A panel with one button, which pays and closes it. It notes its hooks.
class Probe : public PanelBase {
 public:
  // The result is set before Close, so that the onClose listeners receive true. The count shows
  // whether a second tap still got through to a panel that is already closing.
  void Pay() {
    ++payments;
    SetCloseResult(true);
    Close();
  }
  bool CanGoBack() override { return allowsBack; }

  std::string hooks;
  int payments = 0;
  bool allowsBack = true;
  Ref<Button> button;

 protected:
  void OnAwake() override { hooks += "awake "; }
  void OnBeforeOpenning() override { hooks += "opening "; }
  void OnStart() override { hooks += "start "; }
  void OnBeforeClosing() override { hooks += "closing "; }
  void OnClose() override { hooks += "close "; }
};

// The button is 400 by 200 in the middle of the screen, where TapMiddle hits it. An animated probe
// holds it inside a popup, a plain one directly on its root.
Probe& AddProbe(SceneObject& root, bool animated) {
  auto& probe = root.Add<Probe>();
  if (!animated) kit::Screen(root);
  probe.button = kit::TapArea(animated ? kit::Popup(root, "") : root, "btnPay", {}, {400, 200});
  probe.button->onClick.Add({&probe, &Probe::Pay});
  return probe;
}

// Passes the back key to the top panel, as a scene root does.
class Stage : public Component, public IBackButtonTarget {
 public:
  bool CanGoBack() override { return Navigator::instance()->topPanel()->CanGoBack(); }
  void GoBack() override {
    // Counted before the key is passed on, so a test can tell a key that never came this far from
    // one that the top panel ignored.
    ++backKeys;
    Navigator::instance()->topPanel()->GoBack();
  }
  int backKeys = 0;

 protected:
  void OnCreate() override { Navigator::instance()->OnChangeScene(); }
};

class Navigation : public EngineTest {
 protected:
  Navigation() {
    // The name "dialog" is listed twice on purpose of the lookup, which has to cope with a
    // repeated name. Panel types are the lower-case names; the capitalised ones are the templates
    // registered below.
    OverrideAsset("settings/PanelTemplates.json", R"({"templates": [
      {"name": "dialog", "template": "Dialog"}, {"name": "dialog", "template": "Plain"},
      {"name": "plain", "template": "Plain"}, {"name": "custom", "template": "Custom"}]})");
    // "away" and "far" lead to the same scene "Away". Only "far" uses the loading overlay, and
    // only "away" can go back, to "home".
    OverrideAsset("settings/SceneInfos.json", R"({"titleSceneType": "home", "scenes": [
      {"name": "home", "sceneName": "Home"},
      {"name": "away", "sceneName": "Away", "canGoBack": true, "backScene": "home"},
      {"name": "far", "sceneName": "Away", "useLoading": true}]})");
    Resources::Register("Backdrops/Gray", kit::BuildGrayBackdrop);
    Resources::Register("Dialog", [](SceneObject& root) { AddProbe(root, true); });
    Resources::Register("Plain", [](SceneObject& root) { AddProbe(root, false); });
    // customize is looked up on each build, so a test may replace it between two pushes. It starts
    // empty, and calling an empty std::function throws, so it must be set before "custom" is
    // pushed.
    Resources::Register("Custom", [this](SceneObject& root) { customize(AddProbe(root, true)); });
    for (const char* name : {"Home", "Away"}) {
      Scenes::Register(name, [this](SceneObject& root) {
        Navigator& navigator = kit::Scene(root);
        // Runs before isDynamicRoot is read, which lets a test turn the dynamic root on and so
        // leave out the static "Root" child.
        setUpScene(navigator);
        if (!navigator.isDynamicRoot) {
          // The root's button counts its taps and leaves the root open. A rising rootTaps
          // therefore means that nothing above the root took the tap.
          AddProbe(navigator.object().AddChild("Root"), false).button->onClick.Set(CountRootTap());
        }
        root.Add<BackButtonController>().Init(root.Add<Stage>());
      });
    }
  }

  // Kept out of the constructor so that a test can change setUpScene before the scene is built.
  void Begin() {
    Scenes::Load("Home");
    Step(3);
  }
  static Navigator& nav() { return *Navigator::instance(); }
  static Probe& Push(const std::string& type) { return nav().PushPanel<Probe>(type); }
  // Push returns while the panel is still opening; this one waits until it can be used. The
  // returned reference doesn't keep the panel alive, so a test that looks at it after its end
  // holds a Ref instead.
  Probe& Open(const std::string& type) {
    Probe& panel = Push(type);
    EXPECT_TRUE(WaitUntil([&] { return panel.isOpened(); }));
    return panel;
  }
  // Lists the types from the root upwards; the static root appears as "STATIC".
  static Words Stack() {
    Words types;
    for (const auto& panel : nav().panels()) types.push_back(panel->GetPanelType());
    return types;
  }
  void TapMiddle() {
    pointer::Tap(Screen::size() / 2.0f);
    Step();
  }
  void PressBack() {
    Input::PressKey(Key::Back);
    Step();
  }
  Callback<> Note(std::string text) {
    return {this, [this, text] { notes += text; }};
  }
  Callback<> CountRootTap() {
    return {this, [this] { ++rootTaps; }};
  }
  // Builds a loading overlay that fades in over 0.5 seconds, which the waits in the overlay tests
  // are measured against. Its depth of 1200 is far above the panel depths seen here, such as 155
  // or 160. It is left inactive until it is needed.
  static void AddLoadingOverlay(Navigator& navigator) {
    SceneObject& overlay = navigator.object().AddChild("Loading");
    overlay.Add<Panel>().depth = 1200;
    auto& loading = overlay.Add<LoadingController>();
    loading.animMask = overlay.Add<TweenAlpha>().Set(0, 1, 0.5f);
    overlay.SetActive(false);
    navigator.loadingPanel = loading;
  }

  std::function<void(Probe&)> customize;
  std::function<void(Navigator&)> setUpScene = [](Navigator&) {};
  std::string notes;
  int rootTaps = 0;
};

TEST_F(Navigation, APanelOpensBehindTheBlockerAndHandsItsResultToTheOpenerAfterThePop) {
  Begin();
  // A Ref, because the panel is destroyed before the last checks and the test asks for just that.
  const Ref<Probe> panel = Push("dialog");
  panel->onStart.Add(Note("opened "));
  // Reads the top panel's type while the result is delivered. "STATIC" shows that the panel has
  // left the stack before its opener hears of the result.
  panel->onClose.Add({this, [&](bool paid) {
                        notes += panel->hooks + (paid ? "paid " : "unpaid ") + nav().topPanelType();
                      }});
  panel->onClosed.Add(Note(" closed"));
  // After 8 frames the panel is still opening and the blocker takes the tap. After another 0.3
  // seconds the blocker is gone and the same tap pays.
  Step(8);
  TapMiddle();
  EXPECT_EQ(panel->payments, 0);
  Wait(0.3);
  EXPECT_FALSE(nav().isOpenedBlocker());
  TapMiddle();
  Wait(0.3);
  // "opened " comes from onStart, the next five words are the hooks in the order they ran, "paid "
  // is the close result, "STATIC" the top panel by then, and " closed" comes from onClosed at the
  // very end.
  EXPECT_EQ(notes, "opened awake opening start closing close paid STATIC closed");
  EXPECT_FALSE(panel);
  EXPECT_EQ(rootTaps, 0);
  // The blocker goes on and off once for the start of the scene and once for the push, where the
  // panel is logged first. Closing logs the panel alone.
  EXPECT_EQ(Navigator::GetPanelHistoryLog(),
            "+$Root, +CommonBlocker, -CommonBlocker, +dialog, +CommonBlocker, -CommonBlocker, "
            "-dialog");
}

TEST_F(Navigation, AClosingPanelTakesNoTapAndNoBackKey) {
  Begin();
  Probe& panel = Open("dialog");
  panel.onClosed.Add(Note("closed"));
  // Two taps reach the panel within one frame, as this one isn't followed by a step. The first
  // closes it, so the second must not pay again.
  pointer::Tap(Screen::size() / 2.0f);
  TapMiddle();
  EXPECT_TRUE(panel.willDispose() && panel.isDestroyed());
  TapMiddle();
  PressBack();
  // Closing a panel that is already closing changes nothing: "closed" is noted once.
  panel.Close(true);
  EXPECT_EQ(panel.payments, 1);
  Wait(0.3);
  EXPECT_EQ(Scenes::FindFirst<Stage>()->backKeys, 0);
  EXPECT_EQ(rootTaps, 0);
  EXPECT_EQ(notes, "closed");
}

TEST_F(Navigation, AClosingPanelRemovesItselfAndItsDepthIsWonBack) {
  Begin();
  Open("dialog").Close();
  // Pushed right after the dialog was told to close, so the dialog has to take itself out from
  // below the new panel.
  Probe& next = Push("plain");
  Wait(0.3);
  EXPECT_EQ(Stack(), (Words{"STATIC", "plain"}));
  EXPECT_EQ(Open("dialog").panelDepth(), next.panelDepth() + 5);
  nav().PopPanel();
  next.Close();
  // 155 is the first depth above the static root, and each further panel adds 5. Getting it again
  // shows that the closed panels hold on to no depth.
  EXPECT_EQ(Push("plain").panelDepth(), 155);
}

TEST_F(Navigation, APanelClosedAtAnyMomentOfItsOpeningLeavesTheScreenUsable) {
  Begin();
  int expectedTaps = 0;
  for (const bool immediate : {false, true}) {
    // From closing before any frame has run to closing in the middle of the opening. With both
    // kinds of Close this makes eight rounds, each ending in one tap that must reach the root, so
    // a blocker left behind would stop the count.
    for (const int frames : {0, 1, 2, 6}) {
      Probe& panel = Push("dialog");
      panel.onStart.Add(Note("opened"));
      Step(frames);
      panel.Close(immediate);
      Wait(0.5);
      TapMiddle();
      EXPECT_EQ(rootTaps, ++expectedTaps) << frames << " frames";
    }
  }
  // onStart belongs to a finished opening, so a panel that is closed before then never calls it.
  EXPECT_EQ(notes, "");
}

TEST_F(Navigation, ADialogOverAWaitCanBeUsedAndClosingItDoesNotEndTheWait) {
  Begin();
  // Starts a wait that outlives the dialog. The dialog lies above the blocker and takes its tap,
  // the next tap is still held back, and only switching the blocker off lets one through.
  nav().ToggleBlockerPanel(true);
  Open("dialog");
  TapMiddle();
  Wait(0.3);
  EXPECT_EQ(Stack(), Words{"STATIC"});
  TapMiddle();
  EXPECT_EQ(rootTaps, 0);
  nav().ToggleBlockerPanel(false);
  TapMiddle();
  EXPECT_EQ(rootTaps, 1);
}

TEST_F(Navigation, PanelsAreLayeredAndFoundByType) {
  customize = [](Probe& probe) { probe.object().AddChild("list").Add<Panel>().depth = 2; };
  Begin();
  EXPECT_EQ(nav().topPanel()->uiPanel->depth, 55);
  EXPECT_FALSE(nav().hasOpenedPanel());
  Probe& lower = Push("plain");
  Probe& middle = Push("custom");
  Probe& upper = Push("plain");
  // The lower panel has depth 155 and the middle one 160. The nested list keeps its own 2 on top
  // of that, which gives 162.
  EXPECT_EQ(middle.object().Find("list")->Get<Panel>()->depth, 162);
  EXPECT_EQ(middle.object().localPosition().z, -1800);
  // The search starts at the top and finds the upper of the two "plain" panels; with true it
  // starts at the bottom.
  EXPECT_EQ(nav().GetPanel("plain"), &upper);
  EXPECT_EQ(nav().GetPanel("plain", true), &lower);
  EXPECT_EQ(nav().PopToPanel("custom").size(), 1u);
  EXPECT_TRUE(nav().IsTopPanel(&middle));
  EXPECT_EQ(nav().PopToRootPanel().size(), 2u);
  // "Plain" is a template and not a panel type, and the names are case-sensitive. The failed push
  // leaves the stack as it was.
  EXPECT_THROW(Push("Plain"), std::invalid_argument);
  EXPECT_EQ(Stack(), Words{"STATIC"});
}

TEST_F(Navigation, ADynamicRootIsAnOpenedPanelThatNoOtherSharesADepthWith) {
  setUpScene = [](Navigator& navigator) {
    navigator.isDynamicRoot = true;
    navigator.rootPanelType = "plain";
  };
  Begin();
  EXPECT_TRUE(nav().hasOpenedPanel());
  // Over a static root the first panel gets 155. A dynamic root counts as an opened panel and has
  // a place in the same row of depths, so the first push comes to 160, and again after the return
  // to the root.
  EXPECT_EQ(Push("dialog").panelDepth(), 160);
  nav().PopToRootPanel();
  EXPECT_EQ(Push("dialog").panelDepth(), 160);
}

TEST_F(Navigation, CoveredPanelsHideWhatTheyShouldAndGetItBack) {
  Begin();
  customize = [](Probe& probe) {
    probe.config.alwaysShow = true;
    auto& sound = probe.object().Add<SoundPlaySingle>();
    sound.trigger = SoundPlaySingle::Trigger::None;
    sound.target = {"SFX", "SFX_UI_Buy"};
  };
  Probe& stays = Open("custom");
  SceneObject& shown = stays.object().AddChild("shown");
  SceneObject& hidden = stays.object().AddChild("hidden");
  // Already off before the panel is covered, to show that uncovering brings back the earlier state
  // and doesn't simply switch everything on.
  hidden.SetActive(false);
  stays.autoHideTargets = {shown, hidden};
  customize = [](Probe& probe) { probe.config.hidePreviousPanels = true; };
  Open("custom");
  // The dialog itself asks for no hiding, yet what the panel below it hid stays hidden. The root
  // is off as a whole; the panel with alwaysShow stays on and loses only its autoHideTargets.
  Open("dialog");
  EXPECT_FALSE(nav().panels()[0]->object().activeSelf());
  EXPECT_TRUE(stays.object().activeSelf());
  EXPECT_FALSE(shown.activeSelf());
  nav().PopPanel();
  // The first pop removes the dialog, this one the panel that did the hiding, and with it the
  // targets come back.
  nav().PopPanel();
  EXPECT_TRUE(shown.activeSelf());
  EXPECT_FALSE(hidden.activeSelf());
  EXPECT_EQ(Audio::TakePlayed(), (Words{"SFX_UI_Buy", "SFX_UI_Buy"}));
  nav().PopPanel();
  EXPECT_TRUE(nav().topPanel()->object().activeSelf());
}

TEST_F(Navigation, APanelThatStartsHiddenShowsNothingUntilItIsOpened) {
  customize = [](Probe& probe) {
    probe.config.deactivateOnStart = probe.config.manuallyStart = true;
  };
  Begin();
  // Push and not the fixture's Open, which would wait for an opening that doesn't begin until the
  // panel's own Open is called.
  Probe& panel = Push("custom");
  Wait(1);
  EXPECT_EQ(panel.uiPanel->alpha(), 0);
  EXPECT_FALSE(panel.button->object().activeInHierarchy());
  panel.Open();
  Wait(0.3);
  EXPECT_EQ(panel.uiPanel->alpha(), 1);
  TapMiddle();
  EXPECT_EQ(panel.payments, 1);
}

TEST_F(Navigation, TheBackdropReportsTapsAroundTheContent) {
  Begin();
  Probe& panel = Open("dialog");
  // With false the callback hears the press, without it the finished click. The point (5, 5) lies
  // in the corner, well outside the button.
  panel.CatchFallThroughTouchEvent(Note("press "), false);
  Input::Press({5, 5});
  Step();
  EXPECT_EQ(notes, "press ");
  // Registered while the finger is still down, and the release still counts as a click. The full
  // tap afterwards adds one more "press click ".
  panel.CatchFallThroughTouchEvent(Note("click "));
  Input::Release({5, 5});
  Step();
  pointer::Tap({5, 5});
  Step();
  EXPECT_EQ(notes, "press click press click ");
  // An empty callback removes the earlier one. Press and click are held separately, so each has to
  // be cleared.
  panel.CatchFallThroughTouchEvent({});
  panel.CatchFallThroughTouchEvent({}, false);
  pointer::Tap({5, 5});
  Step();
  EXPECT_EQ(notes, "press click press click ");
}

TEST_F(Navigation, TheBackKeyClosesOnlyAPanelThatAllowsIt) {
  Begin();
  Probe& panel = Open("dialog");
  panel.allowsBack = false;
  PressBack();
  EXPECT_FALSE(panel.isClosing());
  panel.allowsBack = true;
  PressBack();
  EXPECT_TRUE(panel.isClosing());
}

TEST_F(Navigation, ASceneChangeTakesNoInputFromTheMomentItBegins) {
  Begin();
  EXPECT_EQ(Navigator::scene(), nullptr);
  // An unknown scene name starts nothing, so the root still takes the tap.
  nav().ChangeScene("nowhere");
  TapMiddle();
  EXPECT_EQ(rootTaps, 1);

  nav().onBeforeChangeScene.Add(Note("leaving"));
  nav().ChangeSceneToTitle();
  // Neither a panel that finishes opening nor the end of a wait may lift the blocker.
  Probe& late = Push("plain");
  Step(3);
  nav().ToggleBlockerPanel(false);
  TapMiddle();
  PressBack();
  EXPECT_FALSE(late.isClosing());
  // Asked for while the change to the title scene is under way, and the later target wins: the log
  // holds just "away", and "leaving" was noted once.
  nav().ChangeScene("away");
  Wait(1);
  EXPECT_EQ(Scenes::activeName(), "Away");
  EXPECT_EQ(Navigator::GetSceneHistoryLog(), "away");
  EXPECT_EQ(notes, "leaving");
  EXPECT_FALSE(nav().transtionPanel->object().activeSelf());
  TapMiddle();
  // The counter belongs to the fixture and goes on from 1 when the root of the new scene is
  // tapped.
  EXPECT_EQ(rootTaps, 2);
}

TEST_F(Navigation, GoingBackPopsThenLeavesTheSceneThenQuits) {
  Begin();
  nav().ChangeScene("away", "dialog", false);
  Wait(1);
  EXPECT_EQ(Stack(), (Words{"STATIC", "dialog"}));
  // The first call takes the dialog off, the second finds only the root and goes to the backScene,
  // "home". That scene has no canGoBack, so the third call quits.
  nav().GoBack();
  nav().GoBack();
  Wait(1);
  EXPECT_EQ(Stack(), Words{"STATIC"});
  EXPECT_EQ(Navigator::prevScene()->ToString(),
            "name=away, sceneName=Away, canGoBack=True, backScene=home, useLoading=False");
  EXPECT_FALSE(Application::isQuitting());
  nav().GoBack();
  EXPECT_TRUE(Application::isQuitting());
}

TEST_F(Navigation, TheLoadingOverlayCoversASceneChangeUntilTheSceneIsReady) {
  setUpScene = AddLoadingOverlay;
  Begin();
  EXPECT_FALSE(nav().IsTopPanel(nav().topPanel()));
  nav().ChangeScene("far");
  // The scene is changed only when the overlay covers it, so "Home" is still active here although
  // the log already names "far".
  Wait(0.5);
  EXPECT_EQ(Scenes::activeName(), "Home");
  EXPECT_TRUE(Navigator::GetNavigationHistoryLog().ends_with("PNL:+CommonLoading, SCN:far"));
  Wait(1);
  EXPECT_EQ(Scenes::activeName(), "Away");
  EXPECT_EQ(nav().loadingPanel->object().Get<Panel>()->alpha(), 1);
  // The new scene has its own overlay, which stays opaque until this call. The callback comes
  // after the fade of 0.5 seconds and not at once.
  nav().OnInitializedScene(Note("ready"));
  EXPECT_EQ(notes, "");
  Wait(0.6);
  EXPECT_EQ(notes, "ready");
  EXPECT_FALSE(nav().loadingPanel->object().activeSelf());
}

TEST_F(Navigation, TheOverlayCallsBackOnceForTheLatestStateItWasGiven) {
  setUpScene = AddLoadingOverlay;
  Begin();
  LoadingControllerBase& loading = *nav().loadingPanel;
  loading.object().SetActive(true);
  loading.Init(LoadingState::Opening, Note("opened "));
  Wait(0.2);
  // Turns the overlay round in the middle of its fade. The callback of the first Init is dropped,
  // so "opened " never shows up.
  loading.Init(LoadingState::Closing, Note("closed "));
  EXPECT_EQ(notes, "");
  Wait(0.6);
  EXPECT_EQ(loading.state(), LoadingState::Closed);
  // Opened and Closed are end states without a fade, so both callbacks run within Init, before any
  // frame.
  loading.Init(LoadingState::Opened, Note("shown "));
  loading.Init(LoadingState::Closed, Note("hidden"));
  EXPECT_EQ(notes, "closed shown hidden");
  EXPECT_EQ(loading.object().Get<Panel>()->alpha(), 0);
}

TEST_F(Navigation, APushBehindTheOverlayCompletesWithThePanelOrTheError) {
  setUpScene = AddLoadingOverlay;
  Begin();
  const auto pushed = nav().PushPanel("dialog", Note("covered "), Note("uncovered"));
  // The fade takes 0.5 seconds, so after 0.4 nothing has been pushed yet.
  Wait(0.4);
  EXPECT_EQ(Stack(), Words{"STATIC"});
  ASSERT_TRUE(WaitUntil([&] { return pushed.isDone(); }));
  EXPECT_TRUE(pushed.Get()->isOpened());
  EXPECT_EQ(notes, "covered uncovered");

  // Behind the overlay an unknown type doesn't throw at the push. The error is kept in the result,
  // thrown by Get, and the overlay is taken away all the same.
  const auto failed = nav().PushPanel("missing", {}, {});
  ASSERT_TRUE(WaitUntil([&] { return failed.isDone(); }));
  EXPECT_THROW(failed.Get(), std::invalid_argument);
  EXPECT_FALSE(nav().loadingPanel->object().activeSelf());
}

TEST_F(Navigation, ToastsPushOlderOnesDownAndEndWithTheirClip) {
  OverrideAsset("clips/test.json", R"({"TestToast": {"length": 1}})");
  Resources::Register("Toast", [](SceneObject& root) {
    auto& toast = root.Add<ToastMessageAnim>();
    toast.lblMessage = kit::Text(root, "lblMessage", "own text", {}, {400, 60});
    toast.anim = AnimationEndListener::AddTo(root, {"TestToast"});
  });
  Begin();
  nav().ShowToastMessage("@common.cancel", "Toast");
  Wait(0.6);
  // With one argument only the toast type is given and the label keeps its own text. With two, the
  // first is the message, here a text key.
  nav().ShowToastMessage("Toast");
  const auto toasts = Scenes::FindAll<ToastMessage>();
  const Ref<ToastMessage> older = toasts.at(0), newer = toasts.at(1);
  EXPECT_EQ(older->lblMessage->text(), "Cancel");
  EXPECT_EQ(newer->lblMessage->text(), "own text");
  EXPECT_EQ(older->object().localPosition().y, -100);
  // The older toast is now 1.2 seconds old and its clip lasts 1 second, so it is gone.
  Wait(0.6);
  EXPECT_FALSE(older);
  nav().ClearToastMessages();
  Wait(1);
  // Cleared 0.6 seconds into its clip, the newer toast still exists at 1.6 seconds, so after
  // clearing the clip's end no longer removes it.
  EXPECT_TRUE(newer);
}

TEST_F(Navigation, ABackdropKeyThatIsUnknownOrRepeatedIsAnError) {
  // "Grey" is not a known key, and "Gray" repeats the first item. Filling the table raises
  // nothing; the error comes from Item.
  for (const char* key : {"Grey", "Gray"}) {
    PanelBackdropTemplates table;
    table.items = {{"Gray", "A"}, {key, "B"}};
    EXPECT_ANY_THROW(table.Item(PanelBackdropType::Black)) << key;
  }
}

}  // namespace
}  // namespace Jorvu
