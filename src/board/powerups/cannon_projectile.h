#pragma once

#include <vector>

#include "engine/async/task.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

class Collider;
class Piece;
class PiecesManager;

// A cannonball. It flies along its up axis until it meets the border, and activates each piece on the way
// once.
class CannonProjectile : public Component {
 public:
  // Call Init on it at once.
  static CannonProjectile& Spawn(Vec3 position, Quat rotation);

  // A visual one touches nothing and bursts after two seconds.
  void Init(PiecesManager& piecesManager, float speed, float size, bool onlyVisual);
  void OnPhysicsStep() override;

 private:
  void Build(Node& root);
  void OnTriggerEnter(Collider& other);
  void Activate(Piece& piece);
  Task<> OnHit(float startHitDelay);

  Ref<PiecesManager> _piecesManager;
  Ref<Collider> _myCollider;
  Ref<Node> _model;
  float _speed = 0;
  bool _active = false;
  std::vector<int> _piecesIdAlreadyHit;
};
