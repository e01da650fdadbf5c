/*
 * Checks the positions and lengths that the header's templates work with, and builds integer
 * sequences, each builder starting from the simpler one before it.
 */
#include "core/collections/list_extension.h"

#include <stdexcept>
#include <unordered_set>

namespace Jorvu {

int detail::WrappedIndex(int index, int count) {
  // A count of 0 gives -1 here, before the modulo could divide by it. With 5 items, -1 becomes 4
  // and 7 becomes 2, while -6 stays at -1 and throws.
  const int wrapped = count == 0 ? -1 : (index < 0 ? index + count : index) % count;
  if (wrapped < 0) {
    throw std::out_of_range(engine::Format("Index {0} is outside {1} items.", index, count));
  }
  return wrapped;
}

int detail::SearchLength(bool startIsValid, int count, int available) {
  if (!startIsValid || count > available) throw std::out_of_range("The search leaves the array.");
  return count < 0 ? available : count;
}

namespace ListUtil {

std::vector<int> Populate(int length, int value) {
  if (length < 0) throw std::invalid_argument("The length must not be negative.");
  return std::vector<int>(length, value);
}

std::vector<int> NumericList(int length, int start, int step) {
  std::vector<int> values = Populate(length, start);
  for (unsigned i = 1; i < values.size(); ++i) {
    // Unsigned arithmetic wraps where int would overflow, which is undefined. Negative steps still
    // work: start 5 and step -2 give 5, 3, 1.
    values[i] = static_cast<int>(static_cast<unsigned>(start) + i * static_cast<unsigned>(step));
  }
  return values;
}

std::vector<int> NumericList(int length, int start, int step, std::span<const int> except) {
  std::unordered_set<int> seen(except.begin(), except.end());
  std::vector<int> kept;
  for (const int value : NumericList(length, start, step)) {
    // The set starts out with the excepted values, so insert fails for them and for repeats alike,
    // and the result may be shorter than length.
    if (seen.insert(value).second) kept.push_back(value);
  }
  return kept;
}

}  // namespace ListUtil
}  // namespace Jorvu
