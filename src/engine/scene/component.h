#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/base/object.h"

class Node;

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
  std::array<int, HookCount> _hookSlots{-1, -1, -1, -1};
  uint8_t _hooks = 0;
  bool _enabled = true;
  bool _created = false;
  bool _live = false;
  bool _retired = false;
};
