#pragma once

#include "engine/async/task.h"
#include "pieces/layers/piece_layer.h"
#include "pieces/rendering/piece_affected_by_star_renderer_helper.h"
#include "pieces/rendering/piece_layer_renderer.h"

class ParticleSystem;

// On the puff that a hard hit between balls leaves.
class BallBounceFX : public Component {
 public:
  explicit BallBounceFX(ParticleSystem& particles);

  void Setup(Color color);

 private:
  Ref<ParticleSystem> _myParticleSystem;
};

// The numbered ball.
class PieceLayerMergeRenderer : public PieceLayerRenderer {
 public:
  void Build(Node& node);
  void Init(bool affectedByStar);
  void DeInit();

  // Shows a puff on the side of the hit, at most once a second.
  void OnCollision(Vec3 otherPosition, float mySize);
  void OnAffectedByStar() { _pieceAffectedByStarRendererHelper.OnAffectedByStar(); }
  void OnUnAffectedByStar() { _pieceAffectedByStarRendererHelper.OnUnAffectedByStar(); }

 private:
  Task<> ShowBounce(Vec3 spawnPoint);
  Color BounceColor() const;

  PieceAffectedByStarRendererHelper _pieceAffectedByStarRendererHelper;
  bool _canSpawnBounceFX = true;
};

// The layer of an ordinary ball: it merges, is raised by stars and wands, and bursts under the hammer.
class PieceLayerMerge : public TypedPieceLayer<PieceLayerMergeDef> {
 public:
  void Build(Node& root);
  PieceLayerMergeRenderer& GetPieceLayerMergeRenderer() const;
  void Explode();

 private:
  void RegisterTriggers() override;
  void OnEnableLayer() override;
  void OnDisableLayer() override;
  void OnCollision(const Contact& contact) override;

  Ref<Collider> _mergeCollider;
  float _velocityBallForCollision = 5;
  Mesh _originalMesh;
};
