/*
 * Stores a boxed value and tells the listeners when a new one differs. SetValue stores before it
 * dispatches, so a listener that reads the provider already sees the new value.
 */
#include "storage/data/property_data.h"

namespace Jorvu {

void PropertyData<>::AddListener(ValueChangedDelegate listener) {
  onValueChanged.AddListener(std::move(listener));
}

void PropertyData<>::RemoveListener(const ValueChangedDelegate& listener) {
  onValueChanged.RemoveListener(listener);
}

void PropertyData<>::SetValue(BoxedValue newValue) {
  if (value.Equals(newValue)) return;
  // Copies, since a listener may set the value again while it hears this change.
  const std::any incoming = newValue.value();
  const BoxedValue oldValue = std::exchange(value, std::move(newValue));
  onValueChanged.Dispatch(incoming, oldValue.value());
}

bool BoxedValue::Equals(const BoxedValue& other) const {
  if (!boxed.has_value() || !other.boxed.has_value()) {
    return boxed.has_value() == other.boxed.has_value();
  }
  // Past this check both sides hold one type, so either side's equality can cast both.
  if (boxed.type() != other.boxed.type()) return false;
  const Equality compare = equality ? equality : other.equality;
  // With no equality on either side the answer is false, and SetValue dispatches.
  return compare && compare(boxed, other.boxed);
}

}  // namespace Jorvu
