/*
 * Answers a ready layer directly, without queueing an action: a blocker is given a callback that
 * deals its blast, and a cannon is told to shoot.
 */
#include "board/powerups/explosive_and_cannon_systems.h"

#include "board/actions/action_explosion_helper.h"
#include "pieces/layers/explosives/piece_layer_cannon.h"
#include "pieces/layers/explosives/piece_layer_explosive_blocker.h"
#include "pieces/live/piece.h"

void ExplosiveBlockerSystem::OnPieceLayerReadyToAct(Piece& piece) {
  const auto blocker = piece.ActiveLayer().As<PieceLayerExplosiveBlocker>();
  if (!blocker) return;
  blocker->Explode([self = Ref(this), origin = Ref(&piece), blocker] {
    // The callback can outlive the system or the piece, and the blast is centred on the piece, so
    // it gives up if either is gone.
    if (!self || !origin) return;
    ActionExplosionHelper::OnExplosionBase(
        self->_piecesManager, self->_cameraController, origin, origin->GetPiecePhysics().Position(),
        blocker->DamageActionRadius(), blocker->PhysicActionRadius(), blocker->ShockWaveForce(),
        blocker->ShakeIntensity(), blocker->ShakeDuration());
  });
}

void PieceCannonSystem::OnPieceLayerReadyToAct(Piece& piece) {
  if (auto* cannon = dynamic_cast<ICannon*>(piece.ActiveLayer().Get())) cannon->Shoot(_piecesManager);
}
