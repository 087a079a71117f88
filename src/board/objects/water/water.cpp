/*
 * Keeps a body of water's level, and slows and lifts the pieces inside it. The trigger's callbacks
 * maintain the list of pieces in the water, and each physics step first moves the level and then
 * lifts those pieces, so the lift uses the new surface. A change of level only sets a target and a
 * timer; AdvanceRise then carries the fill there. SetFill keeps the trigger volume in step with
 * the fill, which Top and Lift read.
 */
#include "board/objects/water/water.h"

#include "board/objects/piece_trigger.h"
#include "board/objects/water/water_renderer.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "core/tuning/tuning.h"
#include "engine/animation/ease.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "pieces/layers/blockers/water_blockers.h"
#include "pieces/live/piece.h"

namespace {

// A piece splashes only when it is faster than kSplashSpeed and within kSplashReach of the
// surface. The effect is placed kSplashDepth below the surface.
constexpr float kSplashSpeed = 1;
constexpr float kSplashReach = 1;
constexpr float kSplashDepth = 0.2f;

const WaterTemplateData& Tuning() { return WaterTemplateData::Get(); }

}  // namespace

const WaterTemplateData& WaterTemplateData::Get() { return tuning::Get<WaterTemplateData>("Water"); }

void WaterTemplateData::Fields(Archive& archive) {
  archive("_drag", _drag);
  archive("_maxForceUp", _maxForceUp);
  archive("_forceUpDependingOnPieceDepth", _forceUpDependingOnPieceDepth);
  archive("_raiseAnimationCurve", _raiseAnimationCurve);
  archive("_raiseAnimationDuration", _raiseAnimationDuration);
  archive("_liftFadeAboveSurface", _liftFadeAboveSurface);
}

void WaterDef::Fields(Archive& archive) {
  archive("_fillAtStart", _fillAtStart);
  archive("_raiseDelta", _raiseDelta);
  archive("_lowerDelta", _lowerDelta);
  archive("_size", _size);
}

void Water::Build(Node& root) {
  Node& look = root.AddChild("Renderer");
  _waterRenderer = look.Add<WaterRenderer>();
  _waterRenderer->Build(look);
  _volume = root.AddChild("Trigger").Add<BoxCollider>();
  _waterTrigger = PieceTrigger::AddTo(*_volume);
}

void Water::OnInit() {
  const WaterDef& def = Definition<WaterDef>();
  _size = def._size;
  GetNode().SetName(fmt::format("Water_{}_{}", _size.x, _size.y));
  _desiredFillAmount = std::clamp(def._fillAtStart, 0.f, 1.f);
  _waterRenderer->Init(_desiredFillAmount, _size.x, _size.y);
  SetFill(_desiredFillAmount);
  _waterTrigger->Init([this](Piece& piece) { OnPieceEnter(piece); },
                      [this](Piece& piece) { OnPieceExit(piece); });
}

// The node stands at the bottom: at y 2, with a height of 4 and a fill of 0.5, the surface is at
// 4.
float Water::Top() const { return GetNode().Position().y + _size.y * _fillAmount; }

void Water::ChangeWaterRaiseLevel(WaterRaiseType raiseType) {
  if (raiseType == WaterRaiseType::NONE) return;
  const WaterDef& def = Definition<WaterDef>();
  const float change = raiseType == WaterRaiseType::UP ? def._raiseDelta : -def._lowerDelta;
  // Adds to the target and not to the current fill, so two steps of 0.2 from 0.5 lead to 0.9 even
  // if the second comes during the first rise.
  _desiredFillAmount = std::clamp(_desiredFillAmount + change, 0.f, 1.f);
  // A new step starts from the level reached so far, so the surface does not jump, and the timer
  // runs its full time again.
  _fillAmountOnStartRaise = _fillAmount;
  _raiseTimer = Tuning()._raiseAnimationDuration;
  _waterRenderer->SetRaiseParams(_desiredFillAmount, _size.y);
}

void Water::OnPhysicsStep() {
  const bool rises = _raiseTimer > 0;
  if (rises) AdvanceRise();
  // Drops pieces that were destroyed in the water, before the loop uses them.
  std::erase(_piecesInWater, nullptr);
  for (const Ref<Piece>& piece : _piecesInWater) {
    // A piece asleep at the surface must follow it when it moves.
    if (rises) piece->GetPiecePhysics().WakeUp();
    // A shot piece that floats touches nothing, yet it has landed once it is still.
    if (piece->GetPiecePhysics().IsSleeping()) piece->FinishFalling();
    Lift(*piece);
  }
}

void Water::AdvanceRise() {
  _raiseTimer = std::max(0.f, _raiseTimer - frame::kPhysicsStep);
  const float duration = Tuning()._raiseAnimationDuration;
  // With 0.3 of 1.2 seconds left, progress is 0.75. A spent timer or a duration of 0 gives 1.
  const float progress = _raiseTimer > 0 && duration > 0 ? 1 - _raiseTimer / duration : 1;
  // At the end the curve is bypassed, so the fill arrives at its target whatever value the curve
  // ends on.
  const float way = progress < 1 ? Tuning()._raiseAnimationCurve.Evaluate(progress) : 1;
  SetFill(_fillAmountOnStartRaise + way * (_desiredFillAmount - _fillAmountOnStartRaise));
  _waterRenderer->SetWobbleOffset(progress);
  _waterRenderer->SetFillAmount(_fillAmount, _size.y);
}

void Water::SetFill(float fillAmount) {
  _fillAmount = fillAmount;
  // Drained, the volume is a sliver well under the bottom, so that the pieces it held are told that they
  // left.
  const float height = std::max(_size.y * fillAmount, 0.01f);
  _volume->SetSize({_size.x, height, 1});
  // A height of 4 at fill 0.5 gives a box 2 high, centred at 1, so its bottom stays at the node.
  _volume->SetCenter({0, fillAmount > 0 ? height / 2 : -1, 0});
}

void Water::Lift(const Piece& piece) const {
  const float height = _size.y * _fillAmount;
  // Negative for a piece above the surface.
  const float depth = Top() - piece.Position().y;
  const float band = Tuning()._liftFadeAboveSurface;
  // Drained water lifts nothing. With a band of 0, a piece above the surface leaves here, so the
  // fade below never divides by zero.
  if (height <= 0 || depth < -band) return;
  // Depth is measured against the current height of the water, not its full size, so a piece on
  // the bottom gets the full share at any fill.
  const float share = Tuning()._forceUpDependingOnPieceDepth.Evaluate(std::clamp(depth / height, 0.f, 1.f));
  // The gravity term holds the piece's weight even at the surface, where the share is 0.
  const float lift =
      std::clamp(share, 0.f, 1.f) * Tuning()._maxForceUp - GameData::Get().PhysicsData()._gravity;
  // Cut off at the surface, the lift would let a floating piece drop for a whole step each time it rose
  // above it, and it would bob there for ever.
  const float fade = depth < 0 ? 1 + depth / band : 1;
  // With a band of 0.25, a piece 0.1 above the surface keeps 0.6 of the lift.
  piece.GetPiecePhysics().GetRigidBody().AddSteadyAcceleration(axis::Up * (lift * fade));
}

void Water::OnPieceEnter(Piece& piece) {
  // A piece already listed is not added again, or it would be lifted twice in each step.
  if (std::ranges::count(_piecesInWater, Ref<Piece>(piece)) > 0) return;
  _piecesInWater.emplace_back(piece);
  piece.SetInWater(Tuning()._drag, GameData::Get().PhysicsData().airAngularDrag,
                   _waterRenderer->PieceInWaterVFX(piece.GetNode()));

  const Vec3 position = piece.Position();
  // With the surface at 4, a fast piece entering at 4.8 splashes, while one that appears at 2 does
  // not.
  if (piece.GetPiecePhysics().IsVelocityBiggerThan(kSplashSpeed) &&
      std::abs(position.y - Top()) <= kSplashReach) {
    _waterRenderer->PlayBallEnterWaterVFX({position.x, Top() - kSplashDepth, position.z});
    SoundsSystem::Play(SoundIds::WaterSplash);
  }
}

void Water::OnPieceExit(Piece& piece) {
  // An exit without a matching entry changes nothing, so the piece keeps its drag.
  if (std::erase(_piecesInWater, Ref<Piece>(piece)) == 0) return;
  // Only the linear drag goes back to its stored value; the angular drag is the air's both in and
  // out of the water.
  piece.SetOutOfWater(piece.GetPiecePhysics().StoredDrag(), GameData::Get().PhysicsData().airAngularDrag);
}
