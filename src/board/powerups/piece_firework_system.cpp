/*
 * Launches the rockets of a ready firework and flies each one to its target, where it bursts. Each
 * rocket is its own action: the constructor picks a target and takes off, Update moves the rocket
 * and detects arrival, and DestroyFirework is the common end for an arrival and for an early stop.
 * The rockets share the system's target selector, so each reserves its target and must release it.
 */
#include "board/powerups/piece_firework_system.h"

#include <numbers>

#include "board/actions/action_explosion_helper.h"
#include "board/actions/piece_system_action.h"
#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "core/sound/sounds_system.h"
#include "engine/engine.h"
#include "level/effects/effects_templates.h"
#include "pieces/layers/powerups/piece_layer_firework.h"
#include "pieces/live/piece_physics.h"
#include "pieces/rendering/piece_renderer.h"

namespace {

// The rocket bursts once it is past this share of its flight time: with a TimeFlying of 2 seconds,
// just after 1.84.
constexpr float kArrivalProgress = 0.92f;

// The flight of one rocket. The level cannot end while it lasts.
class PieceSystemActionFirework : public PieceSystemAction {
 public:
  PieceSystemActionFirework(const PieceLayerFirework& layer, Piece& fireworkPiece,
                            FireWorkTargetSelector& targetSelector, PiecesManager& piecesManager,
                            Bounds boardBounds)
      : _piecesManager(piecesManager),
        _targetSelector(targetSelector),
        _arriveDef(layer.ArriveDef()),
        _fireworkPiece(fireworkPiece),
        _rocket(layer.GenerateFlyingFirework()),
        _fallbackPosition(boardBounds.center) {
    _fallbackPosition.x += rng::Range(-boardBounds.extents.x, boardBounds.extents.x);
    _fallbackPosition.y += rng::Range(-boardBounds.extents.y, boardBounds.extents.y);
    // Paired with RemoveSpecialSystem in DestroyFirework.
    _piecesManager.GetPieceFinder().AddSpecialSystem(*this);
    FindAndGoToTarget();
    // Needs the _startPosition that FindAndGoToTarget has just set.
    SetUp(GetTargetPosition() - _startPosition);
    DrawSpiral();
  }

  void Update() override {
    if (!_rocket) return;
    // A target taken off the board is replaced; one that is gone altogether leaves the rocket on its way to
    // the fallback point.
    if (_targetPiece && _targetPiece->IsDisabled()) FindAndGoToTarget();
    _elapsedTime += frame::Delta();
    const float progress = math::Clamp01(_elapsedTime / _rocket->TimeFlying());
    Fly(progress);
    if (progress > kArrivalProgress) DoArrive();
  }

  void Destroy() override { DestroyFirework(); }

 private:
  void FindAndGoToTarget() {
    // Gives back the old target before asking for another; on the first call there is none, and
    // ReleaseTarget ignores null.
    _targetSelector.ReleaseTarget(_targetPiece);
    _targetPiece = _targetSelector.GetTarget(_fireworkPiece);
    SoundsSystem::Play("rocket_launch");
    _rocket->TakeOff();
    // After a change of target the straight line starts from where the rocket is now, while
    // _elapsedTime runs on, so the new leg has just the time that was left.
    _startPosition = _rocket->GetNode().Position();
  }

  void DrawSpiral() {
    _randomSign = math::Sign(rng::Range(-2.f, 2.f));
    _randomAmplitude = rng::Range(_rocket->MinSpiralAmplitude(), _rocket->MaxSpiralAmplitude());
    _randomHeight = rng::Range(_rocket->MinFlyHeight(), _rocket->MaxFlyHeight());
    _randomSpiralSpeed = rng::Range(_rocket->MinSpiralSpeed(), _rocket->MaxSpiralSpeed());
  }

  Vec3 GetTargetPosition() const { return _targetPiece ? _targetPiece->Position() : _fallbackPosition; }
  // Where its body is, which the drawn piece trails between physics steps.
  Vec3 GetTargetPhysicsPosition() const {
    return _targetPiece ? _targetPiece->GetPiecePhysics().Position() : _fallbackPosition;
  }

  // Chases a point that runs straight to the target, swung out into a spiral and an arc in mid-flight.
  void Fly(float progress) {
    // Zero at the start, 1 at half way and about 0.25 at progress 0.92, so spiral and arc grow and
    // then fade towards the target.
    const float swell = std::sin(std::numbers::pi_v<float> * progress);
    const float phase = _randomSign * float(frame::Time()) * _randomSpiralSpeed;
    const Vec3 swing(_randomAmplitude * std::sin(phase), _randomAmplitude * std::cos(phase), -_randomHeight);
    const Vec3 wanted = math::Lerp(_startPosition, GetTargetPosition(), progress) + swing * swell;

    Node& node = _rocket->GetNode();
    const Vec3 from = node.Position();
    // The curve gives the share of the gap to close in this frame: 0 stays put, 1 lands on the
    // wanted point.
    const Vec3 to = math::Lerp(from, wanted, _rocket->AnimationCurve().Evaluate(progress));
    node.SetPosition(to);
    SetUp(math::Lerp(node.Up(), to - from, frame::Delta() * _rocket->RotationSpeed()));
  }

  void SetUp(Vec3 direction) {
    // A zero direction has no rotation to offer, so the rocket keeps the one it has.
    if (math::SqrLength(direction) > 0)
      _rocket->GetNode().SetRotation(math::FromToRotation(axis::Up, direction));
  }

  void DoArrive() {
    using enum FireworkArriveDef::ArriveType;
    // Read before any damage is dealt: if the burst removes the target, GetTargetPosition would
    // answer the fallback point and the effect would play there.
    const Vec3 position = GetTargetPosition();
    if (_arriveDef.type == STAR) {
      SpreadLikeStar(GetTargetPhysicsPosition());
    } else {
      SpreadLikeDynamite(position, _arriveDef.type == DYNAMITE);
    }
    SoundsSystem::Play("rocket_explode");
    PlayEffect(BuildFireworkEffect, position, 1);
    if (_targetPiece) _targetPiece->GetPieceRenderer().PlayMergeParticle(EMergeType::MERGE_1, false);
    DestroyFirework();
  }

  void SpreadLikeDynamite(Vec3 position, bool shockWave) {
    ActionExplosionHelper::SpreadDamage(_piecesManager, _targetPiece, position, _arriveDef.radius);
    // Damage is dealt for each type other than STAR, but the push that follows is for DYNAMITE
    // alone.
    if (!shockWave) return;
    ActionExplosionHelper::CreateExplosion(_piecesManager, GetTargetPhysicsPosition(),
                                           _arriveDef.shockwaveRadius, _arriveDef.shockwaveForce);
  }

  void SpreadLikeStar(Vec3 position) {
    for (const auto& piece :
         _piecesManager.GetPieceFinder().GetPiecesOverlapSphere(position, _arriveDef.radius)) {
      // The target is left out because DestroyFirework activates it; otherwise it would be
      // triggered twice.
      if (!piece || piece == _targetPiece || !piece->GetPieceLogic().CanAct()) continue;
      piece->ReceiveTrigger(TriggerTypes::Active);
    }
  }

  // Harmless a second time.
  void DestroyFirework() {
    // Clearing the members first is what makes a second call harmless: it finds no target to
    // trigger and no rocket to destroy.
    const Ref<Piece> target = std::exchange(_targetPiece, nullptr);
    _targetSelector.ReleaseTarget(target);
    // This is where the target takes its hit, both on arrival and when the flight is cut short by
    // Destroy. It comes after the release, since the trigger may remove the piece.
    if (target && !target->IsDisabled()) target->ReceiveTrigger(TriggerTypes::Active);
    if (const auto rocket = std::exchange(_rocket, nullptr)) rocket->GetNode().Destroy();
    _piecesManager.GetPieceFinder().RemoveSpecialSystem(*this);
    FinishAction();
  }

  PiecesManager& _piecesManager;
  FireWorkTargetSelector& _targetSelector;
  FireworkArriveDef _arriveDef;
  Ref<Piece> _fireworkPiece;
  Ref<FlyingFirework> _rocket;
  Ref<Piece> _targetPiece;
  Vec3 _fallbackPosition;
  Vec3 _startPosition{0};
  float _elapsedTime = 0;
  float _randomSign = 1;
  float _randomAmplitude = 0;
  float _randomHeight = 0;
  float _randomSpiralSpeed = 0;
};

}  // namespace

PieceFireworkSystem::PieceFireworkSystem(PiecesManager& piecesManager, const GoalsSystem& goalsSystem,
                                         const LevelSnapshot& levelSnapshot, Bounds boardBounds)
    : GameplaySystemBasedOnReadyToAct(piecesManager),
      _targetSelector(piecesManager, goalsSystem, levelSnapshot),
      _boardBounds(boardBounds) {}

void PieceFireworkSystem::OnPieceLayerReadyToAct(Piece& piece) {
  const auto firework = piece.ActiveLayer().As<PieceLayerFirework>();
  if (!firework) return;
  if (firework->HasToCreateBall()) _piecesManager.CreateUpgradedAnimatedBallWithDamage(piece, axis::Left);
  // Each constructor reserves its target at once, so with numFireworks at 3 the second and third
  // rockets already see the earlier choices as taken.
  for (int i = 0; i < firework->ArriveDef().numFireworks; ++i) {
    _actions.push_back(std::make_shared<PieceSystemActionFirework>(*firework, piece, _targetSelector,
                                                                   _piecesManager, _boardBounds));
  }
  // Comes last, because the rockets are generated from this layer.
  firework->DisableLayer();
}
