#pragma once

#include <vector>

#include "engine/async/task.h"
#include "pieces/layers/blockers/piece_layer_blocker.h"
#include "pieces/rendering/piece_layer_broken_renderer.h"
#include "pieces/rendering/piece_layer_renderer.h"

struct BlockerArt;

// What the definitions of rocks and yarn balls share. Their size follows from their health.
class PieceLayerDivisibleBlockerDef : public PieceLayerBlockerDef {
 public:
  bool CreatedFromOtherRock() const { return _createdFromOtherRock; }
  void SetCreatedFromOtherRock(bool created) { _createdFromOtherRock = created; }
  void UpdateFromDef(const PieceLayerDef& otherLayerDef) override;

 private:
  bool _createdFromOtherRock = false;
};

class PieceLayerRockDef : public LayerDefOf<PieceLayerTypes::Rock, PieceLayerDivisibleBlockerDef> {};
class PieceLayerYarnBallDef : public LayerDefOf<PieceLayerTypes::YarnBall, PieceLayerDivisibleBlockerDef> {};

// The tuning asset that gives a rock its size.
class RockGameData {
 public:
  // A health outside the table takes its nearer end.
  float RockSize(int health) const;
  void Fields(Archive& archive);

 private:
  std::vector<float> _rockSizes;
};

// A rock or a yarn ball, which sheds chips at every hit.
class PieceLayerRockRenderer : public PieceLayerRenderer {
 public:
  void Dress(const BlockerArt& art, const Material& material);
  int HealthPiecesCount() const { return _brokenRendererTemplate.HealthPiecesCount(); }
  void Hit(float size) { _brokenRendererTemplate.CreateEffect(GetNode(), size); }

 private:
  BrokenTemplate _brokenRendererTemplate;
};

// A loose blocker that a hit replaces by two of the health left. Goals count only the smallest, so one of
// health h is worth 2^(h - 1). PieceDivisibleBlockerSystem does the splitting.
class PieceLayerDivisibleBlockerBase : public PieceLayerBlockerBase {
 public:
  float GetSize() const { return BlockerDef().Size(); }
  bool TakeDamage(int damage) override;

  bool CountAsCollectableGoal() const override { return Health() == 0; }
  int ModifyToCountAsCollectableGoalAndGetMissingGoals() override;
  int GetAmountToCollectInSilentRemoval() const override;

 protected:
  void BuildDivisible(Node& root, const BlockerArt& art, const Material& material);
  void OnEnableLayer() override;

 private:
  Task<> StopInvulnerabilityLater();
  Task<> Grow();

  float _physicMass = 5;
  float _timeInvulnerableOnSpawn = 1.5f;
  Ref<PieceLayerRockRenderer> _rockRenderer;
  Ref<Collider> _collider;
  float _initialScaleFactor = 0.8f;
  float _initialWait = 0.1f;
  float _scaleAnimationDuration = 0.25f;
  bool _invulnerable = false;
};

// A boulder, which rolls reluctantly.
class PieceLayerRock : public TypedPieceLayer<PieceLayerRockDef, PieceLayerDivisibleBlockerBase> {
 public:
  void Build(Node& root);

 private:
  void OnEnableLayer() override;

  float _angularDrag = 5;
};

// The rock's woollen twin.
class PieceLayerYarnBall : public TypedPieceLayer<PieceLayerYarnBallDef, PieceLayerDivisibleBlockerBase> {
 public:
  void Build(Node& root);
};
