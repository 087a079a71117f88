#pragma once

#include "engine/render/material.h"
#include "pieces/layers/chains/chain_base.h"
#include "pieces/layers/piece_layer.h"

class Animator;

// A steel chain as data.
class PieceLayerChainDef : public LayerDefOf<PieceLayerTypes::Chain, PieceLayerChainDefBase> {};

// A steel link: when it tears it is thrown straight up.
class Link : public ChainLink {
 public:
  static Link& Make(Node& node);
  void SetHorizontal(bool horizontal) { TurnHorizontal(horizontal); }
  void BreakJointsAndExplode() override;

 private:
  float _explosionForce = 36;
  float _upwardsModifier = 1;
};

// A steel chain. Its balls hang from it; it drops an end whose anchor piece leaves the board, and breaks
// when none is left.
class Chain : public ChainBase {
 public:
  void Build(Node& root);
  void Create(Ref<Piece> piece1, Ref<Piece> piece2, Vec3 anchor1Pos, Vec3 anchor2Pos,
              const std::vector<ChainLinkDef>& linkDefs, Action destroyCallback);
  // Nothing unless the object is one of the anchor pieces' nodes.
  void RemoveAnchor(const Node& removedObject);

 private:
  // Links inside an anchor ball would push it about, so they pass through it.
  void ClearOverlaps(Piece& piece);

  Ref<Animator> _boltsAnimator;
};

// The layer of a piece that is a steel chain: it goes when the pieces it holds have all left.
class PieceLayerChain : public TypedPieceLayer<PieceLayerChainDef, ChainPieceLayer> {
 public:
  void Build(Node& root) { BuildChain<Chain>(root); }

  const PieceLayerChainDef& ChainDef() const { return Def(); }
  Chain& GetChain() const { return static_cast<Chain&>(BaseChain()); }

  // With the pieces that the definition's ids name; either may be null.
  void RelatePieces(Ref<Piece> piece1, Ref<Piece> piece2);
  void RemoveAnchorFromChain(const Piece& removedPiece);

 private:
  // A ball that hangs from a chain has a steely sheen.
  void ChangeMaterial(const Ref<Piece>& piece);
  void CreateChainFromAnchors(Ref<Piece> piece1, Ref<Piece> piece2);

  Material _ballMaterial;
};
