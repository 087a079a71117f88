#include "pieces/live/piece_physics.h"

#include "core/services/service_locator.h"
#include "core/tuning/game_settings.h"
#include "core/utils/layers.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"

namespace {

// Brings a piece that tumbles in a spawner's preview to rest.
constexpr float kPreviewAngularDrag = 10;
// A ball whose centre is within this share of the distance straight above another's sits on its top.
constexpr float kBalanceTolerance = 0.05f;
// The sideways speed that takes such a ball off its top, as the least offset would.
constexpr float kRollOffSpeed = 0.6f;

}  // namespace

void PiecePhysics::Build(Node& root) {
  _rigidBody = &root.Add<RigidBody>();
  _pieceCollider = &root.AddChild("Collider").Add<PieceCollider>();
}

void PiecePhysics::OnCreated() {
  const auto settings = Orvalis::ServiceLocator::TryGetService<GameSettings>();
  if (settings) _ballMaterial = settings->PiecePhysicMaterial();
  // A piece in the launcher touches nothing, so it needs no grip of its own.
  _shooterMaterial = _ballMaterial;

  Own(_rigidBody->ContactBegan.Subscribe([this](const Contact& contact) {
    RollOffABallBelow(contact);
    OnCollision.Fire(contact);
  }));
  Own(_rigidBody->ContactStayed.Subscribe([this](const Contact& contact) {
    RollOffABallBelow(contact);
    OnCollisionInStay.Fire(contact);
  }));
  Own(_rigidBody->ContactEnded.Subscribe([this](const Contact& contact) {
    if (contact.otherCollider == _rolledOffFrom) _rolledOffFrom = nullptr;
    OnCollisionExxit.Fire(contact);
  }));
}

void PiecePhysics::Init(Piece& piece, ContactHandler onCollision, ContactHandler onCollisionStay,
                        ContactHandler onCollisionExit) {
  _pieceCollider->Init(piece);
  _handlers.Add(OnCollision.Subscribe(std::move(onCollision)));
  _handlers.Add(OnCollisionInStay.Subscribe(std::move(onCollisionStay)));
  _handlers.Add(OnCollisionExxit.Subscribe(std::move(onCollisionExit)));
  ResetConstraints();
  ActivePhysics();
}

void PiecePhysics::Reset(float drag, float angularDrag) {
  _handlers.Clear();
  _rolledOffFrom = nullptr;
  OnCollision.Clear();
  OnCollisionInStay.Clear();
  OnCollisionExxit.Clear();
  _modifyExplosionForceByMass = false;
  GetNode().SetPose(Vec3(0), Quat(1, 0, 0, 0));
  SetDrag(drag, angularDrag, true);
  ResetLayer();
  ResetVelocity();
  ResetConstraints();
  ActivePhysics();
}

// A ball dropped again and again at one spot lands dead on the top of the last, where only a simulation keeps
// it: a real one never sits exactly there, and rolls off. Such a ball is given the push that the least offset
// would give it, away from the side it is on, or towards the middle of the board; the same every run. It is
// given once while the two touch: a ball wedged on the top of another, which the push cannot move, would
// otherwise be pushed at every step, and keep its whole pile from falling asleep.
void PiecePhysics::RollOffABallBelow(const Contact& contact) {
  if (!contact.otherBody || _rigidBody->IsKinematic() || !contact.collider || !contact.otherCollider) return;
  if (contact.otherCollider == _rolledOffFrom) return;
  if (!contact.collider.As<SphereCollider>() || !contact.otherCollider.As<SphereCollider>()) return;
  const Vec3 below = contact.otherCollider->GetNode().Position();
  const Vec3 offset = contact.collider->GetNode().Position() - below;
  if (offset.y <= 0 || std::abs(offset.x) > kBalanceTolerance * glm::length(offset)) return;
  const Vec3 velocity = _rigidBody->Velocity();
  if (std::abs(velocity.x) >= kRollOffSpeed) return;
  const float side = offset.x != 0 ? std::copysign(1.0f, offset.x) : (below.x > 0 ? -1.0f : 1.0f);
  _rigidBody->SetVelocity({side * kRollOffSpeed, velocity.y, velocity.z});
  _rolledOffFrom = contact.otherCollider;
}

Vec3 PiecePhysics::Position() const { return GetNode().Position(); }
Quat PiecePhysics::Rotation() const { return GetNode().Rotation(); }
Vec3 PiecePhysics::Scale() const { return GetNode().WorldScale(); }
void PiecePhysics::SetPosition(Vec3 position) { GetNode().SetPosition(position); }
void PiecePhysics::SetRotation(Quat rotation) { GetNode().SetRotation(rotation); }
void PiecePhysics::SetWorldScale(Vec3 scale) { GetNode().SetWorldScale(scale); }

void PiecePhysics::ResetVelocity() {
  _rigidBody->SetVelocity(Vec3(0));
  _rigidBody->SetAngularVelocity(Vec3(0));
}

void PiecePhysics::Explode(float force, Vec3 position, float radius) {
  _rigidBody->AddExplosionForce(_modifyExplosionForceByMass ? force * PieceMass() : force, position, radius);
}

void PiecePhysics::SetDrag(float drag, float angularDrag, bool storeDrag) {
  _rigidBody->SetDrag(drag);
  _rigidBody->SetAngularDrag(angularDrag);
  if (storeDrag) _storedDrag = drag;
}

void PiecePhysics::SetIsKinematic(bool isKinematic) {
  _rigidBody->SetCollisionDetection(isKinematic ? CollisionDetection::ContinuousSpeculative
                                                : CollisionDetection::Continuous);
  _rigidBody->SetKinematic(isKinematic);
}

void PiecePhysics::FreezeRotation(bool freeze) {
  const int position = _rigidBody->Constraints() & Freeze::Position;
  _rigidBody->SetConstraints(freeze ? position | Freeze::Rotation : position);
}

void PiecePhysics::ChangeLayer(int layer) {
  if (const auto collider = _pieceCollider->GetCollider()) collider->GetNode().SetLayer(layer);
}

void PiecePhysics::ResetLayer() { ChangeLayer(Layers::PIECE_INT); }

void PiecePhysics::ActivePhysics() {
  ActiveGravity(true);
  SetIsKinematic(false);
  EnableCollisions(true);
}

void PiecePhysics::Idle() {
  ResetLayer();
  SetIsKinematic(false);
  ResetConstraints();
}

void PiecePhysics::InShooter() {
  ChangeLayer(Layers::PIECE_SHOOTER_INT);
  ActiveGravity(false);
  SetIsKinematic(true);
  _rigidBody->SetConstraints(Freeze::All & ~Freeze::PositionX);
  _pieceCollider->SetMaterial(_shooterMaterial);
}

void PiecePhysics::Shoot(Vec3 startSpeed) {
  Idle();
  ResetVelocity();
  ActiveGravity(true);
  _pieceCollider->SetMaterial(_ballMaterial);
  _rigidBody->AddForce(startSpeed, ForceMode::VelocityChange);
}

void PiecePhysics::PrepareForPreviewInSpawner(bool haveRandomInitialRotation) {
  GetNode().SetLayer(Layers::PIECE_SHOOTER_INT);
  EnableCollisions(false);
  ActiveGravity(false);
  if (haveRandomInitialRotation) {
    _rigidBody->SetAngularDrag(kPreviewAngularDrag);
  } else {
    SetIsKinematic(true);
  }
}

void PiecePhysics::PrepareForSpawnFromSpawner(float defaultAngularDrag, Vec3 startSpeed) {
  ResetVelocity();
  ActiveGravity(true);
  GetNode().SetLayer(Layers::PIECE_INT);
  ResetLayer();
  EnableCollisions(true);
  if (_rigidBody->IsKinematic()) {
    SetIsKinematic(false);
  } else {
    _rigidBody->SetAngularDrag(defaultAngularDrag);
  }
  _rigidBody->AddForce(startSpeed, ForceMode::VelocityChange);
}

void PiecePhysics::EnterLoadingState() {
  ActiveGravity(false);
  SetIsKinematic(true);
}

void PiecePhysics::ExitLoadingState() {
  ActiveGravity(true);
  SetIsKinematic(false);
}

void PiecePhysics::Lock(int layer) {
  EnableCollisions(false);
  ChangeLayer(layer);
  ResetVelocity();
  SetIsKinematic(true);
}

void PiecePhysics::Unlock() {
  EnableCollisions(true);
  Idle();
}

void PiecePhysics::InitForUi() { Lock(Layers::UI_INT); }

void PiecePhysics::ResetFromUi() {
  SetIsKinematic(false);
  EnableCollisions(true);
  ResetLayer();
}
