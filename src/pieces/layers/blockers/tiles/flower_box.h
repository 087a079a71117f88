#pragma once

#include "engine/async/task.h"
#include "pieces/layers/blockers/piece_layer_blocker.h"
#include "pieces/layers/blockers/tiles/piece_layer_tile_renderer.h"
#include "pieces/rendering/piece_layer_broken_renderer.h"

class PieceLayerFlowerBoxDef : public LayerDefOf<PieceLayerTypes::FlowerBox, PieceLayerBlockerDef> {};

// A group of flower boxes as data: their one health, and their piece ids.
class PieceLayerFlowerBoxLeadDef : public LayerDefOf<PieceLayerTypes::FlowerBoxLead> {
 public:
  int Health() const { return _health; }
  const std::vector<int>& MembersID() const { return _membersID; }
  bool IsOK() const override { return _health > 0 && !_membersID.empty(); }
  void Fields(Archive& archive) override;

 private:
  int _health = 5;
  std::vector<int> _membersID;
};

// A square of a planter.
class PieceLayerFlowerBoxRenderer : public PieceLayerTileRenderer {
 public:
  void Build(Node& node);
  int HealthPiecesCount() const { return _brokenRendererTemplate.HealthPiecesCount(); }
  void Break(float size) { _brokenRendererTemplate.CreateEffect(GetNode(), size); }

 private:
  Mesh GroundMesh(EVisualType shape) const override;
  Mesh GrowthMesh(int stage) const override;

  BrokenTemplate _brokenRendererTemplate;
};

// The unseen piece that makes its flower boxes take every hit together, and one blast count once.
class PieceLayerFlowerBoxLead : public TypedPieceLayer<PieceLayerFlowerBoxLeadDef> {
 public:
  void Build(Node&) {}
  // Pieces that are null or no flower boxes are left out.
  void Setup(const std::vector<Ref<Piece>>& members);
  const std::vector<int>& GetMembersID() const { return Def().MembersID(); }
  int GetHealth() const { return Def().Health(); }
  void OnNotifyDamage(int damage);
  void ActivateHighlight(const Material& material) override;
  void DeactivateHighlight() override;

 private:
  void RegisterTriggers() override;
  void OnEnableLayer() override;
  Task<> BeInvulnerable();

  float _timeInvulnerableAfterHit = 0.25f;
  std::vector<Ref<Piece>> _members;
  bool _invulnerable = false;
  bool _highlightActive = false;
};

// A fixed tile that passes its hits on to its lead; without one it ignores them.
class PieceLayerFlowerBox : public PieceLayerBlocker<PieceLayerFlowerBoxDef> {
 public:
  void Build(Node& root);
  void Setup(Piece& lead, int health);
  // Projectiles treat the boxes of one lead as one target.
  int IdLead() const { return _idLead; }
  bool TakeDamage(int damage) override;
  void ActFromDamage(int damage);
  void ActivateHighlight(const Material& material) override;
  void DeactivateHighlight() override;

 private:
  void OnEnableLayer() override;
  void OnInitForUi(UIType) override { _flowerBoxRenderer->SetHealth(1); }
  void ShowHealth();
  Task<> InitializeAccordingToNeighbours();
  Ref<PieceLayerFlowerBoxLead> Lead() const;

  Ref<Collider> _boxCollider;
  Ref<PieceLayerFlowerBoxRenderer> _flowerBoxRenderer;
  Ref<Piece> _lead;
  int _idLead = -1;
};
