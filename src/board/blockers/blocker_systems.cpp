/*
 * Holds the rules of the blockers: splitting rocks, glinting bricks, flower box groups, grass and
 * honey jars. The divisible, grass and honey systems act when a piece's layer reports that it is
 * ready, and first check that the active layer is of their kind. The brick system runs on a timer,
 * and the flower box system does its work once in Init. Honey in flight belongs to no system; its
 * landing callback carries all it needs.
 */
#include "board/blockers/blocker_systems.h"

#include "board/pieces/gameplay_piece_creator.h"
#include "board/pieces/pieces_manager.h"
#include "core/components/auto_destroy_gameplay_scene_objects.h"
#include "core/tuning/game_data.h"
#include "engine/engine.h"
#include "level/controller/level_snapshot.h"
#include "look/animation/transform_animator.h"
#include "pieces/layers/blockers/bricks.h"
#include "pieces/layers/blockers/divisible_blockers.h"
#include "pieces/layers/blockers/honey_jar.h"
#include "pieces/layers/blockers/tiles/flower_box.h"
#include "pieces/layers/blockers/tiles/grass.h"
#include "pieces/live/piece.h"

namespace {

// A target must be able to act, not be stuck already, not be kinematic and not be on the level's
// blacklist. The disabled test comes first, so the active layer is only looked at on a piece in
// use.
bool CanTakeHoney(const Piece& piece) {
  const PieceLogic& logic = piece.GetPieceLogic();
  return !piece.IsDisabled() && logic.CanAct() &&
         logic.LastStickState() == PieceLogic::StickStates::REGULAR &&
         !piece.ActiveLayer()->HasProperty<PiecePropertyKinematic>() &&
         !LevelSnapshot::Get().GetLevelData()._honeyJarBlackListData.IsInLayerBlackLists(piece);
}

// The jar is gone by the time its honey lands, so the landing keeps copies.
void ThrowHoney(const PieceLayerHoneyJar& jar, Ref<Piece> target, float delay) {
  TransformAnimator& flight = jar.GenerateProjectile();
  const Ref<Node> blob = flight.GetNode();
  const Action land = [blob, target, origin = jar.Position(), properties = jar.GetStickinessProperties()] {
    if (target && !target->IsDisabled()) {
      // The direction runs from the jar to the target: a jar at (0, 0, 0) and a target at (3, 4,
      // 0) give (0.6, 0.8, 0). The message holds pointers to this local and to the lambda's copy
      // of the properties, so a listener must copy what it needs after Publish returns.
      const StickinessCollisionData collision{.DirWallToPiece =
                                                  math::Normalized(target->Position() - origin)};
      broker::Publish(
          GlobalGameMessages::GameplayMessages::StickPieceMessage{target, &properties, &collision});
    }
    // Done whether or not the target was still there. The blob leaves the auto-destroy list before
    // it is destroyed, so the list doesn't keep a node that has gone.
    AutoDestroyGameplaySceneObjects::Instance().Remove(*blob);
    blob->Destroy();
  };
  flight.StartAnimationWithDelay(blob, target->GetNode(), jar.GoToPieceAnimationData(), delay, land);
}

}  // namespace

void PieceDivisibleBlockerSystem::OnPieceLayerReadyToAct(Piece& piece) {
  const auto blocker = piece.GetPieceLayers().GetActiveLayer<PieceLayerDivisibleBlockerBase>();
  if (!blocker) return;
  // Splitting reads health, size and position from the blocker, so it comes before the layer is
  // disabled. At health 0 there are no halves and the blocker just goes.
  if (blocker->Health() > 0) Split(*blocker);
  blocker->DisableLayer();
}

// Both halves are made from one definition, so each gets the full remaining health and not a share
// of it: a rock with 2 left yields two with 2 each. They also keep the value of the old piece.
void PieceDivisibleBlockerSystem::Split(const PieceLayerDivisibleBlockerBase& blocker) {
  const auto layerDef = std::static_pointer_cast<PieceLayerDivisibleBlockerDef>(
      PieceLayerDefsFactory::CreatePieceLayerDef(blocker.LayerType()));
  layerDef->SetHealth(blocker.Health());
  layerDef->SetCreatedFromOtherRock(true);
  PieceDefinition halfDef(-1, blocker.GetPiece().Value());
  halfDef.AddLayerDef(layerDef);

  const PieceParametersData& tuning = GameData::Get().GetPieceParametersData();
  const Vec3 centre = blocker.Position();
  const float angle = rng::Range(0.f, 2 * math::Pi);
  // The halves lie opposite each other, half the old size apart. For size 2, centre (0, 0) and
  // angle 0 the offset is (0, 0.5), which puts them at (0, 0.5) and (0, -0.5).
  const Vec2 offset = Vec2(std::sin(angle), std::cos(angle)) * (blocker.GetSize() / 4);
  for (Vec2 place : {Vec2(centre) + offset, Vec2(centre) - offset}) {
    Piece& half = _piecesManager.GetGameplayPieceCreator().CreatePieceForGameplay(halfDef, Vec3(place, 0));
    // Without a force the halves are still created, only not pushed. Otherwise the shared centre
    // drives them apart.
    if (tuning.RockExplosionForce() <= 0) continue;
    half.Explode(tuning.RockExplosionForce(), centre, blocker.GetSize() * tuning.RockExplosionRadiusOffset());
  }
}

void PieceBrickSystem::OnUpdate() {
  _shineElapsedTime += frame::Delta();
  // _shineTime starts at 0, so the first update already makes a brick glint; after that the wait
  // is drawn anew each time, even if there are no bricks.
  if (_shineElapsedTime < _shineTime) return;
  _shineElapsedTime = 0;
  _shineTime = rng::Cosmetic().Range(MinShineTime, MaxShineTime);

  std::vector<Ref<PieceLayerBricks>> bricks;
  for (const Ref<Piece>& piece : _piecesManager.GameplayPieces()) {
    if (const auto brick = piece->GetPieceLayers().GetActiveLayer<PieceLayerBricks>())
      bricks.push_back(brick);
  }
  if (!bricks.empty()) bricks[rng::Cosmetic().Range(0, int(bricks.size()))]->Shine();
}

void PieceFlowerBoxLeadSystem::Init() {
  PieceFinder& finder = _piecesManager.GetPieceFinder();
  for (const Ref<Piece>& piece : finder.GetPiecesWithLayer(PieceLayerTypes::FlowerBoxLead)) {
    const auto lead = piece->GetPieceLayers().GetLayer<PieceLayerFlowerBoxLead>();
    PieceList members;
    // Ids are turned into pieces here, so the members have to be on the board before Init runs.
    for (int id : lead->GetMembersID()) members.push_back(finder.GetPieceById(id));
    lead->Setup(members);
  }
}

PieceGrassSystem::PieceGrassSystem(PiecesManager& piecesManager, const GoalList& goals)
    : GameplaySystemBasedOnReadyToAct(piecesManager) {
  // Takes the first goal that asks for grass and still has an amount open at the start.
  const auto found = std::ranges::find_if(goals, [](const auto& goal) {
    return goal->Amount() > 0 && goal->PieceDef().HasLayer(PieceLayerTypes::Grass);
  });
  if (found != goals.end()) _levelGoal = *found;
}

void PieceGrassSystem::OnPieceLayerReadyToAct(Piece& piece) {
  if (const auto grass = piece.GetPieceLayers().GetActiveLayer<PieceLayerGrass>()) {
    // The goal is shared, not copied, and its amount is read at each death, so grass that dies
    // after the goal has reached 0 is told that none is waiting.
    grass->Die(_levelGoal && _levelGoal->Amount() > 0);
  }
}

void PieceHoneyJarSystem::OnPieceLayerReadyToAct(Piece& piece) {
  const auto jar = piece.GetPieceLayers().GetActiveLayer<PieceLayerHoneyJar>();
  if (!jar) return;
  PieceList candidates = _piecesManager.GetPieceFinder().GetPiecesByCondition(CanTakeHoney);
  // Ends when the projectiles or the candidates run out: 5 projectiles and 3 candidates make 3
  // throws. With a fly delay of 0.1 they start at 0, 0.1 and 0.2. Erasing the target keeps it from
  // being drawn twice, and comes last because it invalidates the iterator.
  for (int i = 0; i < jar->Def().ProjectileAmount() && !candidates.empty(); ++i) {
    const auto target = candidates.begin() + rng::Range(0, int(candidates.size()));
    ThrowHoney(*jar, *target, float(i) * jar->PiecesFlyDelay());
    candidates.erase(target);
  }
}
