#pragma once

#include <functional>

#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "pieces/model/piece_layer_types.h"

class Animator;
class CinemachineCameraController;
class Piece;

// Flies merges to the orb, and the orb's power to a piece. Its node's origin is the orb's middle.
class OrbProjectilesController : public Component {
 public:
  using ConvertAction = std::function<void(Ref<Piece>, PieceLayerTypes)>;

  void PlayMergeToOrbFeedback(Vec3 worldPos, const CinemachineCameraController&, float valueToAdd,
                              int chainCount, int tierPiecCreated,
                              std::function<void(float)> onFeebackFinish);
  // The piece is reserved during these two flights; the callback runs even if it has gone.
  void PlayOrbConvertingPieceFeedback(Ref<Piece> piece, PieceLayerTypes layerToAdd,
                                      const CinemachineCameraController&, ConvertAction onFeebackFinish);
  void PlayPresentBoxConvertingPieceFeedback(Vec3 originPos, Ref<Piece> piece, PieceLayerTypes layerToAdd,
                                             const CinemachineCameraController&,
                                             ConvertAction onFeebackFinish);
  // Ends every flight without its callback.
  void ClearParticles();

  // The parent of all that is in flight, and a place on the board in its space.
  Node& Flights();
  Vec3 GetUiPositionFromWorldPos(Vec3 worldPos) const;

 private:
  Ref<Node> _flights;
};

// The orb's liquid: it rises to each new level, and sloshes as it does.
class OrbBar : public Component {
 public:
  void Build(Node& root);
  void SetMaxTimeToFill(float time) { _maxTimeToFill = time; }
  // False if the change is too small to show. A fall shows at once.
  bool UpdateOrbSlider(float orbProgress);
  void OnFrame() override;

 private:
  Material _liquid;
  float _orbProgress = 0;
  float _targetProgress = 0;
  float _speed = 0;
  float _maxTimeToFill = 100;
  float _wobble = 0;  // 1 after a change, dying away.
  float _time = 0;
};

// The HUD's orb, under a lock until its level.
class OrbUi : public Component {
 public:
  // The HUD has placed `root`, which has the projectiles controller too.
  void Build(Node& root);
  void SetMaxTimeToFill(float time) { _orbBar->SetMaxTimeToFill(time); }
  void UpdateOrbSlider(float orbProgress);
  // Shows a display piece off in the middle of the board, then swallows it.
  void PieceToOrbAnimation(Ref<Piece> piece, Vec3 boardCenter, const CinemachineCameraController&,
                           Action onAnimationDone);
  void DeInit() { Reset(); }
  void Reset() { _orbProjectilesController->ClearParticles(); }

 private:
  void BuildBlocker(Node& root);
  void FlyPiece(Ref<Piece> piece, Vec3 from, Vec3 to, float fromScale, float toScale, Action onArrival);

  Ref<OrbProjectilesController> _orbProjectilesController;
  Ref<OrbBar> _orbBar;
  Ref<Animator> orbAnimator;
  Ref<Node> _blocker;
};
