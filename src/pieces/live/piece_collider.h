#pragma once

#include <memory>
#include <unordered_map>

#include "engine/base/math.h"
#include "engine/scene/component.h"

class Collider;
class Piece;
struct PhysicsMaterial;

// Which piece each collider of a board belongs to.
using ColliderCache = std::unordered_map<ObjectId, Ref<Piece>>;

// Holds the collider that a piece has now. Colliders belong to the layers, which lend them to the piece.
class PieceCollider : public Component {
 public:
  void Init(Piece& piece);
  void SetColliderCache(std::shared_ptr<ColliderCache> cache) { _colliderCache = std::move(cache); }

  // Null between layers, and for a layer that has none; the bounds and the radius are then zero.
  Ref<Collider> GetCollider() const { return _collider; }
  void SetCollider(Ref<Collider> collider);
  Bounds BoundingBox() const;
  // In world units.
  float BoundingSphereRadius() const;

  void EnableCollisions(bool enable);
  void SetMaterial(std::shared_ptr<PhysicsMaterial> material);
  // Display pieces, whose ids are negative, are never registered.
  void RegisterCollider();
  void UnregisterCollider();

 private:
  Ref<Collider> _collider;
  Ref<Piece> _piece;
  std::shared_ptr<ColliderCache> _colliderCache;
};
