#pragma once

#include <any>
#include <memory>
#include <string>

#include "core/reflection/reflection_util.h"
#include "engine/scene/component.h"
#include "storage/data/property_data.h"
#include "storage/messaging/relay.h"

namespace Jorvu {

template <class T = void>
class DataSetter;

// Binds one key of the current data context to something on the screen. It hears of every change
// while it is enabled, and is given the current value each time it is enabled. While its key, or
// the context itself, is missing it looks again at the end of every frame.
template <>
class DataSetter<void> : public engine::Component {
 public:
  // Raised after each value has been applied.
  RelayLink<>& onChanged() { return changed.link(); }
  // Pushes the current value again.
  void OnVisible();

  std::string dataTypeKey;
  bool keepLiveOnDisabled = false;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Once, after the first lookup of the provider, whether or not that found one.
  virtual void OnAwake() {}
  virtual void OnValueChanged(const std::any& /*newValue*/, const std::any& /*oldValue*/) {}

  static void WarnUnconvertible(const std::any& value, const std::type_info& type,
                                const char* reason);

  std::shared_ptr<IDataProvider> data;
  Relay<> changed;

 private:
  ValueChangedDelegate listener() { return {this, &DataSetter::OnValueChanged}; }
  void LookUp();
  void Connect();
  void WaitDataContextReady();
  engine::Routine DoWaitDataContextReady();

  std::string dataType;
  bool isAwaken = false;
  engine::RoutineHandle taskWaitDataContextReady;
};

// A setter that wants its values as T. One that cannot be converted is logged and becomes T's
// default.
template <class T>
class DataSetter : public DataSetter<> {
 protected:
  virtual void OnValueChanged(const T& value) = 0;

  void OnValueChanged(const std::any& newValue, const std::any& /*oldValue*/) override {
    OnValueChanged(Convert(newValue));
    changed.Dispatch();
  }

 private:
  static T Convert(const std::any& value) {
    if (const T* exact = std::any_cast<T>(&value)) return *exact;
    try {
      return ReflectionUtil::GetValue<T>(value);
    } catch (const std::exception& error) {
      WarnUnconvertible(value, typeid(T), error.what());
      return T();
    }
  }
};

}  // namespace Jorvu
