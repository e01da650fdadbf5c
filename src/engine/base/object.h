#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

// Tells whether an object still lives, also long after its memory is gone.
using Lifeline = std::shared_ptr<const bool>;

// Anything that others may refer to weakly or that may receive callbacks. Scene objects and
// components are objects; a plain class becomes one by deriving from this.
class Object {
 public:
  Object() = default;
  // A copy is a new object: references to the original do not follow it.
  Object(const Object&) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { MarkDestroyed(); }

  bool isAlive() const { return *alive; }
  Lifeline lifeline() const { return alive; }

 protected:
  // Turns every reference to this object null, ahead of freeing its memory.
  void MarkDestroyed() { *alive = false; }

 private:
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

[[noreturn]] void ThrowMissingReference();

// A weak reference, which reads as null once its target is destroyed. Following a null one throws,
// so the mistake costs an error line and not the process. T may be an interface of an Object, and
// may be incomplete wherever the reference is only stored or copied.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}

  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(U* target) : pointer(target) {
    if (target) lifeline = dynamic_cast<const Object&>(*target).lifeline();
  }

  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(U& target) : Ref(&target) {}

  template <class U>
  requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) Ref(const Ref<U>& other)
      : Ref(other.get()) {}

  T* get() const { return lifeline && *lifeline ? pointer : nullptr; }
  operator T*() const { return get(); }
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* target = get();
    if (!target) ThrowMissingReference();
    return *target;
  }

 private:
  T* pointer = nullptr;
  Lifeline lifeline;
};

// A type's name with its namespaces, and without them.
std::string TypeName(const std::type_info& type);
std::string ShortTypeName(const std::type_info& type);

}  // namespace engine
