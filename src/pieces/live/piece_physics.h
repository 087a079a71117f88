#pragma once

#include <memory>

#include "engine/physics/rigid_body.h"
#include "pieces/live/piece_collider.h"

// A piece's body, and the physical set-up for each phase of its life.
class PiecePhysics : public Component {
 public:
  using ContactHandler = std::function<void(const Contact&)>;

  // They lose their handlers at Reset.
  Event<const Contact&> OnCollision;
  Event<const Contact&> OnCollisionInStay;
  Event<const Contact&> OnCollisionExxit;

  void Build(Node& root);
  void OnCreated() override;
  void Init(Piece& piece, ContactHandler onCollision, ContactHandler onCollisionStay,
            ContactHandler onCollisionExit);
  void Reset(float drag, float angularDrag);

  RigidBody& GetRigidBody() const { return *_rigidBody; }
  PieceCollider& GetPieceCollider() const { return *_pieceCollider; }
  // What colliders without a material of their own get.
  const std::shared_ptr<PhysicsMaterial>& BallMaterial() const { return _ballMaterial; }
  bool MinVelocityForRotation() const { return _minVelocityForRotation; }

  // All in the world.
  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 Scale() const;
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  void SetWorldScale(Vec3 scale);
  // For scripted motion: a held piece travels there during the next step.
  void MoveTo(Vec3 position) { _rigidBody->MoveTo(position); }
  void RotateTo(Quat rotation) { _rigidBody->RotateTo(rotation); }

  Vec3 Velocity() const { return _rigidBody->Velocity(); }
  // Also true at exactly that speed.
  bool IsVelocityBiggerThan(float speed) const { return math::SqrLength(Velocity()) >= speed * speed; }
  void Move(Vec3 speed) { _rigidBody->SetVelocity(speed); }
  void ResetVelocity();
  void AddForce(float force, Vec3 direction, ForceMode mode) {
    _rigidBody->AddForce(direction * force, mode);
  }
  void Explode(float force, Vec3 position, float radius);
  void SetModifyExplosionForceByMass(bool modify) { _modifyExplosionForceByMass = modify; }
  bool IsSleeping() const { return _rigidBody->IsSleeping(); }
  void WakeUp() { _rigidBody->WakeUp(); }

  float PieceMass() const { return _rigidBody->Mass(); }
  void SetPieceMass(float mass) { _rigidBody->SetMass(mass); }
  // The stored drag is the one to go back to after a passing one, such as the water's.
  void SetDrag(float drag, float angularDrag, bool storeDrag);
  float StoredDrag() const { return _storedDrag; }

  void SetIsKinematic(bool isKinematic);
  void ActiveGravity(bool active) { _rigidBody->SetUseGravity(active); }
  void EnableCollisions(bool enable) { _pieceCollider->EnableCollisions(enable); }
  void FreezeRotation(bool freeze);
  // Pieces move in the board's plane and turn freely.
  void ResetConstraints() { _rigidBody->SetConstraints(Freeze::PositionZ); }
  // The physics layer of the current collider.
  void ChangeLayer(int layer);
  void ResetLayer();

  // The phases.
  void ActivePhysics();
  void Idle();
  void InShooter();
  void Shoot(Vec3 startSpeed);
  void PrepareForPreviewInSpawner(bool haveRandomInitialRotation);
  void PrepareForSpawnFromSpawner(float defaultAngularDrag, Vec3 startSpeed);
  void EnterLoadingState();
  void ExitLoadingState();
  // Held for an animation: it neither falls nor touches anything.
  void Lock(int layer);
  void Unlock();
  void InitForUi();
  void ResetFromUi();

 private:
  RigidBody* _rigidBody = nullptr;
  PieceCollider* _pieceCollider = nullptr;
  void RollOffABallBelow(const Contact& contact);
  Ref<Collider> _rolledOffFrom;  // The ball below that this one was last pushed off, while they touch.

  std::shared_ptr<PhysicsMaterial> _shooterMaterial;
  std::shared_ptr<PhysicsMaterial> _ballMaterial;
  bool _minVelocityForRotation = true;
  bool _modifyExplosionForceByMass = false;
  float _storedDrag = 0;
  SubscriptionGroup _handlers;
};
