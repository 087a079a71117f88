/*
 * Keeps a tree of nodes and works out from it which of them are active and where they are in the
 * world. Activity is pushed down at once: a switch, a new parent or retirement runs RefreshActive,
 * which spreads the flags and then calls the hooks. Poses are pulled: a setter marks the subtree
 * stale, and the next read of a world value computes it from the ancestors down. Hooks may change
 * the tree in the middle of this, so ForEachComponent goes by index and RefreshActive holds Refs.
 */
#include "engine/scene/node.h"

#include "engine/async/task.h"
#include "engine/async/timers.h"
#include "engine/base/global.h"
#include "engine/base/logging.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/scenes.h"

namespace {

int liveNodes = 0;
uint64_t parentChanges = 0;

// Per axis; where the divisor is zero, `fallback` stands.
Vec3 DivideOr(Vec3 value, Vec3 divisor, Vec3 fallback) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(divisor[i]) > 1e-12f) fallback[i] = value[i] / divisor[i];
  }
  return fallback;
}

// Without an inverse matrix, as under a scale of zero, rotation and scale are undone one after the
// other. With no rotation and a world scale of (2, 0, 1), an offset of (4, 3, 5) gives x = 2 and z
// = 5, and y comes from `fallback`.
Vec3 ToLocal(const Node& space, Vec3 world, Vec3 fallback) {
  const glm::mat3 basis(space.WorldMatrix());
  const Vec3 offset = world - space.Position();
  if (std::abs(glm::determinant(basis)) > 1e-24f) return glm::inverse(basis) * offset;
  return DivideOr(glm::conjugate(space.Rotation()) * offset, space.WorldScale(), fallback);
}

// By index, because a hook may add components.
template <class Call>
void ForEachComponent(const Node& node, Call call) {
  for (size_t i = 0; i < node.Components().size(); ++i) call(*node.Components()[i]);
}

// Most nodes hold a few children and components: room for them comes at once rather than a grow at a time,
// which counts where a level makes hundreds of pieces in one frame.
constexpr size_t kFewParts = 4;

}  // namespace

Node::Node(std::string name) : _name(std::move(name)) { ++liveNodes; }

Node::~Node() {
  // Each leaves its list before it dies, so that a destructor finds the tree in one piece.
  while (!_children.empty()) {
    const std::unique_ptr<Node> child = std::move(_children.back());
    _children.pop_back();
  }
  while (!_components.empty()) {
    const std::unique_ptr<Component> component = std::move(_components.back());
    _components.pop_back();
  }
  --liveNodes;
}

int Node::LiveCount() { return liveNodes; }

uint64_t Node::ParentChanges() { return parentChanges; }

Node& Node::Create(std::string name, const Builder& build) {
  return scenes::ActiveRoot().AddChild(std::move(name), build);
}

Node& Node::AddChild(std::string name, const Builder& build) {
  if (_children.empty()) _children.reserve(kFewParts);
  Node& child = *_children.emplace_back(new Node(std::move(name)));
  child._parent = this;
  ++parentChanges;
  // Parent and layer are in place before Build, so `build` can read them and the children it adds
  // take the same layer.
  child._layer = _layer;
  SceneGraph::Build(child, build);
  Notify(&Component::OnChildrenChanged);
  return child;
}

void Node::Attach(Component* component, uint8_t hooks, uint16_t kind) {
  if (_components.empty()) _components.reserve(kFewParts);
  _components.emplace_back(component);
  component->_node = this;
  component->_hooks = hooks;
  component->_kind = kind;
  // Create comes first, because RefreshLive turns nothing live that was not created. On an
  // inactive node both do nothing, and RefreshActive calls them again when the node turns active.
  component->Create();
  component->RefreshLive();
}

void Node::Destroy() {
  if (!_isSceneRoot && !std::exchange(_doomed, true)) Global<SceneGraph>().QueueDestroy(*this);
}

void Node::DestroyAfter(float seconds) {
  if (seconds <= 0) return Destroy();
  Own(timers::After(seconds, [this] { Destroy(); }));
}

void Node::DestroyChildren() {
  for (const auto& child : _children) child->Destroy();
}

// Asked up the tree each time: a node below a doomed one answers true with no flag of its own, and
// false again once it has moved out.
bool Node::IsBeingDestroyed() const {
  return _doomed || _retired || (_parent && _parent->IsBeingDestroyed());
}

// A hook may move a node out of the dying tree (a pool taking back its object), which saves that node.
void Node::Retire() {
  // The flag makes SpreadActive turn the subtree off, so live components get OnDeactivated before
  // the first OnDestroyed. The list is made after that, without the nodes that those hooks moved
  // out, and each entry is checked again because OnDestroyed may move more.
  _retired = true;
  RefreshActive();
  std::vector<Ref<Component>> components = GetAllInChildren<Component>(Search::All);
  for (const Ref<Component>& component : components) {
    if (component && component->GetNode().IsWithin(*this)) component->Retire();
  }
}

void Node::ExpireTree() {
  ForEachComponent(*this, [](Component& component) {
    // A component that has been retired before gets no second OnDestroyed, as its _created is
    // already false.
    component.Retire();
    component.Expire();
  });
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->ExpireTree();
  Expire();
}

// Parent() is null just below the scene root, so the root's name stays out of the path.
std::string Node::Path() const { return Parent() ? _parent->Path() + "/" + _name : _name; }

void Node::SetLayer(int layer) {
  if (std::exchange(_layer, layer) != layer) Notify(&Component::OnLayerChanged);
}

void Node::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (const auto& child : _children) child->SetLayerRecursively(layer);
}

void Node::SetActive(bool active) {
  if (std::exchange(_activeSelf, active) == active) return;
  RefreshActive();
  if (_parent) _parent->Notify(&Component::OnChildrenChanged);
}

// The flags of the whole subtree change first, so that every hook sees the final state.
void Node::RefreshActive() {
  std::vector<Ref<Node>> changed;
  SpreadActive(changed);
  // Creation has a pass of its own, so that an OnActivated finds the other components of the
  // subtree created.
  for (const Ref<Node>& node : changed) {
    if (node) ForEachComponent(*node, [](Component& component) { component.Create(); });
  }
  for (const Ref<Node>& node : changed) {
    if (!node) continue;
    if (!node->_active) node->StopTasks();
    ForEachComponent(*node, [](Component& component) {
      // Activity is read afresh here, since the hook of an earlier component may have switched the
      // node again.
      if (!component.GetNode().IsActive()) component.StopTasks();
      component.RefreshLive();
    });
  }
}

void Node::SpreadActive(std::vector<Ref<Node>>& changed) {
  const bool active =
      _activeSelf && !_building && !_retired && (_isSceneRoot || (_parent && _parent->_active));
  // Children depend on this node's flag alone, so where it stays the same the walk can end. A
  // child that is switched off stays off when its parent turns on, and nothing below it is
  // visited.
  if (std::exchange(_active, active) == active) return;
  // A change seldom stops at one node: it takes its children with it.
  if (changed.empty()) changed.reserve(4 * kFewParts);
  changed.emplace_back(this);
  for (const auto& child : _children) child->SpreadActive(changed);
}

Ref<Node> Node::Parent() const { return _parent && !_parent->_isSceneRoot ? _parent : nullptr; }

void Node::SetParent(Ref<Node> parent, Keep keep) {
  Node* target = parent.Get();
  if (!target) {
    for (target = this; target->_parent;) target = target->_parent;
  }
  if (target == _parent) return;
  // Checked before anything changes, so a throw leaves the tree as it was.
  if (target->IsWithin(*this))
    throw std::invalid_argument(fmt::format("{} cannot be its own ancestor", Path()));

  // Read while the old parent is still there, as the world values are worked out through it.
  const Pose pose{Position(), Rotation()};
  const Vec3 scale = WorldScale();
  std::unique_ptr<Node> self = Detach();
  target->_children.push_back(std::move(self));
  _parent = target;
  ++parentChanges;
  // The world pose can change though the local values do not, and then the setters below would
  // mark nothing.
  MarkMoved();
  if (keep == Keep::World) SetPose(pose.position, pose.rotation).SetWorldScale(scale);
  NotifyParentChanged();
  RefreshActive();
  target->Notify(&Component::OnChildrenChanged);
}

std::unique_ptr<Node> Node::Detach() {
  const auto place = _parent->_children.begin() + SiblingIndex();
  std::unique_ptr<Node> self = std::move(*place);
  _parent->_children.erase(place);
  // The old parent's hooks run when the node is already out of its list and has no parent; `self`
  // keeps it alive meanwhile.
  std::exchange(_parent, nullptr)->Notify(&Component::OnChildrenChanged);
  return self;
}

std::vector<Ref<Node>> Node::Children() const {
  std::vector<Ref<Node>> children;
  children.reserve(_children.size());
  for (const auto& child : _children) children.emplace_back(child.get());
  return children;
}

Ref<Node> Node::Find(std::string_view path) const {
  // "Top/Coins" splits into "Top" and "Coins"; without a slash the whole path is the name. If the
  // rest is not found under one "Top", the next child of that name is tried.
  const size_t slash = path.find('/');
  for (const auto& child : _children) {
    if (child->_name != path.substr(0, slash)) continue;
    if (slash == path.npos) return child.get();
    if (Ref<Node> found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// Depth first: a match deep under the first child wins over the second child itself.
Ref<Node> Node::FindDescendant(std::string_view name, Search search) const {
  for (const auto& child : _children) {
    if (search == Search::Active && !child->_activeSelf) continue;
    if (child->_name == name) return child.get();
    if (Ref<Node> found = child->FindDescendant(name, search)) return found;
  }
  return nullptr;
}

bool Node::IsWithin(const Node& ancestor) const {
  return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

int Node::SiblingIndex() const {
  if (!_parent) return 0;
  return int(std::ranges::find(_parent->_children, this, &std::unique_ptr<Node>::get) -
             _parent->_children.begin());
}

void Node::SetSiblingIndex(int index) {
  if (!_parent) return;
  const auto first = _parent->_children.begin();
  const auto from = first + SiblingIndex();
  const auto to = first + math::Clamp(index, 0, _parent->ChildCount() - 1);
  if (from == to) return;
  // The rotation moves one node and keeps the others in order. In a b c d, moving a to 2 gives b c
  // a d, and moving d to 1 gives a d b c.
  from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
  _parent->Notify(&Component::OnChildrenChanged);
}

void Node::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

bool Node::Visit(Search search, const std::function<bool(const Node&)>& visit) const {
  // One false ends the whole walk, through && and all_of. A skipped child counts as true, so its
  // siblings are still visited. The starting node is visited even if it is switched off.
  return visit(*this) && std::ranges::all_of(_children, [&](const auto& child) {
           return (search == Search::Active && !child->_activeSelf) || child->Visit(search, visit);
         });
}

void Node::Notify(void (Component::*hook)()) {
  ForEachComponent(*this, [hook](Component& component) { Guarded([&] { (component.*hook)(); }); });
}

void Node::NotifyParentChanged() {
  Notify(&Component::OnParentChanged);
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->NotifyParentChanged();
}

Node& Node::SetLocalPosition(Vec3 position) {
  if (std::exchange(_localPosition, position) != position) MarkMoved();
  return *this;
}

Node& Node::SetLocalRotation(Quat rotation) {
  if (rotation == _localRotation) return *this;
  // ToLocal and SetRotation take the conjugate for the inverse, which holds only for unit
  // quaternions.
  _localRotation = math::Normalized(rotation);
  MarkMoved();
  return *this;
}

Node& Node::SetLocalScale(Vec3 scale) {
  if (std::exchange(_localScale, scale) != scale) MarkMoved();
  return *this;
}

Quat Node::Rotation() const {
  // Called for its side effect: it brings _worldRotation up to date along with the matrix.
  WorldMatrix();
  return _worldRotation;
}

Vec3 Node::WorldScale() const {
  WorldMatrix();
  return _worldScale;
}

Node& Node::SetPosition(Vec3 position) {
  return SetLocalPosition(_parent ? ToLocal(*_parent, position, _localPosition) : position);
}

Node& Node::SetRotation(Quat rotation) {
  return SetLocalRotation(_parent ? glm::conjugate(_parent->Rotation()) * rotation : rotation);
}

Node& Node::SetPose(Vec3 position, Quat rotation) { return SetPosition(position).SetRotation(rotation); }

Node& Node::SetWorldScale(Vec3 scale) {
  return SetLocalScale(_parent ? DivideOr(scale, _parent->WorldScale(), _localScale) : scale);
}

Vec3 Node::InverseTransformPoint(Vec3 world) const { return ToLocal(*this, world, Vec3(0)); }

uint32_t Node::PoseVersion() const {
  // Only UpdateWorldPose counts up, so a stale pose is refreshed first. Three moves with no read
  // between them add one.
  WorldMatrix();
  return _poseVersion;
}

// A stale node has only stale descendants, so the walk ends there.
void Node::MarkMoved() {
  // Dropped ahead of the early return, because a node that is already stale may have been given a
  // draw pose since.
  _drawPose.reset();
  if (std::exchange(_poseStale, true)) return;
  for (const auto& child : _children) child->MarkMoved();
  Notify(&Component::OnPoseChanged);
}

void Node::UpdateWorldPose() const {
  _worldMatrix = math::Compose(_localPosition, _localRotation, _localScale);
  _worldRotation = _localRotation;
  _worldScale = _localScale;
  // A node at the top of the scene takes its local pose as its world pose.
  if (_parent && !_parent->_isSceneRoot) {
    // WorldMatrix refreshes a stale parent first, and so on upwards. The next two lines can
    // therefore read the parent's fields directly, and no fresh node is left below a stale one,
    // which MarkMoved relies on.
    _worldMatrix = _parent->WorldMatrix() * _worldMatrix;
    _worldRotation = _parent->_worldRotation * _localRotation;
    _worldScale *= _parent->_worldScale;
  }
  _poseStale = false;
  ++_poseVersion;
}

void Node::SetDrawPose(Vec3 position, Quat rotation) { _drawPose = Pose{position, rotation}; }

Mat4 Node::DrawMatrix() const {
  // The node's own draw pose wins over those above it; the scale still comes from the world pose.
  if (_drawPose) return math::Compose(_drawPose->position, _drawPose->rotation, WorldScale());
  // With no draw pose above, the cached world matrix will do. Otherwise the recursion climbs to
  // the nearest one and applies the local poses from there down.
  for (const Node* above = _parent; above; above = above->_parent) {
    if (above->_drawPose)
      return _parent->DrawMatrix() * math::Compose(_localPosition, _localRotation, _localScale);
  }
  return WorldMatrix();
}
