#pragma once

#include <string>
#include <vector>

#include "engine/physics/rigid_body.h"
#include "pieces/layers/chains/chain_base.h"
#include "pieces/layers/piece_layer.h"

class Animator;

// When a golden chain breaks. Level files store the numbers.
enum class EDestructionMode { All = 0, Any = 1 };

// A golden chain as data: its two ends, its links, first end first, and when it breaks. An id of -1 is a
// fixed point.
class PieceLayerChainDefV2 : public LayerDefOf<PieceLayerTypes::ChainV2> {
 public:
  int Anchor1Id() const { return _anchor1Id; }
  void SetAnchor1Id(int id) { _anchor1Id = id; }
  int Anchor2Id() const { return _anchor2Id; }
  void SetAnchor2Id(int id) { _anchor2Id = id; }
  Vec3 Anchor1Pos() const { return _anchor1Pos; }
  void SetAnchor1Pos(Vec3 position) { _anchor1Pos = position; }
  Vec3 Anchor2Pos() const { return _anchor2Pos; }
  void SetAnchor2Pos(Vec3 position) { _anchor2Pos = position; }
  const std::vector<ChainLinkDef>& Links() const { return _linkDefs; }
  void SetLinks(std::vector<ChainLinkDef> links) { _linkDefs = std::move(links); }
  EDestructionMode DestructionMode() const { return _destructionMode; }
  void SetDestructionMode(EDestructionMode mode) { _destructionMode = mode; }

  // Such as "ChainV2_8".
  std::string GetName() const override;
  bool IsOK() const override { return !_linkDefs.empty(); }
  void Fields(Archive& archive) override;

 private:
  int _anchor1Id = -1;
  int _anchor2Id = -1;
  Vec3 _anchor1Pos{0};
  Vec3 _anchor2Pos{0};
  std::vector<ChainLinkDef> _linkDefs;
  EDestructionMode _destructionMode = EDestructionMode::Any;
};

// A golden link: only the upright ones collide, and when it tears it is flung off round about straight up.
class LinkV2 : public ChainLink {
 public:
  static LinkV2& Make(Node& node);
  void SetHorizontal(bool horizontal);
  void BreakJointsAndExplode() override;

 private:
  float _minExplosionForce = 0.7f;
  float _maxExplosionForce = 1.1f;
  float _deviationAngle = 35;  // Degrees either side of straight up.
  ForceMode _explosionForceMode = ForceMode::Impulse;
};

// Every link of a golden chain tears at once, and the sound plays once.
class ChainDestructionEffectV2 : public ChainDestructionEffect {
 public:
  using ChainDestructionEffect::ChainDestructionEffect;

 private:
  void Tear() override;
};

// A golden chain. It holds its anchor pieces upright, and breaks when one of them leaves the board or only
// when all have, as its definition says.
class ChainV2 : public ChainBase {
 public:
  // Once the chain is built.
  Event<> ChainCreated;

  void Build(Node& root);
  void Create(Ref<Piece> piece1, Ref<Piece> piece2, Vec3 anchor1Pos, Vec3 anchor2Pos,
              const std::vector<ChainLinkDef>& linkDefs, Action destroyCallback);
  void RemoveAnchor(const Node& removedObject, bool needsAllAnchorToDestroy);
  // Without the effect: the links go at once.
  void DestroyChain();

  Node& Anchor1Transform() const;
  Node& Anchor2Transform() const;

 private:
  void AddAnchor(Ref<Piece>& slot, Piece& piece, ChainLink& link);
  // From that end inwards, up to the first link that was already on.
  void SwitchCollidersOnFrom(bool firstEnd);

  Ref<Animator> _boltsAnimator;
};

// The layer of a piece that is a golden chain. Nothing hits it.
class PieceLayerChainV2 : public TypedPieceLayer<PieceLayerChainDefV2> {
 public:
  void Build(Node& root);

  const PieceLayerChainDefV2& ChainDef() const { return Def(); }
  ChainV2& GetChain() const { return *_chain; }

  void RelatePieces(Ref<Piece> piece1, Ref<Piece> piece2);
  void RemoveAnchorFromChain(const Piece& removedPiece);

 private:
  void OnEnableLayer() override;
  void OnDisableLayer() override;
  void CreateChainFromAnchors(Ref<Piece> piece1, Ref<Piece> piece2);

  Ref<ChainV2> _chain;
};
