#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/object.h"

class Node;

namespace detail {
// A number for each kind of component, given at its first Add.
uint16_t NewComponentKind();
template <class T>
uint16_t ComponentKindOf() {
  static const uint16_t kind = NewComponentKind();
  return kind;
}

enum class IsA : uint8_t { Unknown, No, Yes };
// Whether each kind of component is a T, as dynamic_cast answered the first time it was asked. Facts of the
// program's types, the same for every scene and test, so they live as long as the program.
template <class T>
std::vector<IsA>& KindsThatAre() {
  static std::vector<IsA> answers;
  return answers;
}
}  // namespace detail

// Behaviour attached to a node, which owns it. Make one with Node::Add. It is "live" while it is enabled and
// its node is active, and only then gets the per-frame hooks. The constructor must not touch the node.
class Component : public Object {
 public:
  Node& GetNode() const { return *_node; }

  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // From OnActivated to OnDeactivated.
  bool IsLive() const { return _live; }
  // Removes this component alone, at the frame's end.
  void Destroy();

  // This component as a T (a base class or an interface of it), or null, as dynamic_cast would answer; but a
  // kind of component that is no T is known as such after its first look-up, and most look-ups miss.
  template <class T>
  T* As();
  template <class T>
  const T* As() const {
    return const_cast<Component*>(this)->As<T>();
  }

  // Keeps the subscription until OnDeactivated.
  void OwnWhileActive(Subscription subscription) { _whileActive.Add(std::move(subscription)); }

  // Once, when the node is first active, enabled or not. A template's components are all created before
  // any of them is activated.
  virtual void OnCreated() {}
  // Each time it turns live.
  virtual void OnActivated() {}
  // Once, before its first live frame or physics step.
  virtual void OnStarted() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnDeactivated() {}
  // Only if it was created. The node and its other components are still whole.
  virtual void OnDestroyed() {}

  virtual void OnFocusChanged(bool /*focused*/) {}
  virtual void OnPauseChanged(bool /*paused*/) {}
  virtual void OnQuit() {}
  // From scenes::SendMessage.
  virtual void OnMessage(std::string_view /*method*/, std::string_view /*text*/) {}

  // For the engine's modules; these come live or not. The first comes when the world pose changes, and not
  // again until that has been read: it should only take note.
  virtual void OnPoseChanged() {}
  // The node or one of its ancestors has a new parent.
  virtual void OnParentChanged() {}
  // A child was added, removed, reordered or switched on or off.
  virtual void OnChildrenChanged() {}
  virtual void OnLayerChanged() {}

 protected:
  bool AcceptsTasks() const override;

 private:
  friend class Node;
  friend class SceneGraph;

  enum Hook : uint8_t { StartedHook, PhysicsStepHook, FrameHook, LateFrameHook, HookCount };

  // Which hooks T overrides, so that a frame calls only those.
  template <class T>
  static constexpr uint8_t HooksOf() {
    using Inherited = void (Component::*)();
    const bool noStart = requires(Inherited hook) { hook = &T::OnStarted; };
    const bool noStep = requires(Inherited hook) { hook = &T::OnPhysicsStep; };
    const bool noFrame = requires(Inherited hook) { hook = &T::OnFrame; };
    const bool noLate = requires(Inherited hook) { hook = &T::OnLateFrame; };
    return !noStart << StartedHook | !noStep << PhysicsStepHook | !noFrame << FrameHook |
           !noLate << LateFrameHook;
  }

  void Create();
  void RefreshLive();
  void Retire();

  Node* _node = nullptr;
  SubscriptionGroup _whileActive;
  uint16_t _kind = 0;
  std::array<int, HookCount> _hookSlots{-1, -1, -1, -1};
  uint8_t _hooks = 0;
  bool _enabled = true;
  bool _created = false;
  bool _live = false;
  bool _retired = false;
};

template <class T>
T* Component::As() {
  if constexpr (std::is_same_v<T, Component>) {
    return this;
  } else {
    std::vector<detail::IsA>& answers = detail::KindsThatAre<T>();
    if (_kind >= answers.size()) answers.resize(_kind + 1, detail::IsA::Unknown);
    detail::IsA& answer = answers[_kind];
    if (answer == detail::IsA::No) return nullptr;
    if constexpr (requires(Component* component) { static_cast<T*>(component); }) {
      if (answer == detail::IsA::Yes) return static_cast<T*>(this);
    }
    // An interface beside Component is reached by dynamic_cast alone.
    T* cast = dynamic_cast<T*>(this);
    answer = cast ? detail::IsA::Yes : detail::IsA::No;
    return cast;
  }
}
