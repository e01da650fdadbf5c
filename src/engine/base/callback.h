#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/object.h"

namespace engine {

// A receiver and a function: `{this, &Panel::OnClick_Close}` or `{this, [this] { ... }}`. Once the
// receiver is destroyed the callback does nothing, so it can never run on a dead object. The
// function may take the arguments or none at all.
//
// Two callbacks are equal when they call the same function on the same receiver; a capturing lambda
// equals only its own copies.
template <class... Args>
class Callback {
  template <class F, class... Lead>
  static constexpr bool kFits =
      std::is_invocable_v<F&, Lead..., Args...> || std::is_invocable_v<F&, Lead...>;

 public:
  Callback() = default;
  Callback(std::nullptr_t) {}

  // The receiver is kept as the class that declares the method, so that a callback made inside a
  // base class equals one made for the same object through a derived class.
  template <class Receiver, class Method>
  requires std::is_member_function_pointer_v<Method> && kFits<Method, Receiver*> Callback(
      Receiver* receiver, Method method)
      : Callback(receiver,
                 BoundMethod<DeclaringClass<Receiver, Method>, Method>{receiver, method}) {}

  template <class Receiver, class F>
  requires(!std::is_member_function_pointer_v<F> && kFits<F>)
      Callback(Receiver* receiver, F function)
      : lifeline(dynamic_cast<const Object&>(*receiver).lifeline()),
        body(new BodyOf<F>(std::move(function))) {}

  // A function that captures nothing cannot dangle, so it needs no receiver.
  template <class F>
  requires(std::is_pointer_v<F> || std::is_empty_v<F>) && kFits<F> Callback(F function)
      : body(new BodyOf<F>(std::move(function))) {}

  // For a function that owns all it captures (values, Refs, other callbacks).
  template <class F>
  static Callback SelfContained(F function) {
    Callback callback;
    callback.body.reset(new BodyOf<F>(std::move(function)));
    return callback;
  }

  // False for an empty callback and for one whose receiver is gone.
  explicit operator bool() const { return body && (!lifeline || *lifeline); }

  void operator()(Args... args) const {
    if (!*this) return;
    const std::shared_ptr<Body> running = body;  // The function may overwrite this callback.
    running->Call(std::forward<Args>(args)...);
  }

  // Empties the callback before calling it, so that it runs once even if it sets a new one.
  void CallOnce(Args... args) { std::exchange(*this, {})(std::forward<Args>(args)...); }

  bool operator==(const Callback& other) const {
    if (lifeline != other.lifeline) return false;
    return body == other.body || (body && other.body && body->Equals(*other.body));
  }

 private:
  struct Body {
    virtual ~Body() = default;
    virtual void Call(Args... args) = 0;
    virtual bool Equals(const Body& other) const = 0;
  };

  template <class F>
  struct BodyOf final : Body {
    explicit BodyOf(F function) : function(std::move(function)) {}
    void Call([[maybe_unused]] Args... args) override {
      if constexpr (std::is_invocable_v<F&, Args...>) {
        function(std::forward<Args>(args)...);
      } else {
        function();
      }
    }
    bool Equals(const Body& other) const override {
      const auto* same = dynamic_cast<const BodyOf*>(&other);
      if constexpr (std::is_empty_v<F>) {
        return same != nullptr;
      } else if constexpr (requires { function == function; }) {
        return same && same->function == function;
      } else {
        return false;
      }
    }
    F function;
  };

  template <class Method>
  struct MemberOf;
  template <class Member, class Class>
  struct MemberOf<Member Class::*> {
    using type = Class;
  };
  template <class Receiver, class Method>
  using DeclaringClass =
      std::conditional_t<std::is_const_v<Receiver>, const typename MemberOf<Method>::type,
                         typename MemberOf<Method>::type>;

  template <class Receiver, class Method>
  struct BoundMethod {
    void operator()([[maybe_unused]] Args... args) const {
      if constexpr (std::is_invocable_v<Method, Receiver*, Args...>) {
        (receiver->*method)(std::forward<Args>(args)...);
      } else {
        (receiver->*method)();
      }
    }
    bool operator==(const BoundMethod&) const = default;
    Receiver* receiver;
    Method method;
  };

  Lifeline lifeline;
  std::shared_ptr<Body> body;
};

// A list of callbacks, called in the order they were added. A listener may add or remove listeners,
// or destroy the list, while it is called: the call in progress keeps the listeners it began with.
// A listener that throws is logged and the others still run.
template <class... Args>
class Event {
 public:
  using Listener = Callback<Args...>;

  // A listener that is already in the list is not added again.
  void Add(Listener listener) { Insert(std::move(listener), false); }
  // The listener leaves the list just before its first call.
  void AddOnce(Listener listener) { Insert(std::move(listener), true); }
  // Makes this the only listener.
  void Set(Listener listener) {
    Clear();
    Add(std::move(listener));
  }
  void Remove(const Listener& listener) {
    std::erase_if(entries, [&](const Entry& entry) { return entry.listener == listener; });
  }
  void Clear() { entries.clear(); }

  bool empty() const {
    for (const Entry& entry : entries) {
      if (entry.listener) return false;
    }
    return true;
  }

  void operator()(Args... args) {
    if (entries.empty()) return;
    const std::vector<Entry> called = entries;
    std::erase_if(entries, [](const Entry& entry) { return entry.once || !entry.listener; });
    for (const Entry& entry : called) Guarded([&] { entry.listener(args...); });
  }

 private:
  struct Entry {
    Listener listener;
    bool once;
  };

  void Insert(Listener listener, bool once) {
    if (!listener) return;
    // An event that is hardly ever raised would otherwise keep its dead listeners for good.
    std::erase_if(entries, [](const Entry& entry) { return !entry.listener; });
    for (const Entry& entry : entries) {
      if (entry.listener == listener) return;
    }
    entries.push_back({std::move(listener), once});
  }

  std::vector<Entry> entries;
};

// The argument-free forms are compiled once, in callback.cpp.
extern template class Callback<>;
extern template class Event<>;

}  // namespace engine
