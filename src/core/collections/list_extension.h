#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/math/math_util.h"
#include "core/text/number_text.h"
#include "engine/base/random.h"

namespace Jorvu {

template <class Sequence>
using ItemOf = std::iter_value_t<decltype(std::begin(std::declval<Sequence&>()))>;

namespace detail {
int WrappedIndex(int index, int count);
// How many elements a search looks at, of the `available` ones between its start and the end.
int SearchLength(bool startIsValid, int count, int available);
}  // namespace detail

// Functions on any indexable collection. Draws come from the engine's shared generator unless one
// is passed.
namespace ListExtension {

template <class List>
bool IsNullOrEmpty(const List& list) {
  if constexpr (requires { std::empty(list); }) {
    return std::empty(list);
  } else {
    return !list || std::empty(*list);
  }
}

template <class List, class Item>
bool Has(const List& list, const Item& item) {
  return std::find(std::begin(list), std::end(list), item) != std::end(list);
}

// The index wraps: -1 is the last item, and the count is item 0 again. Throws std::out_of_range for
// an empty list, and below -count unless the index is a multiple of the count.
template <class List>
ItemOf<List> Get(const List& list, int index) {
  return list[detail::WrappedIndex(index, static_cast<int>(std::size(list)))];
}

// A copy of at most count items from offset on.
template <class List>
std::vector<ItemOf<List>> Splice(const List& list, int offset, int count) {
  const int64_t size = std::ssize(list);
  const int64_t skipped = std::clamp<int64_t>(offset, 0, size);
  const auto first = std::next(std::begin(list), skipped);
  return std::vector<ItemOf<List>>(first,
                                   std::next(first, std::clamp<int64_t>(count, 0, size - skipped)));
}

// An empty list gives a default item and uses no draw.
template <class List>
ItemOf<List> Choice(const List& list, engine::Rng& rnd = engine::Random::shared()) {
  if (std::empty(list)) return {};
  return list[rnd.Range(0, static_cast<int>(std::size(list)))];
}

// Does nothing when either index lies outside the list.
template <class List>
void Swap(List& list, int srcIndex, int dstIndex) {
  if (std::min(srcIndex, dstIndex) < 0 || std::max(srcIndex, dstIndex) >= std::ssize(list)) return;
  if (srcIndex != dstIndex)
    std::iter_swap(std::begin(list) + srcIndex, std::begin(list) + dstIndex);
}

// Shuffles in place and hands the list back.
template <class List>
List Shuffle(List&& list, engine::Rng& rnd = engine::Random::shared()) {
  const int count = static_cast<int>(std::size(list));
  for (int i = 0; i + 1 < count; ++i) Swap(list, i, rnd.Range(i, count));
  return std::forward<List>(list);
}

// The action gets a copy of each item, so it may append to the list; new items are visited too.
template <class List, class Action>
void ForEach(const List& list, Action&& action) {
  for (size_t i = 0; i < std::size(list); ++i) action(ItemOf<List>(list[i]));
}

// A list of each item's own Clone(). Items may be values or owning pointers.
template <class List>
std::vector<ItemOf<List>> Clone(const List& list) {
  std::vector<ItemOf<List>> clones;
  for (const auto& item : list) {
    if constexpr (requires { item.Clone(); }) {
      clones.push_back(item.Clone());
    } else {
      clones.push_back(item ? item->Clone() : nullptr);
    }
  }
  return clones;
}

template <class List>
std::vector<std::string> ToStringArray(const List& list) {
  std::vector<std::string> texts;
  for (const auto& item : list) texts.push_back(ToText(item));
  return texts;
}

// These two read each item's text form. An empty text gives 0; any other that is not a number
// throws std::invalid_argument.
template <class List>
std::vector<int> ToIntArray(const List& list) {
  std::vector<int> numbers;
  for (const auto& text : ToStringArray(list)) numbers.push_back(text.empty() ? 0 : ParseInt(text));
  return numbers;
}

template <class List>
std::vector<float> ToFloatArray(const List& list) {
  std::vector<float> numbers;
  for (const auto& text : ToStringArray(list))
    numbers.push_back(text.empty() ? 0 : ParseFloat(text));
  return numbers;
}

using MathUtil::Mean;
using MathUtil::Median;
using MathUtil::StdDev;
using MathUtil::Variance;

}  // namespace ListExtension

// Everything of ListExtension, with searches and joins. grid.h adds the two-dimensional transforms.
namespace ArrayExtension {

using namespace ListExtension;

// The searches answer -1 when nothing is found; a negative count searches to the end. They throw
// std::out_of_range when the stretch to search leaves the array.
template <class Array, class Item>
int IndexOf(const Array& array, const Item& item, int startIndex = 0, int count = -1) {
  const int size = static_cast<int>(std::size(array));
  const int length = detail::SearchLength(startIndex >= 0 && startIndex <= size, count,
                                          size - std::max(startIndex, 0));
  for (int i = startIndex; i < startIndex + length; ++i) {
    if (array[i] == item) return i;
  }
  return -1;
}

template <class Array, class Item>
int LastIndexOf(const Array& array, const Item& item, int startIndex, int count = -1) {
  const int size = static_cast<int>(std::size(array));
  const int length = detail::SearchLength(startIndex >= 0 && startIndex < size, count,
                                          std::min(startIndex, size) + 1);
  for (int i = startIndex; i > startIndex - length; --i) {
    if (array[i] == item) return i;
  }
  return -1;
}

template <class Sequence, class Item>
bool Contains(const Sequence& sequence, const Item& item) {
  return Has(sequence, item);
}

// Whether both hold the same values, whatever their order and repeats.
template <class First, class Second>
bool SimilarTo(const First& list1, const Second& list2) {
  const auto covers = [](const auto& whole, const auto& part) {
    return std::all_of(std::begin(part), std::end(part),
                       [&](const auto& item) { return Has(whole, item); });
  };
  return covers(list1, list2) && covers(list2, list1);
}

template <class Array>
std::vector<ItemOf<Array>> Add(const Array& array, ItemOf<Array> item) {
  std::vector<ItemOf<Array>> longer(std::begin(array), std::end(array));
  longer.push_back(std::move(item));
  return longer;
}

template <class First, class Second>
std::vector<ItemOf<First>> Concat(const First& list, const Second& append) {
  std::vector<ItemOf<First>> both(std::begin(list), std::end(list));
  both.insert(both.end(), std::begin(append), std::end(append));
  return both;
}

template <class Array = std::vector<std::string>>
std::string Join(const Array& array, std::string_view separator) {
  return JoinTexts(array, separator);
}

template <class Array>
void Fill(Array& array, const ItemOf<Array>& value) {
  std::fill(std::begin(array), std::end(array), value);
}

}  // namespace ArrayExtension

namespace DictionaryExtension {

using ListExtension::IsNullOrEmpty;

// A key whose value is absent, or reads as the empty text, does not count.
template <class Dictionary>
bool Has(const Dictionary& dictionary, const typename Dictionary::key_type& key) {
  const auto entry = dictionary.find(key);
  return entry != dictionary.end() && !ToText(entry->second).empty();
}

template <class Dictionary>
typename Dictionary::mapped_type Get(const Dictionary& dictionary,
                                     const typename Dictionary::key_type& key,
                                     typename Dictionary::mapped_type defaultValue = {}) {
  const auto entry = dictionary.find(key);
  return entry == dictionary.end() ? defaultValue : entry->second;
}

}  // namespace DictionaryExtension

// Builders of integer sequences. A negative length throws std::invalid_argument.
namespace ListUtil {

std::vector<int> Populate(int length, int value);
std::vector<int> NumericList(int length, int start = 0, int step = 1);
// Without the excepted values, and without repeats.
std::vector<int> NumericList(int length, int start, int step, std::span<const int> except);

template <class... Except>
std::vector<int> NumericArray(int length, int start = 0, int step = 1, const Except&... except) {
  return NumericList(length, start, step, except...);
}

}  // namespace ListUtil

}  // namespace Jorvu
