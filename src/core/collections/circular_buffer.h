#pragma once

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/text/number_text.h"

namespace Jorvu {

// A ring that keeps the last items added to it, read oldest first. It never allocates after it is
// made.
template <class T>
class CircularBuffer {
 public:
  struct Enumerator {
    const T& operator*() const { return (*circularBuffer)[currentIndex]; }
    Enumerator& operator++() {
      ++currentIndex;
      return *this;
    }
    bool operator==(const Enumerator&) const = default;

    const CircularBuffer* circularBuffer;
    int currentIndex;
  };

  explicit CircularBuffer(int capacity) {
    if (capacity < 1) throw std::invalid_argument("A ring needs room for at least one item.");
    elements.resize(capacity);
  }

  int Count() const { return count; }

  // Overwrites the oldest item when the ring is full.
  void Add(T item) {
    const int capacity = static_cast<int>(elements.size());
    elements[tail] = std::move(item);
    count = std::min(count + 1, capacity);
    tail = (tail + 1) % capacity;
  }

  void Clear() { count = tail = 0; }

  // Item 0 is the oldest; an index of Count or more wraps around.
  T& operator[](int index) { return elements[SlotOf(index)]; }
  const T& operator[](int index) const { return elements[SlotOf(index)]; }

  Enumerator begin() const { return {this, 0}; }
  Enumerator end() const { return {this, count}; }

  // In slot order, which is not oldest first once the ring has wrapped.
  std::string ToString() const { return JoinTexts(std::span(elements).first(count), ", "); }

 private:
  int SlotOf(int index) const {
    if (index < 0 || count == 0) throw std::out_of_range("The ring holds no such item.");
    return (index % count + tail) % count;
  }

  std::vector<T> elements;
  int tail = 0;
  int count = 0;
};

}  // namespace Jorvu
