/*
 * Compares numbers held in std::any by checking their types and then reading the values through
 * ReflectionUtil::NumberIn. Both operators here go through Compare, and the header derives the
 * others from them.
 */
#include "core/numbers/numeric_type.h"

#include <functional>

#include "core/reflection/object_extension.h"

namespace Jorvu {

NumericType<>::NumericType(std::any value) : value(std::move(value)) {
  // The parameter has been moved from, so the member is tested.
  if (!ObjectExtension::IsNumbericType(this->value)) {
    throw NumericTypeExpectedException(
        "The type inputted into the NumericType generic must be a numeric type.");
  }
}

std::partial_ordering NumericType<>::Compare(const NumericType& other,
                                             const char* complaint) const {
  // SetValue stores anything, so the type is tested again; equal types then make the other value a
  // number too.
  if (!ObjectExtension::IsNumbericType(value)) throw NumericTypeExpectedException(complaint);
  if (other.value.type() != value.type()) throw InvalidCastException(other.value, value.type());
  return *ReflectionUtil::NumberIn(value) <=> *ReflectionUtil::NumberIn(other.value);
}

bool NumericType<>::operator<(const NumericType& other) const {
  return Compare(other, "Please compare valid numeric types with numeric generics.") < 0;
}

bool NumericType<>::operator>(const NumericType& other) const {
  return Compare(other, "Please compare valid numeric types.") > 0;
}

size_t NumericType<>::GetHashCode() const {
  return std::hash<long double>()(ReflectionUtil::NumberIn(value).value_or(0));
}

}  // namespace Jorvu
