#pragma once

#include <atomic>

namespace engine {

namespace detail {
void* CreatePerRun(std::atomic<void*>& slot, void* (*create)(), void (*destroy)(void*));
// Destroys every PerRun object, the newest first.
void DestroyPerRunObjects();
}  // namespace detail

// The run's one T, made on first use and destroyed when the run ends, after the scene. It takes the
// place of a static variable, so that a test can start the game afresh in the same process. Safe to
// call from any thread; T's constructor must not ask for T itself.
template <class T>
T& PerRun() {
  static std::atomic<void*> slot;
  void* object = slot.load(std::memory_order_acquire);
  if (!object) {
    object = detail::CreatePerRun(
        slot, []() -> void* { return new T(); }, [](void* old) { delete static_cast<T*>(old); });
  }
  return *static_cast<T*>(object);
}

}  // namespace engine
