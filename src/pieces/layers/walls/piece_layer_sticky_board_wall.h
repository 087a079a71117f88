#pragma once

#include <vector>

#include "board/stickiness/stickiness_properties.h"
#include "engine/async/task.h"
#include "pieces/layers/walls/piece_layer_destructible_board_wall.h"

// A wall segment with one sticky face, which holds the pieces that bump into it until they have been apart
// from it for a moment, or the wall breaks. It loses lives as a breakable wall does.
class PieceLayerStickyBoardWall : public PieceLayerDestructibleBoardWallBase<PieceLayerStickyBoardWallDef> {
 public:
  void Build(Node& root);
  void TakeDamage(int damage) override;
  Vec3 GetCenterForChainToConnect() const override;
  Ref<RigidBody> GetRigidBodyForChainConnect() override;

  // Forgets a piece that has left the board.
  void RemoveFromStoredPieces(const Piece& piece);
  // The held piece whose collider that is; null if there is none.
  Ref<Piece> PieceAlreadyStored(const Collider& collider) const;
  bool IsCollisionInTheStickySide(Vec3 dirWallToPiece) const;
  const StickinessProperties& GetStickinessProperties() const { return _stickinessProperties; }
  const std::vector<Ref<Piece>>& StickedPieces() const { return _stickedPieces; }

 private:
  void OnEnableLayer() override;
  void OnDisableLayer() override;
  void OnCollision(const Contact& contact) override { HandleContact(contact); }
  void OnCollisionInStay(const Contact& contact) override { HandleContact(contact); }
  void OnCollisionExxit(const Contact& contact) override;
  void HandleContact(const Contact& contact);
  Task<> Release(Ref<Piece> piece);

  StickinessProperties _stickinessProperties;
  float _timeWithNoCollisionToUnstick = 0.2f;
  Ref<PieceLayerBoardWallRenderer> _pieceLayerBoardWallRenderer;
  std::vector<Ref<Piece>> _stickedPieces;
  Vec3 _normal{0};
  StickinessCollisionData _lastCollisionData;
};
