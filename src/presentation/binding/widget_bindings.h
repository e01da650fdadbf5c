#pragma once

#include <string>
#include <vector>

#include "core/scene/singletons.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "storage/data/data_setter.h"

// Components that make a widget follow one key of the player's data. A format that begins with "@"
// is a key of the language table.
namespace Jorvu {

class TweenLabelCounter;
class TweenProgressBar;
class UISpan;

// A binding of a flag, which it may invert.
class FlagBinding : public DataSetter<bool> {
 public:
  bool reversed = false;

 protected:
  void OnValueChanged(const bool& value) final { Apply(value != reversed); }
  virtual void Apply(bool wish) = 0;
};

class BindSceneObjectToggle : public FlagBinding {
 public:
  engine::Ref<engine::SceneObject> go;

 protected:
  void Apply(bool wish) override { go->SetActive(wish); }
};

class BindWidgetButton : public FlagBinding {
 public:
  enum class ControlType { toggleActive, toggleEnable };

  engine::Ref<engine::Button> uiButton;
  ControlType controlType = ControlType::toggleEnable;

 protected:
  void Apply(bool wish) override;
};

class BindWidgetToggle : public FlagBinding {
 public:
  engine::Ref<engine::Toggle> uiToggle;

 protected:
  void Apply(bool wish) override { uiToggle->SetValue(wish); }
};

class BindUISpan : public FlagBinding {
 public:
  engine::Ref<UISpan> uiSpan;

 protected:
  void Apply(bool wish) override;
};

// How long a binding takes to count its way to a new value. The first value shows at once.
struct BindingPace {
  float SecondsFor(float change) const;

  float duration = 1;
  // The change that takes `duration`; at 0 every change does.
  float amountPerDuration = 0;
  // A limit of 0 or less does not apply.
  float durationMin = 0.3f;
  float durationMax = 2.1f;
};

class BindWidgetLabel : public DataSetter<std::string>, public BindingPace {
 public:
  engine::Ref<engine::Label> uiLabel;
  // With a counter, whole numbers are counted and shown in the counter's own format.
  engine::Ref<TweenLabelCounter> tweenLabel;
  std::string format;

 protected:
  void OnAwake() override;
  void OnValueChanged(const std::string& value) override;

 private:
  void Show();

  std::string text;
  bool isInited = false;
};

class BindWidgetProgressBar : public DataSetter<float>, public BindingPace {
 public:
  engine::Ref<engine::ProgressBar> uiProgress;
  engine::Ref<TweenProgressBar> tweenProgress;
  bool reversed = false;

 protected:
  void OnValueChanged(const float& value) override;

 private:
  bool isInited = false;
};

// A name that the atlas lacks leaves the sprite as it is.
class BindWidgetSprite : public DataSetter<std::string> {
 public:
  std::string GetSpriteName(const std::string& id, const std::string& nameFormat) const;
  std::string GetSpriteName(int id, const std::string& nameFormat) const;

  engine::Ref<engine::Sprite> uiSprite;
  // Number styles in the format apply to the value.
  bool isNumeric = true;
  std::string format;
  bool pixelPerfect = false;

 protected:
  void OnValueChanged(const std::string& value) override;

 private:
  std::string spriteName;
};

enum class BindingFieldType { Int, Float, String, Bool, BigInteger };

struct BindingInfo {
  void Load(const engine::DataNode& node);

  std::string name;
  BindingFieldType type = BindingFieldType::Int;
};

// The keys that a layout can bind to, with their types.
class BindingInfos : public SingletonSO<BindingInfos> {
 public:
  void Load(const engine::DataNode& node) { node.Read("properties", properties); }
  // Null for a name that is not listed.
  const BindingInfo* operator[](std::string_view name) const;

  std::vector<BindingInfo> properties;
};

}  // namespace Jorvu
