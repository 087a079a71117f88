/*
 * Ties the tuning of how pieces fall, turn, merge and explode to asset keys, and makes the choices
 * that depend on it. Random turns are drawn within the limits for each axis, chain effects are
 * picked by step, and firework chances are picked by the number of attempts. Apart from the random
 * numbers, the results depend only on the loaded values and the arguments.
 */
#include "core/tuning/piece_tuning.h"

#include "core/tuning/chain_step.h"
#include "engine/base/rng.h"
#include "engine/data/archive.h"

void PhysicsGameData::Fields(Archive& archive) {
  // Signed, along the y axis: -40 becomes the vector (0, -40, 0), a downward pull.
  archive("_gravity", _gravity);
  archive("sleepThreshold", sleepThreshold);
  archive("defaultSolverIterations", defaultSolverIterations);
  archive("airDrag", airDrag);
  archive("airAngularDrag", airAngularDrag);
  archive("dynamicFriction", dynamicFriction);
  archive("staticFriction", staticFriction);
  archive("bounciness", bounciness);
}

void LimitRotationComponent::Fields(Archive& archive) {
  archive("angle", angle);
  archive("bounciness", bounciness);
}

// Scales a draw between -1 and 1 by each axis's limit: with an angle of 30, a draw of -0.5 gives
// -15 degrees. An axis whose limit is 0 stays unturned. _applyLimits is not consulted, so the
// angles count here even when it is off.
Quat RotationPieceData::GetRandomRotation() const {
  // The draws go into locals because C++ leaves the order of evaluating arguments open; this way
  // x, y and z take their random numbers in a fixed order.
  const float x = rng::Range(-1.f, 1.f) * _x.angle;
  const float y = rng::Range(-1.f, 1.f) * _y.angle;
  const float z = rng::Range(-1.f, 1.f) * _z.angle;
  return math::Euler(x, y, z);
}

Quat RotationPieceData::GetCustomRotation() const { return math::Euler(_customRotation); }

void RotationPieceData::Fields(Archive& archive) {
  archive("_applyInitialRotation", _applyInitialRotation);
  archive("_initialRandomRotation", _initialRandomRotation);
  archive("_initialCustomRotation", _initialCustomRotation);
  archive("_customRotation", _customRotation);
  archive("_applyLimits", _applyLimits);
  archive("_x", _x);
  archive("_y", _y);
  archive("_z", _z);
  archive("_activateVelocityToRotate", _activateVelocityToRotate);
  archive("_minVelocityToRotate", _minVelocityToRotate);
}

void CameraNoise::Fields(Archive& archive) {
  archive("amplitude", amplitude);
  archive("frequency", frequency);
}

void ChainReactionData::Fields(Archive& archive) {
  archive("mergeFxStep", mergeFxStep);
  // With 0.1, a new piece of radius 0.5 looks for neighbours within 0.6.
  archive("mergeNearbyAreaOffset", mergeNearbyAreaOffset);
  archive("explosionForce", explosionForce);
  archive("explosionRadius", explosionRadius);
  archive("_useCameraImpulse", _useCameraImpulse);
  archive("_durationCameraImpulse", _durationCameraImpulse);
  // HasCameraImpulse needs both this and _useCameraImpulse. CameraImpulse throws when the settings
  // are absent, so the switch alone is not enough.
  archive("_cameraImpulseSettings", _cameraImpulseSettings);
}

// Uses the same lookup as the score multiplier, so effects and scores follow one rule for steps
// beyond their lists.
const ChainReactionData& MergePieceData::GetChainReactionData(int step) const {
  return EntryForChainStep(_chainReactionsData, step);
}

void MergePieceData::Fields(Archive& archive) {
  archive("magnetSize", magnetSize);
  archive("beforeMergeTime", beforeMergeTime);
  archive("beforeMergeSpeed", beforeMergeSpeed);
  archive("afterMergeTime", afterMergeTime);
  archive("afterMergeScaleUpTime", afterMergeScaleUpTime);
  archive("mergeAnimCurve", mergeAnimCurve);
  archive("mergeType", mergeType);
  // mergeType decides which piece comes first, and so which of the two a value of 0.25 lies closer
  // to.
  archive("mergePositionPoint", mergePositionPoint);
  archive("mergeRotationPoint", mergeRotationPoint);
  archive("maxTimeChainReaction", maxTimeChainReaction);
  archive("_chainReactionsData", _chainReactionsData);
}

void PieceMergeValue::Fields(Archive& archive) {
  archive("_value", _value);
  archive("_blockChain", _blockChain);
}

void PieceParametersData::Fields(Archive& archive) {
  archive("_dynamitePhysicRadius", _dynamitePhysicRadius);
  archive("_dynamiteDamageRadius", _dynamiteDamageRadius);
  archive("_dynamitePhysicPushForce", _dynamitePhysicPushForce);
  archive("_bombPhysicRadius", _bombPhysicRadius);
  archive("_bombDamageRadius", _bombDamageRadius);
  archive("_bombPhysicPushForce", _bombPhysicPushForce);
  archive("_starRadius", _starRadius);
  archive("_cannonProyectileSpeed", _cannonProyectileSpeed);
  archive("_rockExplosionForce", _rockExplosionForce);
  archive("_rockExplosionRadiusOffset", _rockExplosionRadiusOffset);
  archive("_highlightSpeed", _highlightSpeed);
  archive("_highlightMinStrengthValue", _highlightMinStrengthValue);
}

void FireWorkTargetDef::Fields(Archive& archive) {
  archive("_goalsChance", _goalsChance);
  archive("_whiteBallChance", _whiteBallChance);
  archive("_top3TierChance", _top3TierChance);
  archive("_lastMovesForWhiteBalls", _lastMovesForWhiteBalls);
  archive("_eligibleTopTiers", _eligibleTopTiers);
}

void FireWorkTargetDefByAttempts::Fields(Archive& archive) {
  archive("_attempts", _attempts);
  archive("_def", _def);
}

// Finds the entry with the largest _attempts, then checks that it covers the request. With entries
// for 3 and 10, both 2 and 5 attempts get the one for 10, while 11 gets null. Among equals the
// first is taken.
const FireWorkTargetDef* FireworkTargetData::GetFireWorkTargetDef(int attempts) const {
  auto highest = std::ranges::max_element(_defByAttempts, {}, &FireWorkTargetDefByAttempts::_attempts);
  // The end check has to come first, as an empty list has no entry to read. The pointer leads into
  // the list and lasts only until the list is changed.
  return highest != _defByAttempts.end() && highest->_attempts >= attempts ? &highest->_def : nullptr;
}

void FireworkTargetData::Fields(Archive& archive) { archive("_defByAttempts", _defByAttempts); }

void SoundSettings::Fields(Archive& archive) {
  // Held against a squared speed, so 14 corresponds to a speed of about 3.7.
  archive("_minCollisionVelocityToSound", _minCollisionVelocityToSound);
}
