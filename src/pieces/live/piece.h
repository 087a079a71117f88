#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/reactive.h"
#include "engine/async/task.h"
#include "pieces/layers/piece_layers.h"
#include "pieces/live/piece_logic.h"
#include "pieces/live/piece_physics.h"

class PieceAttachedVisual;
class PieceBehaviors;
class PiecesSkinData;

// A ball or special piece on the board, in the launcher or on display: the one object that the rest of the
// game holds. Pieces are pooled and handed out again at once, so every Ref to one turns null when it goes
// back. Keep a Ref<Piece> across frames, never a pointer or one of its parts, and test it before use.
class Piece : public Component {
 public:
  using ReadyCallback = std::function<void(Piece&)>;
  static constexpr char kTemplate[] = "Piece";

  // Fires while a booster's finger rests on the piece.
  Subject<> PieceHighlighted;

  void Build(Node& root);
  void OnFrame() override;
  // Its layers, bound to the definition's, must have been added.
  void Init(PieceDefinition def, const PiecesSkinData& skins, ReadyCallback onPieceReadyToAct,
            float scaleFactor);
  void Reset();
  void OnReturnedToPool() { RenewId(); }

  bool IsValid() const { return _valid; }
  PieceDefinition& GetPieceDefinition() { return _pieceDefinition; }
  const PieceDefinition& GetPieceDefinition() const { return _pieceDefinition; }
  PieceLogic& GetPieceLogic() { return _pieceLogic; }
  const PieceLogic& GetPieceLogic() const { return _pieceLogic; }
  PiecePhysics& GetPiecePhysics() const { return *_piecePhysics; }
  PieceRenderer& GetPieceRenderer() const { return *_pieceRenderer; }
  PieceLayers& GetPieceLayers() const { return *_pieceLayers; }
  PieceBehaviors& GetPieceBehaviors() const { return *_pieceBehaviors; }

  int Id() const { return _pieceDefinition.Id(); }
  PieceValue Value() const { return _pieceDefinition.GetPieceValue(); }
  Vec3 Position() const { return GetNode().Position(); }
  Ref<PieceLayer> ActiveLayer() const { return _pieceLayers->ActiveLayer(); }
  bool HasActiveLayer() const { return _pieceLayers->HasActiveLayer(); }
  // Its active layer is gone or has just broken.
  bool IsDisabled() const { return _pieceLayers->IsDisabled(); }
  bool IsUI() const { return _pieceLogic.IsUI(); }
  bool IsBall() const;
  bool IsPowerUp() const;
  bool HavePieceAbove() const;

  // The local scale; a ball's is its diameter.
  Vec3 PieceScale() const { return GetNode().LocalScale(); }
  void SetPieceScale(Vec3 scale) { GetNode().SetLocalScale(scale); }
  // The skin's scale for its value, times the board's factor.
  Vec3 InitialScale() const { return _initialScale; }
  float ScaleFactor() const { return _scaleFactor; }
  void DoBallsScaleTransition(float time, float previousScaleFactor, float newScaleFactor);

  void InShooter();
  // Keeps the whole piece within the launcher's travel.
  void MoveTo(Vec3 position);
  void Shoot(Vec3 startSpeed);
  void PrepareForPreviewInSpawner(bool haveRandomInitialRotation);
  void PrepareForSpawnFromSpawner(float defaultAngularDrag, Vec3 startSpeed);
  void Explode(float force, Vec3 position, float radius) { _piecePhysics->Explode(force, position, radius); }
  void Disappear();
  void EnterLoadingState();
  void ExitLoadingState();
  void InitForUi(UIType uiType);
  void ResetFromUi();

  // The body is let go with the last of these reasons. Display pieces are never held.
  void ReserveAndLockPhysics(std::string_view reason);
  void UnReserveAndUnlockPhysics(std::string_view reason);

  // Whether the active layer reacted.
  bool ReceiveTrigger(TriggerTypes type, TriggerArgs args = {}) {
    return _pieceLayers->ReceiveTrigger(type, args);
  }
  void ReadyToAct();
  void ActivateUnderBoosterFinger() { PieceHighlighted.OnNext(); }
  void ActivateHighlight(const Material& material);
  void DeactivateHighlight();

  Vec3 GetCenterForChainToConnect() const;
  Ref<RigidBody> PrepareForChainToConnect();

  // The visuals may be null.
  void LockToStickyWall(float drag, float angularDrag, float massToAdd,
                        Ref<PieceAttachedVisual> contactVisual);
  void UnLockFromStickyWall(float drag, float angularDrag, float massToAdd);
  // A shot piece lands at its first touch of a piece or a border, or once water holds it still.
  void FinishFalling();
  void SetInWater(float drag, float angularDrag, Ref<PieceAttachedVisual> waterVisual);
  void SetOutOfWater(float defaultDrag, float defaultAngularDrag);

 private:
  void OnCollision(const Contact& contact);
  void CollisionStay(const Contact& contact);
  void CollisionExit(const Contact& contact);
  Task<> ScaleTo(Vec3 endScale, float time);

  PiecePhysics* _piecePhysics = nullptr;
  PieceRenderer* _pieceRenderer = nullptr;
  PieceLayers* _pieceLayers = nullptr;
  PieceBehaviors* _pieceBehaviors = nullptr;
  PieceDefinition _pieceDefinition;
  PieceLogic _pieceLogic{_pieceDefinition};
  bool _valid = false;
  float _clampXPosition = 3.5f;
  float _scaleFactor = 1;
  Vec3 _initialScale{1};
  ReadyCallback _onReadyToAct;
  std::vector<std::string> _physicsLocks;
};
