/*
 * Swaps a piece's collider as its layers change and keeps the board's cache in step. Init and
 * SetColliderCache must come before SetCollider, or it registers nothing. The size queries read
 * whichever collider is current.
 */
#include "pieces/live/piece_collider.h"

#include "engine/physics/collider.h"
#include "pieces/live/piece.h"

namespace {

float FarthestVertex(const CollisionMesh& mesh) {
  if (mesh.vertices.empty()) return 0;
  Bounds bounds{mesh.vertices.front()};
  for (Vec3 vertex : mesh.vertices) bounds.Encapsulate(vertex);
  float farthest = 0;
  // Measured from the centre of the bounds, not from the mesh's origin: vertices at x 0 and 2 give
  // a radius of 1, not 2.
  for (Vec3 vertex : mesh.vertices) farthest = std::max(farthest, glm::distance(vertex, bounds.center));
  return farthest;
}

float LocalRadius(Ref<Collider> collider) {
  if (const auto sphere = collider.As<SphereCollider>()) return sphere->Radius();
  if (const auto capsule = collider.As<CapsuleCollider>()) return capsule->Radius();
  if (const auto box = collider.As<BoxCollider>()) return box->Size().x / 2;
  const auto mesh = collider.As<MeshCollider>();
  return mesh && mesh->GetMesh() ? FarthestVertex(*mesh->GetMesh()) : 0;
}

}  // namespace

void PieceCollider::Init(Piece& piece) { _piece = piece; }

void PieceCollider::SetCollider(Ref<Collider> collider) {
  if (_collider) {
    // Must precede the reassignment below, since the cache entry is found by the old collider's
    // id.
    UnregisterCollider();
    _collider->GetNode().SetActive(false);
  }
  _collider = collider;
  if (!_collider) return;
  RegisterCollider();
  _collider->GetNode().SetActive(true);
  _collider->SetEnabled(true);
}

Bounds PieceCollider::BoundingBox() const {
  return _collider ? _collider->WorldBounds() : Bounds{GetNode().Position()};
}

float PieceCollider::BoundingSphereRadius() const {
  // Only the x scale counts, so the result fits evenly scaled pieces.
  return _collider ? LocalRadius(_collider) * _collider->GetNode().WorldScale().x : 0;
}

void PieceCollider::EnableCollisions(bool enable) { GetNode().SetActive(enable); }

void PieceCollider::SetMaterial(std::shared_ptr<PhysicsMaterial> material) {
  if (_collider) _collider->SetMaterial(std::move(material));
}

void PieceCollider::RegisterCollider() {
  if (_colliderCache && _collider && _piece && _piece->Id() >= 0) (*_colliderCache)[_collider.Id()] = _piece;
}

void PieceCollider::UnregisterCollider() {
  if (_colliderCache) _colliderCache->erase(_collider.Id());
}
