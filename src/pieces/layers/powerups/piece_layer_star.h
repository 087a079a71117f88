#pragma once

#include <functional>
#include <vector>

#include "pieces/layers/powerups/badged_powerup.h"

class Animator;
class SphereCollider;

// A star as data.
class PieceLayerStarDef : public LayerDefOf<PieceLayerTypes::Star, PieceLayerPowerupDef> {};

// A star that whirls up while its light spreads.
class PieceLayerStarRenderer : public PowerupRenderer {
 public:
  void Build(Node& node);
  void Init(const PieceRenderData& look) override;
  void Trigger(float radius, Action onTriggerDone, Action onAnimationDone, Action onChangeColorStart);

 private:
  void OnChangeColorStart() { CallIfSet(std::exchange(_onChangeColorStart, nullptr)); }
  void AnimationHaveTriggered();
  void OnAnimationEnd() { CallIfSet(std::exchange(_onAnimationDone, nullptr)); }

  Ref<Animator> _animator;
  Action _onTriggerDone;
  Action _onAnimationDone;
  Action _onChangeColorStart;
  float _radius = 0;
};

// The power-up that lights up the pieces around it and then activates them all.
class PieceLayerStar : public TypedPieceLayer<PieceLayerStarDef, BadgedPowerup> {
 public:
  // Pieces that have left the board meanwhile are null in the list.
  using SpreadCallback = std::function<void(std::vector<Ref<Piece>> affectedPieces)>;

  void Build(Node& root);
  void ConsumeStart(SpreadCallback onSpreadAction, Action onFinish);

 private:
  void OnEnableLayer() override;
  void OnDisableLayer() override;
  void ActivateTrigger();
  void OnTriggerEnter(Collider& other);
  void OnTriggerExit(Collider& other);
  void OnSpread();

  Ref<SphereCollider> _activationTrigger;
  std::vector<Ref<Piece>> _affectedPieces;
  float _radius = 0;
  SpreadCallback _onSpread;
};
