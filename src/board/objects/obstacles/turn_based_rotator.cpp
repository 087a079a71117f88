/*
 * Works off turns in physics steps: OnTurnDone counts shots, TriggerAfterWait adds a jump to the
 * angle owed, and OnPhysicsStep reduces that angle until it is spent. NextJump and Jump share the
 * counter and direction with this path, so a forecast follows the same rules as the turn itself.
 */
#include "board/objects/obstacles/turn_based_rotator.h"

#include "engine/data/archive.h"
#include "engine/engine.h"
#include "engine/physics/rigid_body.h"

namespace {

constexpr float kCloseEnough = 0.1f;

}  // namespace

void TurnAboutZ(Node& node, float degrees) {
  const Quat rotation = math::Normalized(math::AngleAxis(degrees, axis::Forward) * node.Rotation());
  if (const auto body = node.Get<RigidBody>()) {
    body->RotateTo(rotation);
  } else {
    node.SetRotation(rotation);
  }
}

void TurnBasedRotationParams::Fields(Archive& archive) {
  archive("_rotationSpeed", _rotationSpeed);
  archive("_rotationJumpAfterTurn", _rotationJumpAfterTurn);
  archive("_waitTimeBeforeTurn", _waitTimeBeforeTurn);
  archive("_turnsToWaitBeforeTurn", _turnsToWaitBeforeTurn);
  archive("_pingPong", _pingPong);
}

void TurnBasedRotator::Setup(const TurnBasedRotationParams& params, Node& transformToRotate) {
  _params = params;
  _transformToRotate = transformToRotate;
  _desiredRotation = 0;
  GetNode().SetActive(true);
}

void TurnBasedRotator::OnTurnDone() {
  if (++_turnCounter < _params._turnsToWaitBeforeTurn) return;
  _turnCounter = 0;
  Start(TriggerAfterWait());
}

// Looks one shot ahead. With two turns to wait, a counter of 0 gives 0, as 0 + 1 < 2, and a
// counter of 1 gives the full jump.
float TurnBasedRotator::NextJump() const {
  return _turnCounter + 1 < _params._turnsToWaitBeforeTurn ? 0 : Jump();
}

float TurnBasedRotator::Jump() const {
  return _pingPongIndex == 0 ? _params._rotationJumpAfterTurn : -_params._rotationJumpAfterTurn;
}

Task<> TurnBasedRotator::TriggerAfterWait() {
  co_await Seconds(_params._waitTimeBeforeTurn);
  // The direction is read, and then flipped, only after the wait. With ping-pong and a jump of 90,
  // successive turns add 90, then -90.
  _desiredRotation += Jump();
  if (_params._pingPong) _pingPongIndex = 1 - _pingPongIndex;
  // A step back that ended the last turn must not end this one too.
  _lastStep = 0;
}

void TurnBasedRotator::OnPhysicsStep() {
  if (_desiredRotation == 0) return;
  const float step = _params._rotationSpeed * frame::kPhysicsStep * math::Sign(_desiredRotation);
  TurnAboutZ(*_transformToRotate, step);
  _desiredRotation -= step;
  // Once the sign of the step flips, the goal lies less than one step away, and the rest is
  // dropped.
  if (std::abs(_desiredRotation) < kCloseEnough || _lastStep * step < 0) _desiredRotation = 0;
  _lastStep = step;
}
