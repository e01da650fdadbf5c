/*
 * Tries out the smaller interface components and helpers: showing and hiding objects, scrolling,
 * conversion between world and interface, fitting to screens, gestures, buttons, localisation and
 * list sounds. Widgets are built under a shared interface root with its own camera, and pointer
 * input is given in screen pixels while positions are read in layout units. Many tests run a table
 * of cases whose expected numbers follow from the screen size set just before, so a changed size
 * changes the results.
 */
#include "engine/audio/audio.h"
#include "engine/loop/application.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/text/localization.h"
#include "engine/ui/arrangers.h"
#include "engine/ui/text_input.h"
#include "presentation/widgets/fall_through_catcher.h"
#include "presentation/widgets/label_style.h"
#include "presentation/widgets/screen_fitting.h"
#include "presentation/widgets/small_widgets.h"
#include "presentation/widgets/switching_controls.h"
#include "presentation/widgets/widget_extension.h"
#include "presentation/widgets/widget_localize2.h"
#include "presentation/widgets/widget_util.h"
#include "support/engine_test.h"
#include "support/pointer.h"

namespace Jorvu {
namespace {

using namespace engine;

// The screen is 540 x 960 pixels, so a pixel is two layout units.
class Widgets : public EngineTest {
 protected:
  Widgets() : ui(NewObject("ui")) {
    ui.Add<UIRoot>();
    ui.AddChild("camera").Add<Camera>();
  }

  template <class T>
  T& Make(const std::function<void(T&)>& setUp) {
    // The component is set up while its object is being built as a child of the interface root, so
    // it already has its fields when it first acts.
    const auto build = [&](SceneObject& object) { setUp(object.Add<T>()); };
    return *SceneObject::Create("widget", &ui, build).template Get<T>();
  }
  // "101" for three objects of which the middle one is off.
  static std::string Shown(const std::vector<Ref<SceneObject>>& objects) {
    std::string flags;
    for (const auto& object : objects) flags += object->activeSelf() ? '1' : '0';
    return flags;
  }
  Callback<> Note(std::string text) {
    return {this, [this, text] { notes += text; }};
  }

  SceneObject& ui;
  std::string notes;
  const Vec2 middle{270, 480};
};

TEST_F(Widgets, ToggleItemsShowsUpToOrOnlyTheIndex) {
  std::vector<Ref<Widget>> hearts;
  std::vector<Ref<SceneObject>> objects;
  for (int i = 0; i < 3; ++i) {
    objects.emplace_back(hearts.emplace_back(ui.AddChild("heart").Add<Widget>())->object());
  }
  // With index 1 the first two are shown, reversed only the rest. With onlyOne just the middle one
  // is shown, reversed all but that. An index of -1 shows none and 5 shows all three, so values
  // outside the list are allowed.
  const struct {
    int index;
    bool onlyOne, reversed;
    const char* shown;
  } cases[] = {{1, false, false, "110"}, {1, false, true, "001"},   {1, true, false, "010"},
               {1, true, true, "101"},   {-1, false, false, "000"}, {5, false, false, "111"}};
  for (const auto& each : cases) {
    WidgetExtension::ToggleItems(hearts, each.index, each.onlyOne, each.reversed);
    EXPECT_EQ(Shown(objects), each.shown);
  }
}

TEST_F(Widgets, TweenersAreSortedByTheirEndHoweverClose) {
  SceneObject& root = ui.AddChild("root");
  for (const float end : {1.0f, 1.4f, 3.0f, 1.8f, 1.2f}) {
    auto& tweener = root.AddChild("part").Add<TweenScale>();
    // The duration is set to 1 inside the expression, so the delay is the wanted end minus 1. For
    // 1.4 that is a delay of 0.4.
    tweener.delay = end - (tweener.duration = 1);
  }
  // Switches off the part that ends at 1.2, which must then be missing from the list.
  root.children().back()->SetActive(false);
  std::vector<float> ends;
  for (const Tweener* tweener : WidgetUtil::GetTweeners(root)) ends.push_back(tweener->delay + 1);
  // The latest end comes first. 1.8, 1.4 and 1.0 lie less than a whole second apart, so a
  // comparison that cut the difference to an integer would mix them up.
  EXPECT_EQ(ends, (std::vector{3.0f, 1.8f, 1.4f, 1.0f}));
}

TEST_F(Widgets, CenterOnKeepsToItsAxisAndToTheContent) {
  auto& view = Make<ScrollView>([](ScrollView& made) {
    made.movement = ScrollView::Movement::Horizontal;
    made.object().Add<Panel>().clipSize = Vec2(300, 300);
    for (int i = 0; i < 10; ++i) {
      auto& sprite = made.object().AddChild("cell", {i * 100 - 100, 40}).Add<Sprite>();
      sprite.SetAtlas(Atlas::Get("ui"));
      sprite.SetSpriteName("white");
    }
  });
  // Cell 4 lies at x = 300 and can be centred. Cell 9 is at 800, but the content ends at 850 and
  // half the view is 150, so the view stops at 700. Cell 0 is at the left end, where the view
  // stays at 0.
  for (const auto& [cell, x] : {std::pair(4, -300.0f), {9, -700.0f}, {0, 0.0f}}) {
    WidgetUtil::CenterOn(view, *view.object().children()[cell]);
    EXPECT_NEAR(view.object().localPosition().x, x, 0.01f);
    // The clip offset moves against the content, which keeps the visible window in place.
    EXPECT_NEAR(view.panel().clipOffset.x, -x, 0.01f);
    EXPECT_EQ(view.object().localPosition().y, 0);
  }
}

TEST_F(Widgets, PointsConvertBetweenTheWorldAndTheUi) {
  SceneObject& eye = NewObject("eye");
  eye.tag = "MainCamera";
  eye.SetPosition({10, 0, -5});
  auto& world = eye.Add<Camera>();
  world.orthographicSize = 4;
  world.layerMask = 1 << 3;
  SceneObject& bird = NewObject("bird");
  bird.layer = 3;
  // The camera shows 8 units on 1920 layout units, 240 for each. The bird is 1.001 to the right
  // and 1.999 down, which is 240.24 and -479.76, and the marker gets whole numbers.
  bird.SetPosition({11.001f, -1.999f, 0});

  SceneObject& marker = ui.AddChild("marker");
  WidgetUtil::SetPosition(marker, bird);
  EXPECT_EQ(marker.localPosition(), Vec3(240, -480, 0));
  // The interface is 2 world units high, so -480 of 960 layout units is -0.5.
  EXPECT_NEAR(WidgetUtil::Convert3DTo2D(bird, marker).y, -0.5f, 0.001f);
  EXPECT_NEAR(WidgetUtil::Convert2DTo3D(marker, bird).x, 11, 0.001f);

  // The interface camera now draws only layer 0 and no longer sees the bird on layer 3.
  ui.GetInChildren<Camera>()->layerMask = 1;
  EXPECT_NE(WidgetUtil::GetCamera2D(bird, true), &world);
  EXPECT_EQ(WidgetUtil::GetCamera2D(bird, false), &world);

  marker.Add<UIFollowPosition>().target = bird.position();
  // The target is a fixed point. When the camera moves by one unit, the distance of 0.001 rounds
  // to 0.
  eye.SetPosition({11, 0, -5});
  Step();
  EXPECT_EQ(marker.localPosition(), Vec3(0, -480, 0));
}

TEST_F(Widgets, ARowMovesFurtherOnlyOnAScreenTallerThanTwoToOne) {
  using enum UISpan::SpanType;
  const struct {
    UISpan::SpanType type;
    int screenHeight;
    float y;
  } cases[] = {{bottom, 2340, 105}, {bottom, 2160, 15}, {top, 2340, -25}, {top, 1920, -5}};
  for (const auto& each : cases) {
    Screen::Resize(1080, each.screenHeight);
    auto& span = Make<UISpan>([&](UISpan& made) {
      made.object().MoveTo({7, 5});
      made.type = each.type;
      made.extraSpan = 10;
      made.aosWideExtraSpan = 20;
    });
    span.Apply(true);
    EXPECT_EQ(span.object().localPosition(), Vec3(0, each.y, 0));
  }
}

TEST_F(Widgets, ACameraTakesTheFirstViewportRuleOfItsScreen) {
  OverrideAsset("settings/ViewportConfig.json", R"({"rules": [
    {"width": 400, "height": 800, "orientation": 1,
     "offset": {"x": 0, "y": 100, "width": 400, "height": 500}},
    {"width": 400, "height": 800, "offset": {"x": 200, "y": 0, "width": 400, "height": 400}},
    {"width": 500, "height": 500, "isScale": true,
     "offset": {"x": 0.5, "y": 0, "width": 0.5, "height": 1}}]})");
  const struct {
    int width, height;
    Rect viewport;
  } cases[] = {{400, 800, {0, 0.25f, 1, 0.625f}},
               {800, 400, {0.25f, 0, 0.5f, 1}},
               {500, 500, {0.5f, 0, 0.5f, 1}},
               {401, 800, {0, 0, 1, 1}}};
  for (const auto& each : cases) {
    Screen::Resize(each.width, each.height);
    auto& camera = Make<Camera>([](Camera& made) { made.object().Add<CameraViewport>(); });
    EXPECT_EQ(camera.viewport, each.viewport) << each.width;
  }
}

TEST_F(Widgets, ACameraIsFittedToItsBackground) {
  using enum ViewportSpriteBoundFit::FitMode;
  auto& background = NewObject().Add<SpriteRenderer>();
  background.sprite = Atlas::Get("ui").Find("white");
  background.object().SetLocalScale({Vec2(10, 20) / background.size(), 1});
  const struct {
    ViewportSpriteBoundFit::FitMode mode;
    int screenWidth;
    float size;
  } cases[] = {
      {Vertical, 800, 6.25f}, {Horizontal, 400, 10}, {Entire, 800, 10}, {Entire, 400, 12.5f}};
  const auto aim = [&](ViewportSpriteBoundFit& fit) {
    fit.cameraBoundSprite = background;
    fit.cam = fit.object().Add<Camera>();
  };
  for (const auto& each : cases) {
    Screen::Resize(each.screenWidth, 1000);
    auto& fit = Make<ViewportSpriteBoundFit>(aim);
    // Set after Make, which works because the fit is done in the next frame. The perspective fit
    // below starts on awake and is read without a step, on the 400 wide screen the last case
    // leaves.
    fit.fitMode = each.mode;
    Step();
    EXPECT_NEAR(fit.cam->orthographicSize, each.size, 0.001f);
  }
  auto& perspective = Make<ViewportSpriteBoundFitPerspective>([&](auto& fit) {
    aim(fit);
    fit.startMode = ViewportSpriteBoundFit::StartMode::OnAwake;
    fit.perspectiveRatio = 2;
  });
  EXPECT_NEAR(perspective.cam->fieldOfView, 50, 0.001f);
}

TEST_F(Widgets, TheCatcherHearsOnlyTapsThatHitNothing) {
  ui.AddChild("button").Add<Widget>().AddTapArea();
  FallThroughCatcher& catcher = FallThroughCatcher::instance();
  catcher.onPressStart.Add(Note("down "));
  catcher.onPressEnd.Add(Note("up "));
  catcher.onClick.Add(Note("click"));
  // This tap lands on the button's area, so the notes come from the second tap alone.
  pointer::Tap(middle);
  pointer::Tap({20, 20});
  Step();
  EXPECT_EQ(notes, "down up click");
}

TEST_F(Widgets, TheCatcherTellsADragFromAPinch) {
  FallThroughCatcher& catcher = FallThroughCatcher::instance();
  std::vector<float> moves, scales;
  catcher.onDrag.Add({this, [&](Vec2 delta) { moves.push_back(delta.x); }});
  catcher.onPinch.Add({this, [&](float scale) { scales.push_back(scale); }});
  catcher.onPinchStart.Add(Note("start "));
  catcher.onPinchEnd.Add(Note("end"));
  Input::Press({50, 100});
  // The first 30 pixels of the movement only turn the press into a drag; the next 20 are the first
  // to be reported.
  Input::Move({80, 100});
  Input::Move({100, 100});
  Input::Press({50, 100}, 1);
  // The first finger rests at 100, so the distances are 0, 200 and 300. At 0 there is nothing to
  // measure against; 200 becomes the base, which gives the scales 1 and 300 / 200 = 1.5. None of
  // this is added to the drag.
  for (const float x : {100, 300, 400}) Input::Move({x, 100}, 1);
  Step();
  EXPECT_EQ(moves, std::vector{20.0f});
  EXPECT_EQ(scales, (std::vector{1.0f, 1.5f}));
  Input::Release({400, 100}, 1);
  Step();
  EXPECT_EQ(notes, "start end");
}

TEST_F(Widgets, ButtonsSwapTheirLooksWithTheirState) {
  const std::vector<Ref<SceneObject>> looks{ui.AddChild("a"), ui.AddChild("b"), ui.AddChild("c")};
  auto& twoLooks = Make<WidgetButton2>([&](auto& made) {
    made.normalWidget = looks[0];
    made.disabledWidget = looks[1];
  });
  twoLooks.SetInteractable(false);
  // The third look belongs to no state of this button and stays on.
  EXPECT_EQ(Shown(looks), "011");
  twoLooks.SetInteractable(true);
  EXPECT_EQ(Shown(looks), "101");

  auto& button = Make<WidgetStateButton>([&](auto& made) {
    made.object().template Add<Widget>().AddTapArea();
    made.normalWidget = looks[0];
    made.hoverWidget = looks[1];
    made.disabledWidget = looks[2];
  });
  Input::Move(middle);
  Step();
  EXPECT_EQ(Shown(looks), "010");
  Input::Press(middle);
  Step();
  // While it is held down, the button shows its normal look again. Disabling it then takes effect
  // at once, although the pointer hasn't been released.
  EXPECT_EQ(Shown(looks), "100");
  button.SetInteractable(false);
  EXPECT_EQ(Shown(looks), "001");
}

TEST_F(Widgets, AClickOrAToggleSwitchesOtherObjects) {
  const std::vector<Ref<SceneObject>> objects{ui.AddChild("a"), ui.AddChild("b"), ui.AddChild("c")};
  auto& follower = Make<WidgetToggledComponents2>([&](WidgetToggledComponents2& made) {
    made.object().Add<Widget>().AddTapArea();
    made.object().Add<Toggle>();
    made.object().Add<Button>();
    made.object().Add<WidgetButtonToggleTarget>().target = objects[2];
    made.activate = {objects[0]};
    made.deactivate = {objects[1]};
  });
  Step();
  // The toggle starts off, which hides the object to activate and shows the one to deactivate. The
  // third follows the button and hasn't been touched yet.
  EXPECT_EQ(Shown(objects), "011");
  pointer::Tap(middle);
  Step();
  EXPECT_EQ(Shown(objects), "100");
  // Only the first two objects depend on this component. The next tap leaves them alone, while the
  // button's own target is switched back on.
  follower.SetEnabled(false);
  pointer::Tap(middle);
  Step();
  EXPECT_EQ(Shown(objects), "101");
}

TEST_F(Widgets, AGridIsLaidOutAgainAfterTheFramesChanges) {
  auto& reposition = Make<WidgetGridReposition>([](Component& made) { made.object().Add<Grid>(); });
  // Lets the first layout pass go by, so that the results below come from the explicit call.
  Step(2);
  SceneObject& first = reposition.object().AddChild("first");
  SceneObject& second = reposition.object().AddChild("second");
  reposition.Reposition();
  EXPECT_EQ(second.localPosition().x, 200);
  // No second Reposition is needed. The call above lays the grid out at once and again in the next
  // frame, which picks up what changed in between.
  first.SetActive(false);
  Step();
  EXPECT_EQ(second.localPosition().x, 0);
}

TEST_F(Widgets, ARandomPlayMovesAgainAfterEachPause) {
  for (const auto style : {Tweener::Style::Once, Tweener::Style::PingPong}) {
    SceneObject& mover = Make<UITweenRandomPlay>([&](UITweenRandomPlay& made) {
                           made.tween = made.object().Add<TweenPosition>().Set(
                               {}, {100, 0, 0}, 0.5f, Ease::Linear, style);
                         }).object();
    // A single run rests at its end, a ping-pong run where it began.
    const float rest = style == Tweener::Style::Once ? 100 : 0;
    const auto moves = [&] { return mover.localPosition().x != rest; };
    Step(5);
    for (int play = 0; play < 3; ++play) {
      ASSERT_TRUE(WaitUntil([&] { return mover.localPosition().x == 100; }, 0.6));
      ASSERT_TRUE(WaitUntil([&] { return !moves(); }, 0.6));
      // The pause lasts at least 1.95 seconds, and the next run must begin within another 3.2.
      EXPECT_FALSE(WaitUntil(moves, 1.95));
      EXPECT_TRUE(WaitUntil(moves, 3.2));
    }
  }
}

TEST_F(Widgets, ALocalizedLabelOrInputFollowsTheLanguage) {
  auto& wave = Make<UIStylizedLabel>([](Label& made) {
    made.object().Add<WidgetLocalize2>().key = "game.wave";
    made.object().Get<WidgetLocalize2>()->keyValue = "3";
  });
  auto& input = Make<TextInput>([](TextInput& made) {
    made.label = made.object().Add<Label>();
    made.label->AddTapArea();
    made.object().Add<WidgetLocalize2>().key = "@common.yes";
  });
  EXPECT_EQ(wave.text(), "WAVE 3");
  EXPECT_EQ(input.label->text(), "Yes");
  pointer::Tap(middle);
  // The second character takes several bytes in UTF-8 but goes away with a single backspace
  // further down.
  Input::TypeText("a새");
  Step();
  Localization::SetLanguage("ko");
  EXPECT_EQ(wave.text(), "웨이브 3");
  // Typed text isn't touched by a change of language. Once it is deleted, the localised text comes
  // back, in the new language.
  EXPECT_EQ(input.label->text(), "a새");
  Input::TypeText("\b\b");
  Step();
  EXPECT_EQ(input.label->text(), "예");
}

TEST_F(Widgets, AListTicksForEachNewItemButNotWhenItSwingsBack) {
  // Not a child of the interface root, so the items are one world unit apart and each whole step
  // of the row brings another one to the pivot.
  SceneObject& row = NewObject("row");
  std::vector<Ref<SceneObject>> items;
  for (int i = 0; i < 3; ++i) items.emplace_back(row.AddChild("item", {i, 0}));
  auto& ticker = Make<ScrollViewSfx>([&](ScrollViewSfx& made) {
    made.target = {"SFX", "SFX_UI_Click"};
    made.pivot = ui;
  });
  ticker.Init(items, items[0]);
  // Item 0 ticks, half a step doesn't, item 1 ticks, and the swing back to item 0 is silent. Item
  // 2 ticks, and going from there to item 0 ticks as well, although the row stood at 0 just
  // before.
  for (const float x : {0.0f, -0.5f, -1.0f, 0.0f, -2.0f, 0.0f}) {
    row.MoveTo({x, 0});
    Wait(0.2);
    notes += std::to_string(Audio::TakePlayed().size());
  }
  EXPECT_EQ(notes, "101011");
}

}  // namespace
}  // namespace Jorvu
