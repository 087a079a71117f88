#pragma once

#include <functional>

#include "engine/async/event.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "pieces/model/piece_layer_types.h"

class CinemachineCameraController;
class Piece;

// Switched off: the projectiles; each arrives at once.
// Flies merges to the orb, and the orb's power to a piece.
class OrbProjectilesController : public Component {
 public:
  using ConvertAction = std::function<void(Ref<Piece>, PieceLayerTypes)>;

  void PlayMergeToOrbFeedback(Vec3 /*worldPos*/, const CinemachineCameraController&, float valueToAdd,
                              int /*chainCount*/, int /*tierPiecCreated*/,
                              std::function<void(float)> onFeebackFinish) {
    CallIfSet(onFeebackFinish, valueToAdd);
  }
  void PlayOrbConvertingPieceFeedback(Ref<Piece> piece, PieceLayerTypes layerToAdd,
                                      const CinemachineCameraController&, ConvertAction onFeebackFinish) {
    CallIfSet(onFeebackFinish, piece, layerToAdd);
  }
  void PlayPresentBoxConvertingPieceFeedback(Vec3 /*originPos*/, Ref<Piece> piece, PieceLayerTypes layerToAdd,
                                             const CinemachineCameraController&,
                                             ConvertAction onFeebackFinish) {
    CallIfSet(onFeebackFinish, piece, layerToAdd);
  }
};

// Switched off: the meter.
// The HUD's orb.
class OrbUi : public Component {
 public:
  // The HUD has placed `root`, which has the projectiles controller too.
  void Build(Node& /*root*/) {}
  void SetMaxTimeToFill(float /*time*/) {}
  void UpdateOrbSlider(float /*orbProgress*/) {}
  void PieceToOrbAnimation(Ref<Piece> /*piece*/, Vec3 /*boardCenter*/, const CinemachineCameraController&,
                           Action onAnimationDone) {
    CallIfSet(onAnimationDone);
  }
  void DeInit() {}
  void Reset() {}
};
