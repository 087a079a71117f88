#pragma once

#include <vector>

#include "engine/physics/rigid_body.h"
#include "pieces/layers/chains/chain_base.h"
#include "pieces/layers/piece_layer.h"

class Animator;

// When a golden chain breaks. Level files store the numbers.
enum class EDestructionMode { All = 0, Any = 1 };

// A golden chain as data, with when it breaks.
class PieceLayerChainDefV2 : public LayerDefOf<PieceLayerTypes::ChainV2, PieceLayerChainDefBase> {
 public:
  EDestructionMode DestructionMode() const { return _destructionMode; }
  void SetDestructionMode(EDestructionMode mode) { _destructionMode = mode; }

  void Fields(Archive& archive) override;

 private:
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
  // The bolts come back for the chain's next use.
  void DestroyChain() override;

  Node& Anchor1Transform() const;
  Node& Anchor2Transform() const;

 private:
  void AddAnchor(Ref<Piece>& slot, Piece& piece, ChainLink& link);
  // From that end inwards, up to the first link that was already on.
  void SwitchCollidersOnFrom(bool firstEnd);

  Ref<Animator> _boltsAnimator;
};

// The layer of a piece that is a golden chain.
class PieceLayerChainV2 : public TypedPieceLayer<PieceLayerChainDefV2, ChainPieceLayer> {
 public:
  void Build(Node& root) { BuildChain<ChainV2>(root); }

  const PieceLayerChainDefV2& ChainDef() const { return Def(); }
  ChainV2& GetChain() const { return static_cast<ChainV2&>(BaseChain()); }

  void RelatePieces(Ref<Piece> piece1, Ref<Piece> piece2);
  void RemoveAnchorFromChain(const Piece& removedPiece);

 private:
  void CreateChainFromAnchors(Ref<Piece> piece1, Ref<Piece> piece2);
};
