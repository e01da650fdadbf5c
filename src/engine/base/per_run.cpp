#include "engine/base/per_run.h"

#include <mutex>
#include <vector>

namespace engine::detail {
namespace {

struct Entry {
  std::atomic<void*>* slot;
  void (*destroy)(void*);
};

struct Registry {
  // Recursive, because one object's constructor may ask for another.
  std::recursive_mutex mutex;
  std::vector<Entry> entries;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void* CreatePerRun(std::atomic<void*>& slot, void* (*create)(), void (*destroy)(void*)) {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  if (!slot.load()) {
    slot.store(create());
    registry.entries.push_back({&slot, destroy});
  }
  return slot.load();
}

void DestroyPerRunObjects() {
  Registry& registry = TheRegistry();
  std::unique_lock lock(registry.mutex);
  while (!registry.entries.empty()) {
    const Entry entry = registry.entries.back();
    registry.entries.pop_back();
    lock.unlock();  // A destructor may wait for a thread that is asking for an object.
    entry.destroy(entry.slot->load());
    entry.slot->store(nullptr);
    lock.lock();
  }
}

}  // namespace engine::detail
