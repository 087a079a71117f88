/*
 * Carries out an explosion on the board in three steps: camera shake, damage, push.
 * OnExplosionBase runs them in that order, and each of the other two functions makes its own
 * sphere query around the same centre, so damage and push can have different radii.
 */
#include "board/actions/action_explosion_helper.h"

#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "level/camera/cinemachine_camera_controller.h"

namespace ActionExplosionHelper {

void OnExplosionBase(PiecesManager& piecesManager, CinemachineCameraController& cameraController,
                     Ref<Piece> originPiece, Vec3 position, float damageActionRadius,
                     float physicActionRadius, float shockWaveForce, float shakeIntensity,
                     float shakeDuration) {
  cameraController.DoShake(shakeIntensity, shakeDuration);
  SpreadDamage(piecesManager, originPiece, position, damageActionRadius);
  CreateExplosion(piecesManager, position, physicActionRadius, shockWaveForce);
}

void SpreadDamage(PiecesManager& piecesManager, Ref<Piece> originPiece, Vec3 position,
                  float damageActionRadius) {
  // The result holds Refs, and a hit may remove a piece that comes later in the list, so each one
  // is tested just before its trigger.
  for (const auto& piece :
       piecesManager.GetPieceFinder().GetPiecesOverlapSphere(position, damageActionRadius)) {
    if (piece && piece != originPiece) piece->ReceiveTrigger(TriggerTypes::Explosion);
  }
}

void CreateExplosion(PiecesManager& piecesManager, Vec3 explosionPos, float explosionRadius,
                     float explosionForce) {
  // Queried afresh after the damage, so the push works on what the finder reports then. The origin
  // piece isn't left out here.
  for (const auto& piece :
       piecesManager.GetPieceFinder().GetPiecesOverlapSphere(explosionPos, explosionRadius)) {
    piece->Explode(explosionForce, explosionPos, explosionRadius);
  }
}

}  // namespace ActionExplosionHelper
