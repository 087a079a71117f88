#pragma once

#include <vector>

#include "look/animation/transform_animation_data.h"
#include "pieces/layers/powerups/badged_powerup.h"

class TransformAnimator;

// A golden ball as data: the least and the most coins that it holds.
class PieceLayerGoldenDef : public LayerDefOf<PieceLayerTypes::Golden, PieceLayerPowerupDef> {
 public:
  int MinCoins() const { return _minCoins; }
  int MaxCoins() const { return _maxCoins; }
  void Fields(Archive& archive) override;

 private:
  int _minCoins = 3;
  int _maxCoins = 6;
};

// One coin out of a golden ball.
class GoldenLayerCoin : public Component {
 public:
  void Build(Node& root);
  void GoToTarget(Vec3 destination, float extendedTime, Action onArriveCallback);
  void DestroyAndNotify(const Action& onArriveCallback);

 private:
  Ref<TransformAnimator> _animator;
  KeyframeTransformAnimationData _goToTargetData;
};

// A ball set in a gold coin.
class PieceLayerGoldenRenderer : public PowerupRenderer {
 public:
  void Build(Node& node);
  std::vector<Ref<GoldenLayerCoin>> CreateCoins(int coins);
};

// A ball that holds coins. Activated, it puffs and reports ready; no gameplay system takes it from there, so
// it stays out of play for good and has no place in a shipped level.
class PieceLayerGolden : public TypedPieceLayer<PieceLayerGoldenDef, BadgedPowerup> {
 public:
  void Build(Node& root) { BuildWith<PieceLayerGoldenRenderer>(root); }
  std::vector<Ref<GoldenLayerCoin>> CreateCoinsEffect();
  // For scattering the coins.
  const ExplosionTransformAnimationData& ExplosionData() const { return _explosionData; }

 private:
  void OnEnableLayer() override;
  void StartActivateAnimation(std::string_view reason) override;

  ExplosionTransformAnimationData _explosionData;
  int _coins = 0;
  bool _spent = false;
};
