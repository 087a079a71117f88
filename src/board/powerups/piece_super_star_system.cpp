/*
 * Breaks a super star and sends a flying ball to each upgradable piece of the same value, which is
 * activated when its ball lands. The constructor selects the targets, creates what the jar leaves
 * behind, launches the balls and destroys the jar; the rest runs through animation callbacks,
 * GoToPiece after the scatter and ActiveTarget on landing. The system owns the list of reserved
 * targets and hands it to each action, so that two super stars do not aim at one piece.
 */
#include "board/powerups/piece_super_star_system.h"

#include "board/actions/piece_system_action.h"
#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "core/sound/sounds_system.h"
#include "core/utils/layers.h"
#include "engine/engine.h"
#include "level/rules/goals/goals_system.h"
#include "look/animation/explosion_transform_animation.h"
#include "look/animation/transform_animator.h"
#include "pieces/layers/powerups/piece_layer_super_star.h"
#include "pieces/rendering/piece_renderer.h"

namespace {

constexpr float kShardsSeconds = 2;

bool IsUpgradable(PieceLayerTypes type) {
  using enum PieceLayerTypes;
  return type == Merge || type == Dynamite || type == Firework || type == Golden || type == Star;
}

// Ice and Cage are seen through: a Merge ball under Ice counts, because the whole definition is
// searched. With another layer on top, that layer alone decides.
bool ShowsUpgradable(const Piece& piece) {
  const PieceLayerTypes top = piece.ActiveLayer()->LayerType();
  if (top != PieceLayerTypes::Ice && top != PieceLayerTypes::Cage) return IsUpgradable(top);
  return std::ranges::any_of(piece.GetPieceDefinition().GetListOfLayerTypes(), IsUpgradable);
}

// One super star. The jar breaks at once; the action lasts until its last ball has landed.
class SuperStarUpgradeAction : public PieceSystemAction {
 public:
  SuperStarUpgradeAction(Ref<Piece> piece, PieceLayerSuperStar& layer, PiecesManager& piecesManager,
                         const GoalsSystem& goalsSystem, PieceList& reservedTargets)
      : _superStarLayer(layer), _piecesManager(piecesManager), _reservedTargets(reservedTargets) {
    // Targets and origin are read while the piece is still whole, as the steps below create pieces
    // and then destroy it.
    const PieceList targets = SelectTargets(piece->Value());
    const Vec3 origin = piece->Position();
    if (layer.HasToCreateBall()) CreatePieceFromMerge(*piece, !targets.empty(), goalsSystem);
    CreatePiecesForUpgrade(targets, origin);
    // Tested again, since the creation steps have run in between.
    if (piece) DestroySuperStar(*piece);
  }

  void Update() override {
    // A flight is over once its ball is gone. With no flights none_of is true, so a jar without
    // targets finishes on the first Update.
    if (std::ranges::none_of(_flights, [](const Flight& flight) { return bool(flight.ball); }))
      FinishAction();
  }

  void Destroy() override {
    for (Flight& flight : _flights) EndFlight(flight);
  }

 private:
  struct Flight {
    Ref<Piece> ball;
    Ref<Piece> target;
  };

  PieceList SelectTargets(PieceValue value) const {
    return _piecesManager.GetPieceFinder().GetPiecesByCondition([&](const Piece& piece) {
      const auto isThisPiece = [&piece](const Ref<Piece>& other) { return other && &*other == &piece; };
      // The super star cannot pick itself, because its own layer type is not in IsUpgradable.
      return !piece.IsDisabled() && piece.GetPieceLogic().CanAct() && piece.Value() == value &&
             ShowsUpgradable(piece) && std::ranges::none_of(_reservedTargets, isThisPiece);
    });
  }

  // A jar that has found nothing to do is not wasted: it comes back one value higher.
  void CreatePieceFromMerge(const Piece& piece, bool hasTargets, const GoalsSystem& goalsSystem) {
    const bool meetsGoal = std::ranges::any_of(goalsSystem.CurrentGoals(), [&piece](const auto& goal) {
      return goal->Amount() > 0 && goal->GetGoalType() == GoalType::Reach &&
             goal->PieceDef().GetPieceValue() == piece.Value() + 1;
    });
    // For a star of value 5, one target or an open Reach goal for a 6 is enough to get a ball;
    // with neither, the other call is made.
    if (hasTargets || meetsGoal) {
      _piecesManager.CreateUpgradedAnimatedBallWithDamage(piece, axis::Left);
    } else {
      _piecesManager.CreateUpgradedAnimatedPieceWithDamage(piece, axis::Left);
    }
  }

  void CreatePiecesForUpgrade(const PieceList& targets, Vec3 origin) {
    SoundsSystem::Play(targets.empty() ? "pu_bottle_upgrade" : "pu_bottle");
    ExplosionTransformAnimation scatter(origin, _superStarLayer->ExplosionAnimationData());
    for (const Ref<Piece>& target : targets) {
      // The selection was made before the merge step, so a target may have vanished since.
      if (!target) continue;
      _reservedTargets.push_back(target);
      Piece& ball = CreateFlyingBall(target->Value(), origin);
      // The size before the push is the index that this flight is about to get, so the push must
      // follow directly.
      scatter.AddElementToAnimate(ball.GetNode(), Step(&SuperStarUpgradeAction::GoToPiece, _flights.size()));
      _flights.push_back({ball, target});
    }
    if (!_flights.empty()) scatter.OnStarted();
  }

  Piece& CreateFlyingBall(PieceValue value, Vec3 origin) {
    Piece& ball = _piecesManager.CreateBallForUi(value, UIType::Gameplay);
    Node& node = ball.GetNode().SetPosition(origin);
    _superStarLayer->AddTrailToParent(node);
    // Runs after the trail is attached, so that the trail is moved to the layer too.
    node.SetLayerRecursively(Layers::PIECE_INT);
    const Ref<Renderer> renderer = ball.ActiveLayer()->GetPieceLayerRenderer()->GetRenderer();
    // Tint and emission each get an animator of their own on the ball's node. They are kept in
    // _animators so that EndFlight can take them off again.
    for (const ColorAnimationData& data :
         {_superStarLayer->ColorTintAnimationData(), _superStarLayer->ColorEmissionAnimationData()}) {
      _animators.emplace_back(node.Add<CommonAnimator>());
      _animators.back()->StartAnimation(renderer, data, EAnimationType::Color);
    }
    return ball;
  }

  void DestroySuperStar(Piece& piece) {
    _superStarLayer->GetBrokenTemplate()
        .CreateEffect(piece.GetNode(), piece.PieceScale().x)
        .GetNode()
        .DestroyAfter(kShardsSeconds);
    _piecesManager.DestroyPiece(piece);
  }

  // Binds a step to a flight by index rather than by reference, because _flights can move its
  // elements while it grows. The callback does nothing once the action is gone.
  Action Step(void (SuperStarUpgradeAction::*step)(size_t), size_t flight) {
    return [self = Ref(this), step, flight] {
      if (self) ((*self).*step)(flight);
    };
  }

  void GoToPiece(size_t index) {
    Flight& flight = _flights[index];
    // The target can be lost while the balls scatter; its ball is then removed without flying.
    if (!flight.target || flight.target->IsDisabled()) return EndFlight(flight);
    Node& node = flight.ball->GetNode();
    node.Add<TransformAnimator>().StartAnimationWithDelay(node, flight.target->GetNode(),
                                                          _superStarLayer->GoToPieceAnimationData(), _delay,
                                                          Step(&SuperStarUpgradeAction::ActiveTarget, index));
    // Spaces the balls out: with a PiecesFlyDelay of 0.1 they leave after 0, 0.1 and 0.2 seconds.
    // A ball that was dropped above adds no gap.
    _delay += _superStarLayer->PiecesFlyDelay();
  }

  void ActiveTarget(size_t index) {
    Flight& flight = _flights[index];
    // Copied because EndFlight clears flight.target. The values are compared before it too, while
    // the ball still exists.
    const Ref<Piece> target = flight.target;
    // A target whose value has changed during the flight no longer matches the ball and is not
    // activated.
    const bool isUnchanged = target && !target->IsDisabled() && target->Value() == flight.ball->Value();
    EndFlight(flight);
    if (!isUnchanged) return;
    // Released before the trigger, which may remove the piece and leave nothing to match in the
    // list.
    std::erase(_reservedTargets, target);
    target->ReceiveTrigger(TriggerTypes::Active);
  }

  // The ball is pooled, so it must lose all that the flight put on it. A target that the ball could not
  // upgrade stays reserved for the rest of the level, so that no super star aims at it again.
  void EndFlight(Flight& flight) {
    flight.target = nullptr;
    for (const Ref<CommonAnimator>& animator : std::exchange(_animators, {})) {
      if (!animator) continue;
      animator->DeInit();
      animator->Destroy();
    }
    // Destroy also goes over flights that have ended, and those have no ball left to clean.
    if (!flight.ball) return;
    Node& node = flight.ball->GetNode();
    for (const Ref<TransformAnimator>& animator : node.GetAll<TransformAnimator>()) {
      animator->ClearAllAnimations();
      animator->Destroy();
    }
    PieceLayerSuperStar::RemoveTrailFromParent(node);
    _piecesManager.DestroyUiPiece(flight.ball);
  }

  Ref<PieceLayerSuperStar> _superStarLayer;
  PiecesManager& _piecesManager;
  PieceList& _reservedTargets;
  std::vector<Flight> _flights;
  std::vector<Ref<CommonAnimator>> _animators;
  float _delay = 0;
};

}  // namespace

void PieceSuperStarSystem::OnPieceLayerReadyToAct(Piece& piece) {
  if (const auto layer = piece.ActiveLayer().As<PieceLayerSuperStar>()) {
    // The action's constructor does the whole launch, so the jar is already broken when this
    // returns.
    _actions.push_back(std::make_shared<SuperStarUpgradeAction>(piece, *layer, _piecesManager, _goalsSystem,
                                                                _reservedTargets));
  }
}
