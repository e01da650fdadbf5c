#pragma once

#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace Jorvu {

// A bounded map that makes room by dropping the key that was added or read longest ago.
template <class TKey, class TValue>
class LRUCache {
 public:
  // Lets `cache[key]` read through Get and `cache[key] = value` write through Add.
  struct Slot {
    operator TValue() const { return cache.Get(key); }
    TValue operator=(TValue value) const { return cache.Add(key, std::move(value)); }

    LRUCache& cache;
    TKey key;
  };

  explicit LRUCache(int capacity) : capacity(capacity) {
    if (capacity < 1) throw std::invalid_argument("A cache needs room for at least one entry.");
    dict.reserve(capacity);
  }

  bool Has(const TKey& key) const { return dict.contains(key); }

  // Makes the key the most recent. An absent key gives a default value and is not added.
  TValue Get(const TKey& key) {
    const auto entry = dict.find(key);
    if (entry == dict.end()) return {};
    queue.remove(key);
    queue.push_back(key);
    return entry->second;
  }

  // Replacing the value of a present key does not make it more recent.
  TValue Add(const TKey& key, TValue value) {
    if (!Has(key)) {
      CheckCapacity();
      queue.push_back(key);
    }
    return dict.insert_or_assign(key, std::move(value)).first->second;
  }

  void Remove(const TKey& key) {
    dict.erase(key);
    queue.remove(key);
  }

  // Drops the least recent key when the cache is full.
  void CheckCapacity() {
    if (std::ssize(dict) < capacity) return;
    dict.erase(queue.front());
    queue.pop_front();
  }

  Slot operator[](TKey key) { return {*this, std::move(key)}; }

 private:
  std::unordered_map<TKey, TValue> dict;
  // Least recent first.
  std::list<TKey> queue;
  int capacity;
};

}  // namespace Jorvu
