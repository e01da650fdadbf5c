/*
 * Ties a component's lifetime to one provider. OnCreate looks the key up, or starts a routine that
 * repeats the lookup until it succeeds. Whichever of OnEnable and that routine comes last calls
 * Connect, which subscribes and applies the current value; OnDisable undoes this unless the setter
 * is kept live.
 */
#include "storage/data/data_setter.h"

#include "core/timing/wait_util.h"
#include "engine/base/format.h"
#include "engine/scene/scene_object.h"
#include "storage/data/data_context.h"

namespace Jorvu {

void DataSetter<>::OnVisible() {
  // A copy, because applying the value may change the provider.
  if (data) OnValueChanged(std::any(data->Value()), {});
}

void DataSetter<>::OnCreate() {
  // Lookups use this copy, so a later change of dataTypeKey has no effect.
  dataType = dataTypeKey;
  if (DataContext<>::context()) {
    LookUp();
  } else {
    WaitDataContextReady();
  }
}

void DataSetter<>::OnEnable() {
  if (data) {
    Connect();
  } else {
    WaitDataContextReady();
  }
}

void DataSetter<>::OnDisable() {
  if (keepLiveOnDisabled) return;
  taskWaitDataContextReady.Stop();
  if (data) data->RemoveListener(listener());
}

void DataSetter<>::OnDestroy() { changed.RemoveAll(); }

void DataSetter<>::WarnUnconvertible(const std::any& value, const std::type_info& type,
                                     const char* reason) {
  engine::Log::Warning(engine::Format(
      "[JORVU::DataSetter<T>] {0}:: Couldn't convert new value '{1}' to type '{2}', using default "
      "value: {3}",
      "OnValueChanged", ReflectionUtil::ValueText(value), engine::ShortTypeName(type), reason));
}

void DataSetter<>::LookUp() {
  const DataContext<>* context = DataContext<>::context();
  if (!context) return;
  data = context->GetData(dataType);
  // The flag is set before the call, so OnAwake runs once although the routine may repeat LookUp
  // for many frames.
  if (!std::exchange(isAwaken, true)) OnAwake();
}

void DataSetter<>::Connect() {
  data->RemoveListener(listener());  // A setter that is kept live is still subscribed.
  data->AddListener(listener());
  OnVisible();
}

void DataSetter<>::WaitDataContextReady() {
  // An inactive object starts no wait here; its next OnEnable tries again.
  if (taskWaitDataContextReady.isRunning() || !object().activeInHierarchy()) return;
  taskWaitDataContextReady = StartRoutine(DoWaitDataContextReady());
}

engine::Routine DataSetter<>::DoWaitDataContextReady() {
  while (!data) {
    co_yield WaitUtil::waitForEndOfFrame;
    LookUp();
  }
  // A wait begun in OnCreate can end while the component is disabled. data is then set, and the
  // next OnEnable connects.
  if (isActiveAndEnabled() || keepLiveOnDisabled) Connect();
}

}  // namespace Jorvu
