#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/base/subscription.h"

class AnyTask;
class TaskHandle;

// A slot in the table of live objects, and which of its occupants is meant. Slot 0 is never live.
struct ObjectId {
  uint32_t slot = 0;
  uint32_t generation = 0;

  bool IsLive() const;
  bool operator==(const ObjectId&) const = default;
};

// Anything that can be pointed at by a Ref and can own subscriptions, tasks and delayed calls. Nodes and
// components are objects; so is any plain class (a service, a controller) that derives from this.
class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId GetObjectId() const { return _objectId; }

  // Keeps the subscription for as long as this object lives.
  void Own(Subscription subscription);
  // Keeps the task running until it ends, StopTasks is called or this object dies. A node or component
  // also stops it on turning inactive, and at once if it is inactive now.
  TaskHandle Start(AnyTask task);
  // As Start, but only this object's death stops the task: for work that goes on while it is hidden.
  TaskHandle StartLasting(AnyTask task);
  // Starts a task that makes the call after that many scaled seconds.
  TaskHandle CallAfter(float seconds, std::function<void()> call);
  // Stops what Start and CallAfter began.
  void StopTasks();

 protected:
  virtual bool AcceptsTasks() const { return true; }
  // Ends all that is owned and makes every Ref null. The destructor does so too, but only after the derived
  // class's members are gone.
  void Expire();
  // Makes every Ref taken so far null while the object lives on: for a pool that takes it back.
  void RenewId();

 private:
  struct Owned;
  Owned& GetOwned();

  ObjectId _objectId;
  std::unique_ptr<Owned> _owned;
};

namespace detail {
extern const uint32_t* objectGenerations;
[[noreturn]] void ThrowNullRef(const std::type_info& pointerType);
}  // namespace detail

inline bool ObjectId::IsLive() const { return slot != 0 && detail::objectGenerations[slot] == generation; }

// A pointer that reads as null once its object is destroyed. Using a null Ref throws, which costs the
// player one step rather than the game. T may be only declared where a Ref is stored, copied or tested,
// and may be an interface that the object implements.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(U* object) : _object(object), _id(object ? IdOf(*object) : ObjectId{}) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(U& object) : Ref(&object) {}
  template <class U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
  Ref(const Ref<U>& other) : _object(other.Get()), _id(other.Id()) {}

  T* Get() const { return _id.IsLive() ? _object : nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!_id.IsLive()) detail::ThrowNullRef(typeid(T*));
    return *_object;
  }
  explicit operator bool() const { return _id.IsLive(); }
  // Null unless the object is a U.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(Get());
  }
  // Stays the same after the object dies, so it can serve as a key.
  ObjectId Id() const { return _id; }

  // All null Refs are equal.
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

 private:
  template <class U>
  static ObjectId IdOf(const U& object) {
    if constexpr (std::is_base_of_v<Object, U>) {
      return object.Object::GetObjectId();
    } else {
      return dynamic_cast<const Object&>(object).GetObjectId();
    }
  }

  T* _object = nullptr;
  ObjectId _id;
};

template <class T>
Ref(T*) -> Ref<T>;

// For look-ups only: the order of a hashed container must never decide anything.
template <>
struct std::hash<ObjectId> {
  size_t operator()(ObjectId id) const { return size_t(id.generation) << 32 | id.slot; }
};
