#include "board/blockers/blocker_systems.h"

#include "board/pieces/gameplay_piece_creator.h"
#include "board/pieces/pieces_manager.h"
#include "core/tuning/game_data.h"
#include "engine/engine.h"
#include "pieces/layers/blockers/bricks.h"
#include "pieces/layers/blockers/divisible_blockers.h"
#include "pieces/live/piece.h"

void PieceDivisibleBlockerSystem::OnPieceLayerReadyToAct(Piece& piece) {
  const auto blocker = piece.GetPieceLayers().GetActiveLayer<PieceLayerDivisibleBlockerBase>();
  if (!blocker) return;
  if (blocker->Health() > 0) Split(*blocker);
  blocker->DisableLayer();
}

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
  const Vec2 offset = Vec2(std::sin(angle), std::cos(angle)) * (blocker.GetSize() / 4);
  for (Vec2 place : {Vec2(centre) + offset, Vec2(centre) - offset}) {
    Piece& half = _piecesManager.GetGameplayPieceCreator().CreatePieceForGameplay(halfDef, Vec3(place, 0));
    if (tuning.RockExplosionForce() <= 0) continue;
    half.Explode(tuning.RockExplosionForce(), centre, blocker.GetSize() * tuning.RockExplosionRadiusOffset());
  }
}

void PieceBrickSystem::OnUpdate() {
  _shineElapsedTime += frame::Delta();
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
