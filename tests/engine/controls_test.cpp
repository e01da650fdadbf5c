#include "engine/ui/controls.h"

#include "engine/loop/application.h"
#include "engine/render/camera.h"
#include "support/engine_test.h"

namespace {

using namespace engine;

class ControlsTest : public EngineTest {
 protected:
  void SetUp() override {
    root = NewObject("ui", [](SceneObject& ui) {
      ui.Add<UIRoot>();
      ui.AddChild("camera").Add<Camera>();
    });
  }

  static Widget& AddArea(SceneObject& parent, std::string name, Vec2 position = {},
                         Vec2 size = {200, 200}) {
    auto& widget = parent.AddChild(std::move(name), position).Add<Widget>();
    widget.SetSize(size);
    widget.AddTapArea();
    return widget;
  }

  Button& AddButton(SceneObject& object) {
    auto& button = object.Add<Button>();
    button.onClick.Add({this, [this] { ++clicks; }});
    return button;
  }

  Vec2 OnScreen(Vec2 point) { return Camera::main()->WorldToScreen(root->ToWorld({point, 0})); }

  std::string HitAt(Vec2 point) {
    const SceneObject* hit = Input::HitTest(OnScreen(point));
    return hit ? hit->name : "nothing";
  }

  void Press(Vec2 point) {
    Input::Press(OnScreen(point));
    Step();
  }

  void Release(Vec2 point) {
    Input::Release(OnScreen(point));
    Step();
  }

  void Tap(Vec2 point) {
    Press(point);
    Release(point);
  }

  Ref<SceneObject> root;
  int clicks = 0;
};

TEST_F(ControlsTest, AnchorsFollowTheWindowThroughTheirParents) {
  Widget& bar = AddArea(*root, "bar");
  bar.SetAnchors({{0, 1}, {1, 1}, {0, -200}, {}});
  Widget& corner = AddArea(bar.object(), "corner");
  corner.SetAnchors(Anchors::Pin(Pivot::TopRight, {-50, -50}, {100, 100}));
  for (const auto& [window, layout] : {std::pair<Vec2, Vec2>{{540, 960}, {1080, 1920}},
                                       {{540, 1170}, {1080, 2340}},
                                       {{270, 480}, {1080, 1920}}}) {
    Screen::Resize(static_cast<int>(window.x), static_cast<int>(window.y));
    Step();
    EXPECT_EQ(bar.size(), Vec2(layout.x, 200));
    EXPECT_EQ(Input::HitTest(window - 1.0f), &corner.object());
    EXPECT_EQ(HitAt(layout / 2.0f - 110.0f), "bar");
  }
}

TEST_F(ControlsTest, AHitGoesToWhatIsDrawnOnTopAndNotClipped) {
  auto& front = root->AddChild("front").Add<Panel>();
  front.depth = 1;
  front.clipSize = {100, 100};
  AddArea(front.object(), "clipped", {}, {800, 800}).depth = -5;
  AddArea(*root, "raised").depth = 9;
  AddArea(*root, "first", {}, {600, 600});
  Widget& second = AddArea(*root, "second", {}, {400, 400});
  AddArea(*root, "off", {}, {900, 900}).object().SetActive(false);
  EXPECT_EQ(HitAt({40, 0}), "clipped");
  EXPECT_EQ(HitAt({90, 0}), "raised");
  EXPECT_EQ(HitAt({190, 190}), "second");
  EXPECT_EQ(HitAt({290, 0}), "first");
  EXPECT_EQ(HitAt({390, 0}), "nothing");

  second.object().SetLocalRotation(FromEuler({0, 0, 45}));
  EXPECT_EQ(HitAt({190, 190}), "first");
  EXPECT_EQ(HitAt({270, 0}), "second");
}

TEST_F(ControlsTest, OnlyATapOnNothingFallsThrough) {
  AddArea(*root, "cover");
  Input::SetFallThrough(&AddButton(root->AddChild("catcher")).object());
  Tap({});
  EXPECT_EQ(clicks, 0);
  Tap({400, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, AButtonClicksOnlyWhenPressedAndReleasedUndisturbed) {
  const std::function<void(Button&)> disturbances[] = {
      [](Button& button) { button.SetInteractable(false); },
      [](Button& button) {
        button.object().MoveTo({400, 0});
      },
      [](Button& button) { button.object().SetActive(false); },
      [](Button& button) { button.object().DestroyNow(); },
      [](Button& button) { AddArea(button.object(), "blocker").depth = 1; },
      [](Button&) { Input::CancelPointers(); }};
  for (const auto& disturb : disturbances) {
    clicks = 0;
    const Ref<Button> button = AddButton(AddArea(*root, "button").object());
    Tap({});
    Press({});
    EXPECT_EQ(button->state(), Button::State::Pressed);
    disturb(*button);
    Release({});
    EXPECT_EQ(clicks, 1);
    if (!button) continue;
    EXPECT_NE(button->state(), Button::State::Pressed);
    button->object().DestroyNow();
  }
}

TEST_F(ControlsTest, AButtonSquashesAndSpringsBackAndMayActOnThePress) {
  Button& button = AddButton(AddArea(*root, "button").object());
  button.tweenTarget = button.object().AddChild("body");
  button.actsOnPress = true;
  Press({});
  EXPECT_EQ(clicks, 1);
  EXPECT_LT(button.tweenTarget->localScale().y, 1);
  Release({});
  Wait(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.tweenTarget->localScale(), Vec3(1));
}

TEST_F(ControlsTest, AToggleFlipsAndAGroupKeepsExactlyOneOn) {
  std::vector<Toggle*> toggles;
  for (const float x : {-300.0f, 0.0f, 300.0f}) {
    auto& toggle = AddArea(*root, "toggle", {x, 0}).object().Add<Toggle>();
    toggle.group = x < 0 ? 0 : 1;
    toggle.shownWhenOn = toggle.object().AddChild("on");
    toggle.shownWhenOn->SetActive(false);
    toggle.onChange.Add({this, [this] { ++clicks; }});
    toggles.push_back(&toggle);
  }
  for (const auto& [x, expected] :
       {std::pair{-300.0f, "100"}, {0, "110"}, {300, "101"}, {300, "101"}, {-300, "001"}}) {
    Tap({x, 0});
    std::string shown;
    for (const Toggle* toggle : toggles) shown += toggle->shownWhenOn->activeSelf() ? '1' : '0';
    EXPECT_EQ(shown, expected);
  }
  EXPECT_EQ(clicks, 5);
}

}  // namespace
