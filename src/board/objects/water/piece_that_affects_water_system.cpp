/*
 * Forwards the water effect of a piece that is ready to act to every water object found at
 * construction. Water added later is not in the list.
 */
#include "board/objects/water/piece_that_affects_water_system.h"

#include "board/objects/water/water.h"
#include "level/stage/object_manager.h"
#include "pieces/layers/blockers/water_blockers.h"
#include "pieces/live/piece.h"

PieceThatAffectsWaterSystem::PieceThatAffectsWaterSystem(PiecesManager& piecesManager,
                                                         const ObjectManager& objectManager)
    : GameplaySystemBasedOnReadyToAct(piecesManager),
      _waterMembers(objectManager.GetAllObjectsWithComponent<Water>()) {}

void PieceThatAffectsWaterSystem::OnPieceLayerReadyToAct(Piece& piece) {
  const auto layer = piece.GetPieceLayers().GetActiveLayer<PieceLayerThatAffectsWater>();
  // Most systems' pieces need no water change, so one without such an active layer is ignored.
  if (!layer) return;
  for (const Ref<Water>& water : _waterMembers) water->ChangeWaterRaiseLevel(layer->HowAffectsWater());
}
