#pragma once

#include <string>
#include <vector>

#include "engine/render/material.h"
#include "pieces/layers/chains/chain_base.h"
#include "pieces/layers/piece_layer.h"

class Animator;

// A steel chain as data: its two ends and its links, first end first. An id of -1 is a fixed point.
class PieceLayerChainDef : public LayerDefOf<PieceLayerTypes::Chain> {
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

  // Such as "Chain_8".
  std::string GetName() const override;
  bool IsOK() const override { return !_linkDefs.empty(); }
  void Fields(Archive& archive) override;

 private:
  int _anchor1Id = -1;
  int _anchor2Id = -1;
  Vec3 _anchor1Pos{0};
  Vec3 _anchor2Pos{0};
  std::vector<ChainLinkDef> _linkDefs;
};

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
  // Without the effect: the links go at once.
  void DestroyChain();

 private:
  // Links inside an anchor ball would push it about.
  void ClearOverlaps(Piece& piece);

  Ref<Animator> _boltsAnimator;
};

// The layer of a piece that is a steel chain. Nothing hits it: it goes when the pieces it holds have left.
class PieceLayerChain : public TypedPieceLayer<PieceLayerChainDef> {
 public:
  void Build(Node& root);

  const PieceLayerChainDef& ChainDef() const { return Def(); }
  Chain& GetChain() const { return *_chain; }

  // With the pieces that the definition's ids name; either may be null.
  void RelatePieces(Ref<Piece> piece1, Ref<Piece> piece2);
  void RemoveAnchorFromChain(const Piece& removedPiece);

 private:
  void OnEnableLayer() override;
  void OnDisableLayer() override;
  // A ball that hangs from a chain has a steely sheen.
  void ChangeMaterial(const Ref<Piece>& piece);
  void CreateChainFromAnchors(Ref<Piece> piece1, Ref<Piece> piece2);

  Ref<Chain> _chain;
  Material _ballMaterial;
};
