#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"

// Which pose a node keeps when it gets a new parent.
enum class Keep { World, Local };
// Whether a search also looks at inactive nodes.
enum class Search { Active, All };

// A named place in a scene's tree. It owns its children and its components.
class Node final : public Object {
 public:
  using Builder = std::function<void(Node&)>;

  // A new node at the top of the active scene.
  static Node& Create(std::string name, const Builder& build = nullptr);
  // A new last child, on this node's layer. The components that `build` adds get no hook until it returns,
  // so it can set their fields; elsewhere Add runs OnCreated and OnActivated at once.
  Node& AddChild(std::string name, const Builder& build = nullptr);

  // The node and all below it go at the frame's end; until then they work as before.
  void Destroy();
  void DestroyAfter(float seconds);
  void DestroyChildren();
  bool IsBeingDestroyed() const;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  // The names from the top of the scene down, joined by "/".
  std::string Path() const;
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string_view tag) { _tag = tag; }
  int Layer() const { return _layer; }
  void SetLayer(int layer);
  void SetLayerRecursively(int layer);

  // Its own switch, and whether it and all its ancestors are on.
  bool IsActiveSelf() const { return _activeSelf; }
  bool IsActive() const { return _active; }
  void SetActive(bool active);

  // Null at the top of a scene.
  Ref<Node> Parent() const;
  // Null means the top of the scene that it is in.
  void SetParent(Ref<Node> parent, Keep keep = Keep::World);
  int ChildCount() const { return int(_children.size()); }
  Node& Child(int index) const { return *_children.at(index); }
  // A copy, so the loop's body may change the tree.
  std::vector<Ref<Node>> Children() const;
  // By a path of names, such as "Top/Coins"; inactive nodes count.
  Ref<Node> Find(std::string_view path) const;
  Ref<Node> FindDescendant(std::string_view name, Search search = Search::All) const;
  // True of the node itself too.
  bool IsWithin(const Node& ancestor) const;
  // Grows whenever any node takes a parent, so that what is worked out from the tree can tell it still holds.
  static uint64_t ParentChanges();
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  Vec3 LocalPosition() const { return _localPosition; }
  Quat LocalRotation() const { return _localRotation; }
  Vec3 LocalEulerAngles() const { return math::EulerAngles(_localRotation); }
  Vec3 LocalScale() const { return _localScale; }
  Node& SetLocalPosition(Vec3 position);
  Node& SetLocalRotation(Quat rotation);
  Node& SetLocalEulerAngles(Vec3 degrees) { return SetLocalRotation(math::Euler(degrees)); }
  Node& SetLocalScale(Vec3 scale);
  Node& SetLocalScale(float scale) { return SetLocalScale(Vec3(scale)); }

  // In the world. Under a parent scaled to zero, a setter leaves the flattened axes as they are.
  Vec3 Position() const { return Vec3(WorldMatrix()[3]); }
  Quat Rotation() const;
  Vec3 EulerAngles() const { return math::EulerAngles(Rotation()); }
  // The product of the local scales, signs kept.
  Vec3 WorldScale() const;
  Node& SetPosition(Vec3 position);
  Node& SetRotation(Quat rotation);
  Node& SetEulerAngles(Vec3 degrees) { return SetRotation(math::Euler(degrees)); }
  Node& SetPose(Vec3 position, Quat rotation);
  Node& SetWorldScale(Vec3 scale);
  // About its own axes.
  void Rotate(Vec3 degrees) { SetLocalRotation(_localRotation * math::Euler(degrees)); }
  void LookAt(Vec3 target, Vec3 up = axis::Up) { SetRotation(math::LookRotation(target - Position(), up)); }
  Vec3 Right() const { return Rotation() * axis::Right; }
  Vec3 Up() const { return Rotation() * axis::Up; }
  Vec3 Forward() const { return Rotation() * axis::Forward; }
  Vec3 TransformPoint(Vec3 local) const { return Vec3(WorldMatrix() * Vec4(local, 1)); }
  Vec3 InverseTransformPoint(Vec3 world) const;
  const Mat4& WorldMatrix() const {
    if (_poseStale) UpdateWorldPose();
    return _worldMatrix;
  }
  // Differs from its last answer whenever the world pose may have changed.
  uint32_t PoseVersion() const;

  // Draws the node, and all below it, at this world pose until the node next moves; nothing but DrawMatrix
  // sees it. Physics sets it to blend between steps.
  void SetDrawPose(Vec3 position, Quat rotation);
  void ClearDrawPose() { _drawPose.reset(); }
  Mat4 DrawMatrix() const;

  template <class T, class... Args>
  T& Add(Args&&... args) {
    T* component = new T(std::forward<Args>(args)...);
    Attach(component, Component::HooksOf<T>(), detail::ComponentKindOf<T>());
    return *component;
  }

  // Look-ups are by base class or interface, and include this node. Those of children go depth first.
  template <class T>
  Ref<T> Get() const {
    for (const auto& component : _components) {
      if (T* found = component->template As<T>()) return found;
    }
    return nullptr;
  }
  template <class T>
  T& GetOrAdd() {
    const Ref<T> found = Get<T>();
    return found ? *found : Add<T>();
  }
  template <class T>
  std::vector<Ref<T>> GetAll() const {
    std::vector<Ref<T>> found;
    Collect(found);
    return found;
  }
  template <class T>
  Ref<T> GetInParents() const {
    for (const Node* node = this; node; node = node->_parent) {
      if (Ref<T> found = node->Get<T>()) return found;
    }
    return nullptr;
  }
  template <class T>
  Ref<T> GetInChildren(Search search = Search::Active) const {
    Ref<T> found;
    Visit(search, [&](const Node& node) { return !(found = node.Get<T>()); });
    return found;
  }
  template <class T>
  std::vector<Ref<T>> GetAllInChildren(Search search = Search::Active) const {
    std::vector<Ref<T>> found;
    Visit(search, [&](const Node& node) {
      node.Collect(found);
      return true;
    });
    return found;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  // This node and those below it, depth first, until `visit` answers false; it must not change the tree.
  // Search::Active skips the descendants that are switched off.
  bool Visit(Search search, const std::function<bool(const Node&)>& visit) const;

  ~Node() override;
  static int LiveCount();

 protected:
  bool AcceptsTasks() const override { return _active; }

 private:
  friend class Component;
  friend class SceneGraph;

  struct Pose {
    Vec3 position;
    Quat rotation;
  };

  explicit Node(std::string name);

  template <class T>
  void Collect(std::vector<Ref<T>>& found) const {
    for (const auto& component : _components) {
      if (T* match = component->template As<T>()) found.emplace_back(match);
    }
  }
  void Attach(Component* component, uint8_t hooks, uint16_t kind);
  std::unique_ptr<Node> Detach();
  void RefreshActive();
  void SpreadActive(std::vector<Ref<Node>>& changed);
  void MarkMoved();
  void UpdateWorldPose() const;
  void Notify(void (Component::*hook)());
  void NotifyParentChanged();
  void Retire();
  void ExpireTree();

  std::string _name;
  std::string _tag;
  Node* _parent = nullptr;
  std::vector<std::unique_ptr<Node>> _children;
  std::vector<std::unique_ptr<Component>> _components;
  Vec3 _localPosition{0};
  Quat _localRotation{1, 0, 0, 0};
  Vec3 _localScale{1};
  mutable Mat4 _worldMatrix{1};
  mutable Quat _worldRotation{1, 0, 0, 0};
  mutable Vec3 _worldScale{1};
  mutable uint32_t _poseVersion = 0;
  std::optional<Pose> _drawPose;
  int _layer = 0;
  mutable bool _poseStale = true;
  bool _activeSelf = true;
  bool _active = false;
  bool _building = false;
  bool _doomed = false;
  bool _retired = false;
  bool _isSceneRoot = false;
};
