#pragma once

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>

#include "engine/base/subscription.h"

namespace detail {

// The untyped heart of every event, so that each event type adds next to no code.
class HandlerList {
 public:
  HandlerList() = default;
  // Handlers belong to the object they were added to, not to its copies.
  HandlerList(const HandlerList&) {}
  HandlerList& operator=(const HandlerList&) { return *this; }
  ~HandlerList() { Clear(); }

  Subscription Add(std::function<void(const void*)> handler);
  void Call(const void* arguments) const;
  void Clear();
  bool IsEmpty() const;
  static int LiveCount();

 private:
  struct Shared;
  std::shared_ptr<Shared> _shared;
};

// A handler may leave out all of the arguments.
template <class Handler, class... Args>
void CallHandler(Handler& handler, Args&... args) {
  if constexpr (std::is_invocable_v<Handler&, Args&...>) {
    handler(args...);
  } else {
    handler();
  }
}

}  // namespace detail

// Calls its handlers at once, in the order they subscribed. A handler may subscribe (the newcomer hears the
// next firing), unsubscribe, fire again or destroy the event. One that throws is a fault; the rest still run.
template <class... Args>
class Event {
 public:
  // The handler takes the arguments, or nothing.
  template <class Handler>
  Subscription Subscribe(Handler handler) {
    return _handlers.Add([handler = std::move(handler)](const void* packed) mutable {
      std::apply([&](auto&... args) { detail::CallHandler(handler, args...); },
                 *static_cast<const Packed*>(packed));
    });
  }

  void Fire(const Args&... args) const {
    const Packed packed(args...);
    _handlers.Call(&packed);
  }

  void Clear() { _handlers.Clear(); }
  bool HasSubscribers() const { return !_handlers.IsEmpty(); }

 private:
  using Packed = std::tuple<const Args&...>;
  detail::HandlerList _handlers;
};

// A plain callback, for where there is one listener and the caller bounds its life.
using Action = std::function<void()>;

// Calls a callback that may be empty. It works on a copy, so the callback may replace or clear itself.
template <class Signature, class... Args>
void CallIfSet(std::function<Signature> callback, Args&&... args) {
  if (callback) callback(std::forward<Args>(args)...);
}
