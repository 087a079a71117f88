#pragma once

#include "engine/async/task.h"
#include "pieces/layers/blockers/piece_layer_blocker.h"
#include "pieces/layers/blockers/tiles/piece_layer_tile_renderer.h"

class PieceLayerGrassDef : public LayerDefOf<PieceLayerTypes::Grass, PieceLayerBlockerDef> {};

// A square of turf. Its leaves and its pace are drawn once, so that a patch does not look uniform.
class PieceLayerGrassRenderer : public PieceLayerTileRenderer {
 public:
  void Build(Node& node);
  void Init(int health, float size, Action onDeathAnimationDone, Action onDeathAnimationStart);
  // The tile is then done as soon as its death starts, so that the goal's icon can fly from it.
  void MarkAsGonnaFlyToHUD() { _gonnaFlyToHUD = true; }

 private:
  Mesh GroundMesh(EVisualType shape) const override;
  Mesh GrowthMesh(int stage) const override;
  // The events of the death clip.
  void SpawnDeathFX();
  void DeathAnimationDone() { CallIfSet(_onDeathAnimationDone); }

  int _randomLeafsetIndex = 0;
  Action _onDeathAnimationDone;
  Action _onDeathAnimationStart;
  float _size = 1;
  bool _gonnaFlyToHUD = false;
};

// A fixed tile with a health of its own. When it dies, the patch closes around the gap.
class PieceLayerGrass : public PieceLayerBlocker<PieceLayerGrassDef> {
 public:
  void Build(Node& root);
  bool TakeDamage(int damage) override;
  bool IsAlive() const { return IsEnabled() && Health() > 0; }
  // PieceGrassSystem's answer when the tile is ready to die.
  void Die(bool gonnaFlyToHUD);

 private:
  void OnEnableLayer() override;
  void OnInitForUi(UIType) override { _grassRenderer->SetHealth(1); }
  void UpdateVisuals();
  Task<> InitializeAccordingToNeighbours();
  void OnDeathAnimationStart();
  void OnDeathAnimationEnd();

  Ref<Collider> _collider;
  Ref<PieceLayerGrassRenderer> _grassRenderer;
  std::vector<Ref<Piece>> _colleagues;
};
