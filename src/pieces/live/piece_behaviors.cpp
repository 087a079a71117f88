/*
 * Passes a piece's state changes, frames and contacts on to behaviours that add haptics, rotation
 * limits and a trail. Build creates the behaviours, and Init must follow before any update,
 * because it hands over the piece and the logic that they read. From then on UpdateBehaviours
 * polls that logic once a frame and announces a new state before the frame update. Contacts skip
 * this polling and go straight to the active behaviours.
 */
#include "pieces/live/piece_behaviors.h"

#include <algorithm>

#include "core/services/service_locator.h"
#include "engine/physics/joint.h"
#include "engine/render/line_renderer.h"
#include "level/effects/haptic_manager.h"
#include "pieces/live/piece.h"
#include "pieces/rendering/piece_renderer.h"

namespace {

// How far, in degrees, a piece that is held at a custom angle may give.
constexpr float kHeldSlack = 0.05f;

// A zero angle locks the axis outright; any other gives a symmetric range, so 30 allows -30 to 30
// degrees.
AngularMotion MotionWithin(const LimitRotationComponent& limit) {
  if (limit.angle == 0) return AngularMotion::Locked();
  return AngularMotion::Limited(-limit.angle, limit.angle, limit.bounciness);
}

Joint::Settings JointSettingsFor(const RotationPieceData& data) {
  Joint::Settings settings;
  const Vec3 custom = data.CustomRotation();
  // A custom rotation of nearly zero counts as none, so the layer's plain limits apply: angles of
  // 0, 0 and 30 lock x and y and let z turn from -30 to 30.
  if (!data.InitialCustomRotation() || math::SqrLength(custom) < 1e-10f) {
    settings.angular = {MotionWithin(data.LimitX()), MotionWithin(data.LimitY()),
                        MotionWithin(data.LimitZ())};
  } else if (std::abs(custom.z) > data.LimitZ().angle) {
    // With the joint's axis turned forward, its x is the piece's z and its z the piece's x.
    settings.axis = axis::Forward;
    settings.restRotation = Quat(1, 0, 0, 0);
    settings.angular = {
        AngularMotion::Limited(kHeldSlack - custom.z, -kHeldSlack - custom.z, data.LimitX().bounciness),
        MotionWithin(data.LimitY()), MotionWithin(data.LimitX())};
  }
  return settings;
}

}  // namespace

void PieceBehavior::Init(Piece& piece) {
  _piece = piece;
  OnInit();
}

void PieceBehaviors::Build(Node& root, TrailRenderer& trail) {
  _behaviors = {&root.Add<PieceHapticCollisionBehavior>(), &root.Add<PieceLimitRotationBehavior>(),
                &root.Add<PieceTrailBehavior>(trail)};
}

void PieceBehaviors::Init(Piece& piece) {
  _pieceLogic = &piece.GetPieceLogic();
  // Starting from the current state keeps a reused piece from reporting a change left over from
  // its former use.
  _lastFrameState = _pieceLogic->CurrentState();
  for (PieceBehavior* behavior : _behaviors) behavior->Init(piece);
}

void PieceBehaviors::UpdateBehaviours() {
  const bool changed = _pieceLogic->CurrentState() != _lastFrameState;
  for (PieceBehavior* behavior : _behaviors) {
    // The state goes out before the update, so on landing the trail is switched off and, if the
    // piece is still fast, on again within the same pass.
    if (changed) behavior->PieceStateChanged();
    behavior->UpdateBehavior();
  }
  // Read again after the loop, so a state that a behaviour sets during it is not announced on the
  // next frame.
  _lastFrameState = _pieceLogic->CurrentState();
}

void PieceBehaviors::OnCollision(const Contact& contact) {
  for (PieceBehavior* behavior : _behaviors) {
    if (behavior->IsActive()) behavior->Collision(contact);
  }
}

void PieceHapticCollisionBehavior::OnInit() {
  _collisionInfos.clear();
  _hapticManager = Orvalis::ServiceLocator::TryGetService<HapticManager>();
}

void PieceHapticCollisionBehavior::OnUpdate() {
  for (CollisionInfo& info : _collisionInfos) info.time -= frame::Delta();
  std::erase_if(_collisionInfos, [](const CollisionInfo& info) { return info.time < 0; });
}

void PieceHapticCollisionBehavior::OnCollision(const Contact& contact) {
  const PieceLogic& logic = GetPiece().GetPieceLogic();
  // The threshold is a squared speed, so 2 means about 1.41 units a second. It decides only for an
  // idle piece whose previous state was not falling; right after a fall, contacts of any speed
  // count until the next SetState.
  const bool isFast = math::SqrLength(GetPiece().GetPiecePhysics().Velocity()) > _sqrBallVelocityForCollision;
  if (logic.WasFalling() || (logic.IsIdle() && isFast)) AddHaptic(contact.otherNode.Id());
}

void PieceHapticCollisionBehavior::AddHaptic(ObjectId other) {
  // A touch during the wait does not renew it, so an object in repeated contact can buzz again
  // after about 0.5 seconds.
  if (std::ranges::count(_collisionInfos, other, &CollisionInfo::sceneObject) > 0) return;
  _collisionInfos.push_back({other, _hapticTimeBetweenCollisions});
  if (_hapticManager) _hapticManager->AddCollisionEnter();
}

void PieceLimitRotationBehavior::SetLimitRotationPieceData(const RotationPieceData& data) {
  _rotationPieceData = data;
  SetInitialRotation();
  SetRotationLimits();
}

void PieceLimitRotationBehavior::SetInitialRotation() {
  if (!_rotationPieceData.ApplyInitialRotation()) return;
  if (_rotationPieceData.InitialCustomRotation()) {
    GetNode().SetRotation(_rotationPieceData.GetCustomRotation());
  } else if (_rotationPieceData.InitialRandomRotation()) {
    GetNode().SetRotation(_rotationPieceData.GetRandomRotation());
  }
}

void PieceLimitRotationBehavior::SetRotationLimits() {
  if (!_rotationPieceData.ApplyLimits()) return;
  RemoveJoint();
  if (!_joint) _joint = GetNode().Add<Joint>();
  _joint->SetEnabled(true);
  _isJointAttached = true;
  SetUpJoint();
}

void PieceLimitRotationBehavior::SetUpJoint() { _joint->SetSettings(JointSettingsFor(_rotationPieceData)); }

void PieceLimitRotationBehavior::Refresh() {
  if (Active()) SetUpJoint();
}

void PieceLimitRotationBehavior::AttachAndLockAngularMotion(RigidBody& body) {
  if (!Active()) return;
  Joint::Settings locked;
  locked.angular.fill(AngularMotion::Locked());
  _joint->SetSettings(locked);
  _joint->SetConnectedBody(body);
}

void PieceLimitRotationBehavior::RemoveJoint() {
  // The flag is raised only once the joint exists, so a call before the first joint, or a second
  // call in a row, ends here without touching _joint.
  if (!std::exchange(_isJointAttached, false)) return;
  _joint->SetEnabled(false);
  _joint->SetConnectedBody(nullptr);
}

void PieceLimitRotationBehavior::OnUpdate() {
  // Outside the idle state the rotation freeze is left as it was last set.
  if (!_rotationPieceData.ActivateVelocityToRotate() || !GetPiece().GetPieceLogic().IsIdle()) return;
  PiecePhysics& physics = GetPiece().GetPiecePhysics();
  if (!physics.MinVelocityForRotation()) return;
  physics.FreezeRotation(!physics.IsVelocityBiggerThan(_rotationPieceData.MinVelocityToRotate()));
}

PieceTrailBehavior::PieceTrailBehavior(TrailRenderer& trail)
    : _trailRenderer(trail), _colorKeys(trail.gradient.colorKeys) {}

void PieceTrailBehavior::ForceTrailVisibility(bool force, bool visible) {
  _forceVisibility = force;
  // Set directly, since SetVisible does nothing while the force is on.
  _trailRenderer.SetEmitting(visible);
}

void PieceTrailBehavior::OnInit() {
  _updateIfIsNeeded = false;
  ForceTrailVisibility(false, false);
}

void PieceTrailBehavior::OnPieceStateChanged() {
  const PieceLogic& logic = GetPiece().GetPieceLogic();
  if (logic.IsInShooter() || logic.IsFalling()) {
    // Again at the shot, since a piece grows as it moves up the launcher's queue.
    _updateIfIsNeeded = false;
    RebuildTrail();
    SetVisible(true);
  } else if (logic.WasFalling()) {
    _updateIfIsNeeded = true;
    SetVisible(false);
  }
}

void PieceTrailBehavior::OnUpdate() {
  if (_updateIfIsNeeded) SetVisible(GetPiece().GetPiecePhysics().IsVelocityBiggerThan(_trailPieceVelocity));
}

void PieceTrailBehavior::RebuildTrail() {
  const Color tint = GetPiece().GetPieceRenderer().GetParticlesColor();
  // Starts from the untinted copy each time; tinting the current keys again would multiply the
  // tints, 0.5 twice giving 0.25.
  _trailRenderer.gradient.colorKeys = _colorKeys;
  for (Gradient::ColorKey& key : _trailRenderer.gradient.colorKeys) key.color = key.color * tint;
  _trailRenderer.widthMultiplier = GetNode().WorldScale().x;
}

void PieceTrailBehavior::SetVisible(bool visible) {
  if (!_forceVisibility) _trailRenderer.SetEmitting(visible);
}
