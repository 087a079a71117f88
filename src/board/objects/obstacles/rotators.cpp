/*
 * Turns nodes about z in physics steps, either steadily or by a fixed jump after every few turns.
 * OnTurnDone counts turns and, after a wait, Trigger adds a signed jump to the degrees still owed.
 * OnPhysicsStep then works that debt off one step at a time.
 */
#include "board/objects/obstacles/rotators.h"

#include "engine/engine.h"
#include "engine/physics/rigid_body.h"

namespace {

constexpr float kCloseEnoughDegrees = 0.1f;

void Turn(Node& node, float degrees) {
  // The turn multiplies from the left, so it is about the world's z however the node is tilted.
  // Normalizing keeps rounding errors from building up over many steps.
  const Quat rotation = math::Normalized(math::Euler({0, 0, degrees}) * node.Rotation());
  if (const auto body = node.Get<RigidBody>()) {
    body->RotateTo(rotation);
  } else {
    node.SetRotation(rotation);
  }
}

}  // namespace

void ObstacleConstantRotator::Setup(float rotationSpeed, Node& obstacleToRotate) {
  _obstacleToRotate = obstacleToRotate;
  _rotationSpeed = rotationSpeed;
}

void ObstacleConstantRotator::OnPhysicsStep() {
  if (_obstacleToRotate && _rotationSpeed != 0)
    Turn(*_obstacleToRotate, _rotationSpeed * frame::kPhysicsStep);
}

void TurnBasedRotator::Setup(const TurnBasedRotationParams& params, Node& transformToRotate) {
  _params = params;
  _transformToRotate = transformToRotate;
  _desiredRotation = 0;
  _turnCounter = 0;
  _pingPongIndex = 0;
  _lastStep = 0;
}

void TurnBasedRotator::OnTurnDone() {
  if (++_turnCounter < _params._turnsToWaitBeforeTurn) return;
  _turnCounter = 0;
  CallAfter(_params._waitTimeBeforeTurn, [this] { Trigger(); });
}

void TurnBasedRotator::Trigger() {
  // Adding to what is owed lets a jump that arrives during a turn extend it.
  _desiredRotation += _pingPongIndex == 0 ? _params._rotationJumpAfterTurn : -_params._rotationJumpAfterTurn;
  if (_params._pingPong) _pingPongIndex = 1 - _pingPongIndex;
  // The last turn may have ended on a step back, which must not end this one at its first step.
  _lastStep = 0;
}

void TurnBasedRotator::OnPhysicsStep() {
  if (_desiredRotation == 0) return;
  const float step = _params._rotationSpeed * frame::kPhysicsStep * (_desiredRotation > 0 ? 1 : -1);
  Turn(*_transformToRotate, step);
  _desiredRotation -= step;
  const bool steppedBack = _lastStep * step < 0;
  // A step against the previous one means the goal was passed, so the turn ends there instead of
  // swinging back and forth.
  if (steppedBack || std::abs(_desiredRotation) < kCloseEnoughDegrees) _desiredRotation = 0;
  _lastStep = step;
}
