#pragma once

#include "engine/base/math.h"
#include "engine/base/object.h"

class CinemachineCameraController;
class Piece;
class PiecesManager;

// The blast of a bomb, a TNT box or dynamite.
namespace ActionExplosionHelper {

// Shakes the camera, damages, and only then pushes.
void OnExplosionBase(PiecesManager& piecesManager, CinemachineCameraController& cameraController,
                     Ref<Piece> originPiece, Vec3 position, float damageActionRadius,
                     float physicActionRadius, float shockWaveForce, float shakeIntensity,
                     float shakeDuration);
// Sends the explosion trigger to every piece in reach but the origin.
void SpreadDamage(PiecesManager& piecesManager, Ref<Piece> originPiece, Vec3 position,
                  float damageActionRadius);
void CreateExplosion(PiecesManager& piecesManager, Vec3 explosionPos, float explosionRadius,
                     float explosionForce);

}  // namespace ActionExplosionHelper
