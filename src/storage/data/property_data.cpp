#include "storage/data/property_data.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace Jorvu {

void PropertyData<>::AddListener(ValueChangedDelegate listener) {
  onValueChanged.AddListener(std::move(listener));
}

void PropertyData<>::RemoveListener(const ValueChangedDelegate& listener) {
  onValueChanged.RemoveListener(listener);
}

void PropertyData<>::SetValue(BoxedValue newValue) {
  std::any incoming = std::move(newValue).Take();
  if (AreEqual(value, incoming)) return;
  const std::any oldValue = std::exchange(value, incoming);
  onValueChanged.Dispatch(incoming, oldValue);
}

namespace {

struct Equalities {
  std::mutex lock;
  std::unordered_map<std::type_index, bool (*)(const std::any&, const std::any&)> byType;
};

Equalities& KnownEqualities() {
  static Equalities equalities;
  return equalities;
}

}  // namespace

bool BoxedValue::Learn(const std::type_info& type, Equality equality) {
  Equalities& known = KnownEqualities();
  const std::scoped_lock hold(known.lock);
  known.byType.emplace(type, equality);
  return true;
}

bool AreEqual(const std::any& a, const std::any& b) {
  if (!a.has_value() || !b.has_value()) return a.has_value() == b.has_value();
  if (a.type() != b.type()) return false;
  Equalities& known = KnownEqualities();
  BoxedValue::Equality equality = nullptr;
  {
    const std::scoped_lock hold(known.lock);
    const auto found = known.byType.find(a.type());
    if (found != known.byType.end()) equality = found->second;
  }
  return equality && equality(a, b);
}

}  // namespace Jorvu
