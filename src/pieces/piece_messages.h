#pragma once

#include "engine/base/object.h"
#include "pieces/model/piece_layer_types.h"

class Piece;
class PieceLayer;
struct StickinessCollisionData;
struct StickinessProperties;

// What happens to pieces. A plain pointer in a message is good only while the message is being delivered.
namespace GlobalGameMessages::GameplayMessages {

// A merge or an upgrade has made this piece.
struct PieceCreatedMessage {
  Ref<Piece> piece;
};

// The piece is leaving the board; it is still whole.
struct PieceRemovedMessage {
  Ref<Piece> piece;
};

// The only way in which goals learn of a broken blocker.
struct PieceLayerRemovedMessage {
  Ref<Piece> piece;
  Ref<PieceLayer> layer;
};

// Sent for each of the two pieces of a merge.
struct PieceMergedMessage {
  Ref<Piece> piece;
};

// The piece is about to be replaced by one of the next value.
struct PieceIncValueMessage {
  Ref<Piece> piece;
};

struct Piece2048Created {
  Ref<Piece> piece;
};

struct ShootPerformedMessage {
  Ref<Piece> ShootPiece;
};

// Sent for every new piece in the launcher.
struct PieceInShooterReplacedWithPowerupMessage {
  PieceLayerTypes type{};
  bool fromRV = false;
};

struct StickPieceMessage {
  Ref<Piece> AffectedPiece;
  const StickinessProperties* Properties = nullptr;
  const StickinessCollisionData* CollisionData = nullptr;
};

struct UnStickPieceMessage {
  int AffectedPieceId = 0;
};

}  // namespace GlobalGameMessages::GameplayMessages
