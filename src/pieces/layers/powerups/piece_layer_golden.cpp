/*
 * Runs the golden ball, a power-up that holds a random number of coins. Enabling the layer draws
 * that number and lets the piece merge; activation puffs smoke, reports ready and marks the ball
 * as spent, so that it cannot activate again until the layer is next enabled. CreateCoinsEffect
 * puts the coins around the ball, and each one flies once GoToTarget is called on it, then
 * notifies its caller and destroys itself.
 */
#include "pieces/layers/powerups/piece_layer_golden.h"

#include "core/sound/sounds_system.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "look/animation/transform_animator.h"
#include "pieces/layers/powerups/powerup_models.h"
#include "pieces/rendering/piece_render_animator_handler.h"
#include "pieces/rendering/piece_renderer.h"

void PieceLayerGoldenDef::Fields(Archive& archive) {
  archive("_minCoins", _minCoins);
  archive("_maxCoins", _maxCoins);
}

void GoldenLayerCoin::Build(Node& root) {
  MeshRenderer::AddChild(root, "Model", powerup_models::Coin()).GetNode().SetLocalScale(0.45f);
  _animator = root.Add<TransformAnimator>();
  _goToTargetData.YRotation = {{{0, 0}, {1, 720}}};
}

void GoldenLayerCoin::GoToTarget(Vec3 destination, float extendedTime, Action onArriveCallback) {
  SoundsSystem::Play("goldenball_use");
  GetNode().SetParent(nullptr);  // The flight is in world units.
  _animator->StartAnimationTimeExtended(
      GetNode(), destination, _goToTargetData,
      [this, onArriveCallback] { DestroyAndNotify(onArriveCallback); }, extendedTime);
}

void GoldenLayerCoin::DestroyAndNotify(const Action& onArriveCallback) {
  SoundsSystem::Play("coin_add");
  // The callback runs before the node is destroyed, so it can still read where the coin is.
  CallIfSet(onArriveCallback);
  GetNode().Destroy();
}

void PieceLayerGoldenRenderer::Build(Node& node) { AddBody(node, powerup_models::Coin(), 0.66f); }

std::vector<Ref<GoldenLayerCoin>> PieceLayerGoldenRenderer::CreateCoins(int coins) {
  SoundsSystem::Play("coin_appear");
  std::vector<Ref<GoldenLayerCoin>> created;
  for (int i = 0; i < coins; ++i) {
    // Coins start on a circle of radius 0.25 around the ball. The angle comes from the cosmetic
    // generator, apart from the rng::Range that decides how many coins there are.
    const float angle = float(rng::Cosmetic().Range(0, 360)) * math::DegToRad;
    Node& coin = GetNode().AddChild("Coin", [](Node& root) { root.Add<GoldenLayerCoin>().Build(root); });
    coin.SetPose(GetNode().Position() + 0.25f * Vec3(std::cos(angle), std::sin(angle), 0), Quat(1, 0, 0, 0));
    created.push_back(coin.Get<GoldenLayerCoin>());
  }
  return created;
}

void PieceLayerGolden::OnEnableLayer() {
  _spent = false;
  _piecePropertyMerge.SetAbleToMerge(true);
  BadgedPowerup::OnEnableLayer();
  // The upper bound is exclusive, hence the + 1: with 3 and 6, Range(3, 7) gives 3 to 6. The max
  // covers a definition whose most is below its least: 5 and 2 give Range(5, 6), which is 5.
  _coins = rng::Range(Def().MinCoins(), std::max(Def().MinCoins(), Def().MaxCoins()) + 1);
}

// No gameplay system takes a golden ball up once it is ready. Spent, it stays where it is as a ball that
// nothing merges with, and that keeps no level from ending.
void PieceLayerGolden::StartActivateAnimation(std::string_view) {
  if (_spent) return;
  GetPieceRenderer().AnimatorHandler().GeneratePowerUpSmokeFx();
  SetReadyToAct("ACT_PUP");
  // Reporting ready can lead to the layer being disabled, and then its state is no longer this
  // call's to change.
  if (IsDisabled()) return;
  _spent = true;
  _piecePropertyMerge.SetAbleToMerge(false);
  SetIdle();
}

std::vector<Ref<GoldenLayerCoin>> PieceLayerGolden::CreateCoinsEffect() {
  return Look<PieceLayerGoldenRenderer>().CreateCoins(_coins);
}
