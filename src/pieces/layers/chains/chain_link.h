#pragma once

#include <string>
#include <vector>

#include "engine/async/event.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

class Animator;
class Archive;
class Collider;
class Joint;
class RigidBody;

// What a hanging chain and a flexible obstacle arm are made of: a row of light bodies, each jointed to the
// one before it.
namespace chain_links {

// From one link's centre to the next.
constexpr float kLength = 0.34f;
struct LinkPose {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};  // Turns the link's up axis along the row, towards its second end.
};

// `count` links from `from` to `to`, the first and the last on those points. When the row is longer than the
// straight line, it sags below it as a rope would.
std::vector<LinkPose> Lay(Vec3 from, Vec3 to, int count, float spacing = kLength);
// How far `count` links reach when pulled straight.
inline float Reach(int count, float spacing = kLength) { return float(count > 1 ? count - 1 : 0) * spacing; }

// The body of one link: it stays in the board's plane and turns only about the axis that faces the player.
RigidBody& AddBody(Node& link, float mass, float drag, bool usesGravity);

}  // namespace chain_links

// One link of a chain as the level file stores it.
struct ChainLinkDef {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  bool type = false;  // Horizontal: its ring is seen edge on.
  bool enabledCollisions = true;

  void Fields(Archive& archive);
};

// The look of one kind of link.
struct ChainLinkLook {
  std::string key;  // Of the shared mesh.
  Color metal;
  Color shine;
  float thickness = 1;
};

// One link of a chain: a ring on a body with a joint to the body before it and one to the body after it.
// Its up axis runs along the chain, from the first end to the second.
class ChainLink : public Component {
 public:
  using Def = ChainLinkDef;
  // The animator's switch of the fade.
  static constexpr char DestroyParam[] = "Destroy";

  // When the fade that Disappear starts has played out.
  Event<> Faded;

  void Build(Node& root, const ChainLinkLook& look, float mass);

  RigidBody& GetRigidBody() const { return *_rigidBody; }
  Collider& GetCollider() const { return *_collider; }
  bool IsHorizontal() const { return _horizontal; }

  void PlaceAt(const Def& def);
  // Turns the ring relative to the turn it has now.
  void TurnHorizontal(bool horizontal);
  // Sets the ring's turn outright.
  void SetHorizontalTurn(bool horizontal);
  // Ties the near end to `body1` and the far end to `body2`.
  void Attach(RigidBody& body1, RigidBody& body2);
  // Ties the link's middle to `edge` alone: an end link hangs from its anchor, and its neighbour holds it.
  void AttachEdge(RigidBody& edge);
  void PreAttach(RigidBody& body);
  void PostAttach(RigidBody& body);
  void Hide();
  // The fade that ends a broken chain.
  void Disappear();
  Def CreateLinkDef() const;
  // Tears the link loose and throws it, as its kind does.
  virtual void BreakJointsAndExplode() = 0;

 protected:
  void DestroyJoints();

  Ref<Joint> _joint1;
  Ref<Joint> _joint2;
  Ref<RigidBody> _rigidBody;
  Ref<Node> _renderer;
  Ref<Collider> _collider;
  Ref<Animator> _animator;
  bool _horizontal = false;

 private:
  Joint& MakeJoint(Vec3 anchor, RigidBody& body);
  void OnFaded() { Faded.Fire(); }
};
