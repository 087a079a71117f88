#pragma once

// How pieces fall, turn, merge and explode.

#include <optional>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/base/math.h"

class Archive;

// The world's physics and the pieces' material.
struct PhysicsGameData {
  float _gravity = -40;
  float sleepThreshold = 0.05f;
  int defaultSolverIterations = 30;
  float airDrag = 0;
  float airAngularDrag = 0;
  float dynamicFriction = 0.3f;
  float staticFriction = 0.3f;
  float bounciness = 0.3f;

  Vec3 Gravity() const { return {0, _gravity, 0}; }
  void Fields(Archive& archive);
};

// How far a piece may turn about one axis, in degrees either way.
struct LimitRotationComponent {
  float angle = 0;
  float bounciness = 0;

  void Fields(Archive& archive);
};

// How a new piece is turned, and how far it may turn afterwards.
class RotationPieceData {
 public:
  RotationPieceData() = default;
  RotationPieceData(float x, float y, float z) : _x{x}, _y{y}, _z{z} {}

  bool ApplyInitialRotation() const { return _applyInitialRotation; }
  bool InitialRandomRotation() const { return _initialRandomRotation; }
  bool InitialCustomRotation() const { return _initialCustomRotation; }
  Vec3 CustomRotation() const { return _customRotation; }
  bool ApplyLimits() const { return _applyLimits; }
  const LimitRotationComponent& LimitX() const { return _x; }
  const LimitRotationComponent& LimitY() const { return _y; }
  const LimitRotationComponent& LimitZ() const { return _z; }
  bool ActivateVelocityToRotate() const { return _activateVelocityToRotate; }
  float MinVelocityToRotate() const { return _minVelocityToRotate; }

  // Anywhere within the three limits.
  Quat GetRandomRotation() const;
  Quat GetCustomRotation() const;
  void Fields(Archive& archive);

 private:
  bool _applyInitialRotation = false;
  bool _initialRandomRotation = false;
  bool _initialCustomRotation = false;
  Vec3 _customRotation{0};
  bool _applyLimits = false;
  LimitRotationComponent _x;
  LimitRotationComponent _y;
  LimitRotationComponent _z;
  bool _activateVelocityToRotate = false;
  float _minVelocityToRotate = 0.5f;
};

// The merge effects, from the quietest to the grandest.
enum class EMergeType { MERGE_1 = 0, MERGE_2 = 1, MERGE_3 = 2, MERGE_4 = 3, MERGE_5 = 4 };

// The shape of a camera shake.
struct CameraNoise {
  float amplitude = 0.1f;  // World units.
  float frequency = 25;    // Swings a second.

  void Fields(Archive& archive);
};

// What one step of a chain of merges looks like and how far it reaches.
struct ChainReactionData {
  EMergeType mergeFxStep = EMergeType::MERGE_1;
  float mergeNearbyAreaOffset = 0.1f;  // Added to the new piece's radius to find its neighbours.
  float explosionForce = 100;
  float explosionRadius = 1;
  bool _useCameraImpulse = false;
  float _durationCameraImpulse = 0.1f;
  std::optional<CameraNoise> _cameraImpulseSettings;

  bool HasCameraImpulse() const { return _useCameraImpulse && _cameraImpulseSettings; }
  float DurationCameraImpulse() const { return _durationCameraImpulse; }
  // Only if HasCameraImpulse().
  const CameraNoise& CameraImpulse() const { return _cameraImpulseSettings.value(); }
  void Fields(Archive& archive);
};

// How two pieces find each other and come together.
struct MergePieceData {
  // Which of the two comes first: the higher, the older, or the one nearer a piece of the next tier.
  enum class MergeType { HEIGHT = 0, OLD_NEW = 1, NEXT_TIER = 2 };

  float magnetSize = 0.3f;
  float beforeMergeTime = 0.15f;
  float beforeMergeSpeed = 20;
  float afterMergeTime = 0.15f;
  float afterMergeScaleUpTime = 0.15f;
  Curve mergeAnimCurve;
  MergeType mergeType = MergeType::HEIGHT;
  float mergePositionPoint = 0.25f;  // From the first piece (0) to the second (1).
  float mergeRotationPoint = 0.25f;
  float maxTimeChainReaction = 1;
  std::vector<ChainReactionData> _chainReactionsData;

  // Steps count from 1; the first and last entries serve those beyond the list.
  const ChainReactionData& GetChainReactionData(int step) const;
  void Fields(Archive& archive);
};

// How much a layer counts when merges compete, and whether a chain stops at it.
class PieceMergeValue {
 public:
  PieceMergeValue() = default;
  PieceMergeValue(float value, bool blockChain) : _value(value), _blockChain(blockChain) {}

  float Value() const { return _value; }
  bool BlockChain() const { return _blockChain; }
  void Fields(Archive& archive);

 private:
  float _value = 0;
  bool _blockChain = false;
};

// The reach and strength of power-ups and blockers. Forces act for one physics step.
class PieceParametersData {
 public:
  float DynamitePhysicRadius() const { return _dynamitePhysicRadius; }
  float DynamiteDamageRadius() const { return _dynamiteDamageRadius; }
  float DynamitePhysicPushForce() const { return _dynamitePhysicPushForce; }
  float BombPhysicRadius() const { return _bombPhysicRadius; }
  float BombDamageRadius() const { return _bombDamageRadius; }
  float BombPhysicPushForce() const { return _bombPhysicPushForce; }
  float StarRadius() const { return _starRadius; }
  float CannonProyectileSpeed() const { return _cannonProyectileSpeed; }
  float RockExplosionForce() const { return _rockExplosionForce; }
  float RockExplosionRadiusOffset() const { return _rockExplosionRadiusOffset; }
  float HighlightSpeed() const { return _highlightSpeed; }
  float HighlightMinStrengthValue() const { return _highlightMinStrengthValue; }
  void Fields(Archive& archive);

 private:
  float _dynamitePhysicRadius = 5;
  float _dynamiteDamageRadius = 2;
  float _dynamitePhysicPushForce = 10000;
  float _bombPhysicRadius = 10;
  float _bombDamageRadius = 2;
  float _bombPhysicPushForce = 5000;
  float _starRadius = 3;
  float _cannonProyectileSpeed = 5;
  float _rockExplosionForce = 0;
  float _rockExplosionRadiusOffset = 0;
  float _highlightSpeed = 0;
  float _highlightMinStrengthValue = 0;
};

// The chances that steer a firework's choice of target.
class FireWorkTargetDef {
 public:
  double GoalsChance() const { return _goalsChance; }
  double WhiteBallChance() const { return _whiteBallChance; }
  double Top3TierChance() const { return _top3TierChance; }
  int LastMovesForWhiteBalls() const { return _lastMovesForWhiteBalls; }
  int EligibleTopTiers() const { return _eligibleTopTiers; }
  void Fields(Archive& archive);

 private:
  double _goalsChance = 0.7f;
  double _whiteBallChance = 0.7f;
  double _top3TierChance = 0.7f;
  int _lastMovesForWhiteBalls = 3;
  int _eligibleTopTiers = 3;
};

// A firework's chances up to a number of attempts at the level.
struct FireWorkTargetDefByAttempts {
  int _attempts = 0;
  FireWorkTargetDef _def;

  void Fields(Archive& archive);
};

// The firework's chances by attempts.
class FireworkTargetData {
 public:
  // Of the entries for at least that many attempts, the one for the most; null if there is none.
  const FireWorkTargetDef* GetFireWorkTargetDef(int attempts) const;
  void Fields(Archive& archive);

 private:
  std::vector<FireWorkTargetDefByAttempts> _defByAttempts;
};

// When pieces make a sound.
class SoundSettings {
 public:
  // Compared with the square of the speed at which two things meet.
  float MinCollisionVelocityToSound() const { return _minCollisionVelocityToSound; }
  void Fields(Archive& archive);

 private:
  float _minCollisionVelocityToSound = 14;
};
