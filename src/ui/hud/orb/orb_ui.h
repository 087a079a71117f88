#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/base/math.h"
#include "engine/render/gradient.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "look/animation/transform_animation_data.h"
#include "pieces/model/piece_layer_types.h"

class Animator;
class Archive;
class CinemachineCameraController;
class ParticleSystem;
class Piece;
class ProjectileEffect;
class PushButton;

// How the orb's effects look and take their time, from assets/tuning/OrbEffects.json.
struct OrbEffectsSettings {
  struct OrbFXData {
    Gradient baseGradient;
    Color sparklesColor;

    void Fields(Archive& archive);
  };

  float _toOrbTimeToReachDestination = 0.85f;
  std::vector<float> _scaleMultiplier;
  std::vector<OrbFXData> _fxData;
  float _toPieceTimeToReachDestination = 0.8f;
  float _fillSpeed = 0.1f;
  BezierTransformAnimationData _pieceToCenterAnimation;
  BezierTransformAnimationData _pieceToOrbAnimation;

  static const OrbEffectsSettings& Get();
  void Fields(Archive& archive);
};

// Flies the points of a merge chain into the orb, in the colour of the chain's last number.
class OrbProjectileToOrbFX : public Component {
 public:
  static constexpr char kTemplate[] = "Orb/ToOrbFX";

  void Build(Node& root);
  // `destination` is in the space of `parentTransform`; `onFinish` gets `valueToAdd` on arrival.
  void Init(Vec3 destination, Ref<Node> parentTransform, float valueToAdd, int chainCount,
            int tierPieceCreated, std::function<void(float)> onFinish);
  void Deinit() {}

 private:
  Ref<ProjectileEffect> _projectile;
  std::vector<Ref<ParticleSystem>> _childVFX;  // The main glow first, then the sparkles.
};

// Flies from the orb, or a present box, to a piece that is about to become a power-up, and keeps the piece
// reserved meanwhile. The flight takes the square of its time to reach the destination.
class OrbProjectileToPieceFX : public Component {
 public:
  static constexpr char kTemplate[] = "Orb/ToPieceFX";
  static constexpr char ReservedReason[] = "Orb.T";
  using Finish = std::function<void(Ref<Piece>, PieceLayerTypes)>;

  void Build(Node& root);
  void Init(bool spawnsFromOrb, Ref<Piece> piece, PieceLayerTypes layerToAdd, Ref<Node> parentTransform,
            Finish onFinish);
  // Ends the flight without its callback.
  void Deinit();

 private:
  Task<> Fly(Ref<Node> parentTransform, PieceLayerTypes layerToAdd, Finish onFinish);
  bool HasTarget() const;
  void ReleaseTarget();
  Vec3 PlaceTarget(Node& parentTransform);

  float _timeToReachDestination = 0.8f;
  Curve _movementCurve = Ease::InQuad;
  std::string _targetTemplate = "Orb/PieceTarget";
  Ref<Node> _newPieceTarget;
  Ref<Piece> _oldTargetPiece;
  TaskHandle _flight;
};

// Flies merges to the orb, and the orb's power to a piece. Its node's origin is the orb's middle.
class OrbProjectilesController : public Component {
 public:
  using ConvertAction = std::function<void(Ref<Piece>, PieceLayerTypes)>;

  void PlayMergeToOrbFeedback(Vec3 worldPos, const CinemachineCameraController&, float valueToAdd,
                              int chainCount, int tierPiecCreated,
                              std::function<void(float)> onFeebackFinish);
  // The piece is reserved during these two flights; the callback runs even if it has gone.
  void PlayOrbConvertingPieceFeedback(Ref<Piece> piece, PieceLayerTypes layerToAdd,
                                      const CinemachineCameraController&, ConvertAction onFeebackFinish);
  void PlayPresentBoxConvertingPieceFeedback(Vec3 originPos, Ref<Piece> piece, PieceLayerTypes layerToAdd,
                                             const CinemachineCameraController&,
                                             ConvertAction onFeebackFinish);
  void PlayElementConvertingPieceFeedback(Vec3 spawnPos, bool spawnsFromOrb, Ref<Piece> piece,
                                          PieceLayerTypes layerToAdd, ConvertAction onFeebackFinish);
  // Ends every flight without its callback, and lets go of the pieces it had reserved.
  void ClearParticles();

  Vec3 GetUiPositionFromWorldPos(Vec3 worldPos) const;

 private:
  // Arrived effects fade out for this long.
  static constexpr float kLingerSeconds = 1;

  std::string _orbProjectileToOrbFXTemplate = OrbProjectileToOrbFX::kTemplate;
  std::string _orbProjectileToPieceFXTemplate = OrbProjectileToPieceFX::kTemplate;
  std::vector<Ref<OrbProjectileToOrbFX>> _toOrbParticles;
  std::vector<Ref<OrbProjectileToPieceFX>> _toPieceParticles;
};

// Sloshes the orb's liquid when it changes or the orb moves.
class Wobble : public Component {
 public:
  static constexpr char kWobbleX[] = "_WobbleX";
  static constexpr char kWobbleZ[] = "_WobbleZ";
  static constexpr char kWobbleWaveAmplitudeX[] = "_WobbleWaveAmplitudeX";
  static constexpr char kWobbleWaveAmplitudeZ[] = "_WobbleWaveAmplitudeZ";

  explicit Wobble(Material material) : _material(std::move(material)) {}
  void OnStarted() override;
  void OnFrame() override;
  void TriggerWobble();

  float MaxWobble = 0.03f;
  float WobbleSpeed = 1;
  float Recovery = 1;

 private:
  Material _material;
  Vec3 _lastPos{0};
  Vec3 _velocity{0};
  Vec3 _lastRot{0};
  Vec3 _angularVelocity{0};
  float _wobbleAmountX = 0;
  float _wobbleAmountZ = 0;
  float _wobbleAmountToAddX = 0;
  float _wobbleAmountToAddZ = 0;
  float _wobbleWaveAmountToAddX = 0;
  float _wobbleWaveAmountToAddZ = 0;
  float _pulse = 0;
  float _time = 0.5f;
};

// The orb's liquid: it rises to each new level. It is not drawn before its first change.
class OrbBar : public Component {
 public:
  static constexpr char UNIFORM_FILL_AMOUNT[] = "_FillAmount";

  void Build(Node& root);
  void OnActivated() override;
  void SetMaxTimeToFill(float time) { _maxTimeToFill = time; }
  void SetNewProgress(float orbProgress);
  // False, and nothing changes, if the bar is hidden or the change too small to show. A fall shows at once.
  bool UpdateOrbSlider(float orbProgress);
  float OrbProgress() const { return _orbProgress; }

 private:
  Task<> SetNewProgressRoutine(float oldProgress, float newProgress);

  Material _liquid;
  Ref<Node> _meshRenderer;
  Ref<Wobble> _wobble;
  TaskHandle _routine;
  float _orbProgress = 0;
  float _targetProgress = 0;
  float _maxTimeToFill = 100;
};

// The HUD's orb, under a lock until its level.
class OrbUi : public Component {
 public:
  // The HUD has placed `root`, which has the projectiles controller too.
  void Build(Node& root);
  void SetMaxTimeToFill(float time) { _orbBar->SetMaxTimeToFill(time); }
  void UpdateOrbSlider(float orbProgress);
  const OrbBar& GetOrbBar() const { return *_orbBar; }
  // Shows a display piece off in the middle of the screen, then swallows it.
  void PieceToOrbAnimation(Ref<Piece> piece, Vec3 boardCenter, const CinemachineCameraController&,
                           Action onAnimationDone);
  void Play2048CreatedVFX(Vec3 position);
  void DeInit() { Reset(); }
  void Reset() { _orbProjectilesController->ClearParticles(); }
  void OnActivated() override;

 private:
  static bool IsOrbUnlockLevel();
  void BuildTutorial(Node& root);
  void BuildBlocker(Node& root);
  void FlyPiece(Ref<Piece> piece, Vec3 from, Vec3 to, const BezierTransformAnimationData& animation,
                Action onArrival);

  Ref<OrbProjectilesController> _orbProjectilesController;
  Ref<OrbBar> _orbBar;
  Ref<Animator> _orbAnimator;
  Ref<Node> _centerTransform;
  Ref<PushButton> _orbTutorialButton;
  Ref<Node> _blocker;
};

// The orb's effects.
void RegisterOrbTemplates();
