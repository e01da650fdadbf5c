#include "storage/data/property_data.h"

#include <cstdint>
#include <string>

#include "core/numbers/big_integer.h"

namespace Jorvu {

void PropertyData<>::AddListener(ValueChangedDelegate listener) {
  onValueChanged.AddListener(std::move(listener));
}

void PropertyData<>::RemoveListener(const ValueChangedDelegate& listener) {
  onValueChanged.RemoveListener(listener);
}

void PropertyData<>::SetValue(std::any newValue) {
  if (IsCurrent(newValue)) return;
  const std::any oldValue = std::exchange(value, newValue);
  onValueChanged.Dispatch(newValue, oldValue);
}

bool PropertyData<>::IsCurrent(const std::any& other) const {
  if (!value.has_value()) return !other.has_value();
  return IsCurrentAs<int>(other) || IsCurrentAs<bool>(other) || IsCurrentAs<int64_t>(other) ||
         IsCurrentAs<float>(other) || IsCurrentAs<double>(other) ||
         IsCurrentAs<std::string>(other) || IsCurrentAs<BigInteger>(other);
}

}  // namespace Jorvu
