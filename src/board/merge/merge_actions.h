#pragma once

#include "board/actions/piece_system_action.h"
#include "engine/base/math.h"

class Curve;
class HapticManager;
class OrbSystem;
class Piece;
class PieceLayer;
class PieceLogic;
class PiecesManager;

// Draws two pieces together and makes one of the next value, which grows from the first.
class PieceSystemActionMerge : public PieceSystemAction {
 public:
  static constexpr char ReservedReason[] = "Merging";

  // The orb and the haptics may be null.
  PieceSystemActionMerge(Piece& piece0, Piece& piece1, PiecesManager& piecesManager, Ref<OrbSystem> orbSystem,
                         Ref<HapticManager> hapticManager);

  void Update() override;

 private:
  void InitMerge();
  void SetPowerupsForMerge();
  void MovePiecesTogether();
  void MoveLayer(PieceLayer& layer, Quat rotation, float timeToMove, const Curve& curve);
  void CheckPiecesMoved(PieceLogic& logic);
  bool ArePiecesWhole() const;
  void ReleasePieces();
  void DoMerge();
  void TriggerMerge();
  void CreatePiece();

  Ref<Piece> _piece0;
  Ref<Piece> _piece1;
  PiecesManager& _piecesManager;
  Ref<OrbSystem> _orbSystem;
  Ref<HapticManager> _hapticManager;
  Vec3 _rotationAxis{0};
  Vec3 _mergePos{0};
  int _piecesToArrive = 0;
};

// Replaces a ball by one of the next value, at once.
class PieceIncValueAction : public PieceSystemAction {
 public:
  PieceIncValueAction(Piece& piece, PiecesManager& piecesManager);

 private:
  static void DoIncValue(Ref<Piece> piece, PiecesManager& piecesManager);
};
