/*
 * Checks that labels, bars, sprites, buttons and toggles follow the values they are bound to, at
 * once or through a tween. Values holds three sample properties, and Bind builds an object with
 * one binding and a child for the widget, which the test's function connects. Tests then change a
 * value with SetData and look at the widget.
 */
#include "engine/text/localization.h"
#include "presentation/binding/widget_bindings.h"
#include "presentation/tween/counting_tweens.h"
#include "storage/data/data_context.h"
#include "support/engine_test.h"

namespace Jorvu {
namespace {

using namespace engine;

class Values : public DataContext<Values> {
  void Init() override {
    AddData("count", std::make_shared<PropertyData<int>>(50));
    AddData("share", std::make_shared<PropertyData<float>>(0.25f));
    AddData("flag", std::make_shared<PropertyData<bool>>(true));
  }
};

class Bindings : public EngineTest {
 protected:
  template <class T>
  T& Bind(const char* key, const std::function<void(T&, SceneObject&)>& setUp) {
    // The key and the widgets are set while the object is being built, so that the binding is
    // complete when Bind returns it.
    const auto build = [&](SceneObject& object) {
      T& binding = object.Add<T>();
      binding.dataTypeKey = key;
      setUp(binding, object.AddChild("widget"));
    };
    return *NewObject("binding", build).template Get<T>();
  }

  // One shared instance: a value set by one test or one pass of a loop is still there in the next,
  // so tests set what they depend on.
  Values& values = Values::instance();
};

TEST_F(Bindings, LabelsFollowTheValueAndTheLanguage) {
  for (const bool counted : {false, true}) {
    // The previous pass ended in Korean.
    Localization::SetLanguage("en");
    values.SetData("count", 50);
    const auto label = Bind<BindWidgetLabel>("count", [&](auto& binding, SceneObject& widget) {
                         binding.uiLabel = widget.Add<Label>();
                         binding.format = "@game.wave";
                         // A counting label writes the text itself, so it needs the same format.
                         if (counted)
                           (binding.tweenLabel = widget.Add<TweenLabelCounter>())->format =
                               binding.format;
                       }).uiLabel;
    Step(2);
    EXPECT_EQ(label->text(), "WAVE 50");
    values.SetData("count", 7);
    Wait(0.5);
    // One check for both passes: half a second after the change the plain label shows the new
    // number, and the counting one is still on its way.
    EXPECT_EQ(label->text() == "WAVE 7", !counted);
    Wait(0.6);
    Localization::SetLanguage("ko");
    // The text changes with the language alone, without a new value.
    EXPECT_EQ(label->text(), "웨이브 7");
  }
}

TEST_F(Bindings, ACountTakesAsLongAsItsChangeAsksWithinTheLimits) {
  const auto label = Bind<BindWidgetLabel>("count", [](auto& binding, SceneObject& widget) {
                       binding.uiLabel = widget.Add<Label>();
                       binding.tweenLabel = widget.Add<TweenLabelCounter>();
                       binding.amountPerDuration = 100;
                     }).uiLabel;
  EXPECT_EQ(label->text(), "50");
  // At 100 per second, 50 to 100 takes 0.5 seconds. The next change of 10 would take 0.1 but is
  // stretched to 0.3, and the change of 1000 would take 10 but is cut to about 2.1. Each end is
  // checked from both sides, 0.1 before and 0.05 after.
  for (const auto& [count, seconds] : {std::pair(100, 0.5), {90, 0.3}, {1090, 2.1}}) {
    values.SetData("count", count);
    Wait(seconds - 0.1);
    EXPECT_NE(label->text(), std::to_string(count));
    Wait(0.15);
    EXPECT_EQ(label->text(), std::to_string(count));
  }
}

TEST_F(Bindings, ABarIsReversedBeforeItIsClamped) {
  for (const bool tweened : {false, true}) {
    values.SetData("share", 0.25f);
    const auto bar = Bind<BindWidgetProgressBar>("share", [&](auto& binding, SceneObject& widget) {
                       binding.uiProgress = widget.Add<ProgressBar>();
                       if (tweened) binding.tweenProgress = widget.Add<TweenProgressBar>();
                       binding.reversed = true;
                     }).uiProgress;
    Step(2);
    EXPECT_EQ(bar->value(), 0.75f);
    // Reversed, 1.5 gives 1 - 1.5 = -0.5, which the bar shows as 0. With a tween the bar gets
    // there later.
    values.SetData("share", 1.5f);
    EXPECT_EQ(bar->value() == 0, !tweened);
    Wait(1.1);
    EXPECT_EQ(bar->value(), 0);
  }
}

TEST_F(Bindings, ASpriteKeepsItsPictureForANameThatTheAtlasLacks) {
  values.SetData("count", 2);
  auto& bound = Bind<BindWidgetSprite>("count", [](auto& binding, SceneObject& widget) {
    binding.uiSprite = widget.Add<Sprite>();
    binding.uiSprite->SetAtlas(Atlas::Get("ui"));
    binding.format = "trophy-{0}";
  });
  // The atlas has no "trophy-99", so the sprite keeps the last name that was found.
  values.SetData("count", 99);
  EXPECT_EQ(bound.uiSprite->spriteName(), "trophy-2");
  EXPECT_EQ(bound.GetSpriteName(7, "sticker{0:000}"), "sticker007");
}

TEST_F(Bindings, AFlagDrivesButtonsAndToggles) {
  const auto hidden = Bind<BindWidgetButton>("flag", [](auto& binding, SceneObject& widget) {
                        binding.uiButton = widget.Add<Button>();
                        // Here the flag switches the whole object on and off, reversed, so the
                        // button is active while the flag is false. The second button keeps the
                        // default type, which changes only whether it can be pressed.
                        binding.controlType = BindWidgetButton::ControlType::toggleActive;
                        binding.reversed = true;
                      }).uiButton;
  const auto enabled = Bind<BindWidgetButton>("flag", [](auto& binding, SceneObject& widget) {
                         binding.uiButton = widget.Add<Button>();
                       }).uiButton;
  const auto toggle = Bind<BindWidgetToggle>("flag", [](auto& binding, SceneObject& widget) {
                        binding.uiToggle = widget.Add<Toggle>();
                      }).uiToggle;
  for (const bool flag : {true, false}) {
    values.SetData("flag", flag);
    EXPECT_EQ(hidden->object().activeSelf(), !flag);
    EXPECT_EQ(enabled->interactable(), flag);
    EXPECT_EQ(toggle->value(), flag);
  }
}

}  // namespace
}  // namespace Jorvu
