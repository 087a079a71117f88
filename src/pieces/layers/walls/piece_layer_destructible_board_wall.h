#pragma once

#include <string_view>
#include <vector>

#include "pieces/layers/piece_layer.h"
#include "pieces/layers/walls/board_wall_art.h"
#include "pieces/layers/walls/board_wall_layer_defs.h"
#include "pieces/layers/walls/board_wall_renderers.h"

class Collider;
class RigidBody;

// What the board's wall objects read of a segment of any kind.
class IDestructibleBoardWall {
 public:
  virtual ~IDestructibleBoardWall() = default;
  virtual const PieceLayerDestructibleBoardWallDef& GetDefinition() const = 0;
  // Where the segment's shape ends, which is where the next one starts.
  virtual Vec3 EndPosition() const = 0;
  // Directions in the space of the board.
  virtual Vec3 LocalUp() const = 0;
  virtual Vec3 LocalRight() const = 0;
};

// The two colliders a segment may have, one for each side its lives can stand on.
class PieceLayerBoardWallColliderSelector : public Component {
 public:
  PieceLayerBoardWallColliderSelector(Ref<Collider> interiorCollider, Ref<Collider> exteriorCollider)
      : _interiorCollider(interiorCollider), _exteriorCollider(exteriorCollider) {}

  // The one that is there, or the exterior one when the visuals are reverted on a straight or
  // non-inverted curve, or not reverted on an inverted one.
  Ref<Collider> GetCollider(bool revertVisuals, bool invertedCurve) const;

 private:
  Ref<Collider> _interiorCollider;
  Ref<Collider> _exteriorCollider;
};

// One segment of a wall shape in the template.
class BoardWallSegment : public Component {
 public:
  BoardWallSegment(Ref<PieceLayerBoardWallRenderer> renderer,
                   Ref<PieceLayerBoardWallColliderSelector> selector, Ref<RigidBody> chainConnectionPoint)
      : _renderer(renderer), _colliderSelector(selector), _chainConnectionPoint(chainConnectionPoint) {}

  Ref<PieceLayerBoardWallRenderer> Renderer() const { return _renderer; }
  Ref<PieceLayerBoardWallColliderSelector> ColliderSelector() const { return _colliderSelector; }
  // Where a chain's end may be fastened.
  Ref<RigidBody> ChainConnectionPoint() const { return _chainConnectionPoint; }

 private:
  Ref<PieceLayerBoardWallRenderer> _renderer;
  Ref<PieceLayerBoardWallColliderSelector> _colliderSelector;
  Ref<RigidBody> _chainConnectionPoint;
};

// One shape that a wall template can take, in its segments.
struct PieceLayerDestructibleBoardWallCandidate {
  EDestructibleBoardWallAssetType _type = EDestructibleBoardWallAssetType::Straight;
  std::vector<Ref<BoardWallSegment>> _segments;
  Ref<Node> _end;

  EDestructibleBoardWallAssetType Type() const { return _type; }
  Ref<Node> End() const { return _end; }
  BoardWallSegment& GetDivision(int index) const { return *_segments.at(index); }
};

// What the breakable and the sticky wall share: a template that carries every shape, a segment that never
// moves, and damage from merges nearby, activations, explosions and the hammer and line-blast boosters.
template <class TDef>
class PieceLayerDestructibleBoardWallBase : public TypedPieceLayer<TDef>, public IDestructibleBoardWall {
 public:
  const PieceLayerDestructibleBoardWallDef& GetDefinition() const override { return this->Def(); }
  Vec3 EndPosition() const override;
  Vec3 LocalUp() const override;
  Vec3 LocalRight() const override;
  virtual void TakeDamage(int /*damage*/) {}

 protected:
  using TypedPieceLayer<TDef>::OnEnableLayer;
  using TypedPieceLayer<TDef>::GetCenterForChainToConnect;
  using TypedPieceLayer<TDef>::GetRigidBodyForChainConnect;

  // Every shape with all its segments, each with a renderer of class R.
  template <class R>
  void BuildShapes(Node& root, board_wall_art::Look look);
  void RegisterTriggers() override;
  // Picks the shape and the segment, and makes them the piece's look and collider.
  void OnEnableLayer(TDef& definition);
  // Shatters a life; at no health left the layer goes.
  void TakeDamage(PieceLayerBoardWallRenderer& renderer, int health, std::string_view soundId);
  Vec3 GetCenterForChainToConnect(const TDef& definition) const;
  Ref<RigidBody> GetRigidBodyForChainConnect(const TDef& definition);

  float _explosionForce = 8;
  float _explosionUpwardsPositionModifier = 1;
  float _timeBeforeShrink = 1.5f;
  float _shrinkTime = 0.5f;
  Ref<Collider> _straightColliderWithComplement;
  std::vector<PieceLayerDestructibleBoardWallCandidate> _candidates;
  Ref<Node> _end;
  Ref<RigidBody> _chainConnectionPoint;

 private:
  // Null when the template lacks the shape or the segment.
  BoardWallSegment* FindSegment(const TDef& definition) const;
  Vec3 InBoard(Vec3 direction) const;
};

// A wall segment that loses a life to each hit and breaks at the last.
class PieceLayerDestructibleBoardWall
    : public PieceLayerDestructibleBoardWallBase<PieceLayerDestructibleBoardWallDef> {
 public:
  void Build(Node& root);
  void TakeDamage(int damage) override;
  Vec3 GetCenterForChainToConnect() const override;
  Ref<RigidBody> GetRigidBodyForChainConnect() override;

 private:
  void OnEnableLayer() override;

  Ref<PieceLayerDestructibleBoardWallRenderer> _pieceLayerDestructibleBoardWallRenderer;
};
