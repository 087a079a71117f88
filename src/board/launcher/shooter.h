#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "board/pieces/piece_creator.h"
#include "core/player/pre_level_booster_type.h"
#include "engine/animation/curve.h"
#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

class AimingLine;
class PiecesManager;
class ShooterData;
class TubeShooterAnimationHandler;

// The launcher at the top of the board. It holds the current piece, which the player slides and drops, and a
// queue of the next ones in a tube above. Its node is where the current piece waits, in the middle.
class Shooter : public Component {
 public:
  using PreLevelBoosterType = ::PreLevelBoosterType;

  static constexpr char kTemplate[] = "Shooter";

  Shooter();
  ~Shooter() override;

  Event<> BallSpawned;
  // The tutorial can wait for these two, but the launcher neither swaps nor fuses.
  Event<> BallsSwapped;
  Event<Ref<Piece>> BallFused;

  void Build(Node& root);
  void OnLateFrame() override;

  // Fills the bag from the level snapshot. It holds nothing until EnableAfterPresentation.
  void Init(PiecesManager& piecesManager);
  void Init(PiecesManager& piecesManager, Vec3 position);
  void EnableAfterPresentation();
  void EnableShooter();
  void DeInit();
  // For a retry.
  void Reset();
  // When the number of moves has changed; enable it again afterwards.
  void Regenerate();

  // Only x counts.
  void Move(Vec3 dir);
  // False, with nothing changed, while it cannot.
  bool Shoot();
  // A swipe means nothing to the launcher.
  void HandleSwipe(Vec2 /*direction*/) {}

  // The callback comes once the pieces are out of sight, and never if they are already.
  void Hide(Action callback = nullptr);
  void Show();
  void ForceHideAimingLine();
  // Of the tube.
  void SetShooterLayer(int layer);

  // Makes the next piece that power-up, or the current one if there is no next.
  void ModifyCurrentShooterPiece(PreLevelBoosterType type);
  // These tiers are relative: 1 is the value last drawn from the bag. -1 for a piece that is not held.
  int GetTierOfPieceInShooter(int index) const;
  void ChangePieceInQueue(int shooterTierPiece);
  void ChangePieceInShooter(int shooterTierPiece);
  // To another value; a power-up stays the same power-up.
  void ChangePieceInShooterRandom();
  void DestroyAllPiecesInShooter();

  // The current piece first.
  const PieceList& CurrentPieces() const { return _currentPieces; }
  Vec3 CurrentPiecePosition() const;
  Bounds GetBounds() const;
  TubeShooterAnimationHandler& TubeAnimator() const { return *_tubeAnimatorHandler; }
  bool IsFirstPieceInPlace() const;
  bool CanDoAction() const;

  // Either refuses shots: the first is the tutorial's, the second also the pause's.
  bool ShootBlocked() const { return _shootBlocked; }
  void SetShootBlocked(bool blocked) { _shootBlocked = blocked; }
  bool ActionsBlocked() const { return _actionsBlocked; }
  void SetActionsBlocked(bool blocked) { _actionsBlocked = blocked; }

 private:
  void UpdateShooterData();
  PieceValue DrawNextValue();
  PieceValue ValueOfRelativeTier(int tier) const;
  bool HasRoomForPiece() const;
  PieceDefinition DefineNewPiece(PieceValue value);
  Piece& CreateNewPiece(PieceValue value);
  Piece& AppendNextPiece();
  void CreateInitialPiece();
  void FinishFirstPieceCreation();
  void SetNewPieceInShooter(PieceValue value);
  void DestroyCurrentPieceInShooter(int index);

  void BlockInteractionsAfterAction();
  void FillQueue();
  Task<> AnimatePiecesPositioning();
  void SetPieceInPlace(int index, bool animated);
  Task<> MoveIntoCurrentPlace(Ref<Piece> piece, float seconds);
  void AnimatePieceTo(Piece& piece, Vec3 target, Action callback);
  Task<> Fly(Ref<Piece> piece, Vec3 target, Action callback);
  void StopFlights();
  void StopCurrentPieceAnimation();

  void ApplyMovement();
  Vec3 GetPiecePosition(int index) const;
  float GetStackOffsetForQueueIndex(int index) const;
  float GetCurrentColliderExtents() const;
  Ref<Piece> HeldPiece(int index) const;

  // Set in the template.
  Ref<AimingLine> _aimingLine;
  Ref<Node> _moveTransform;
  Ref<Node> _spawnPoint;
  Ref<Node> _queueInitialPos;
  Ref<Node> _shooterQueue;
  Ref<TubeShooterAnimationHandler> _tubeAnimatorHandler;

  Ref<PiecesManager> _piecesManager;
  std::unique_ptr<ShooterData> _shooterData;
  PieceList _currentPieces;
  int _ballsInQueue = 1;  // With the current one.

  bool _canShoot = false;
  bool _isShowing = true;
  bool _isFirstPieceAnimationCompleted = false;
  bool _refillWhenShown = false;
  bool _shootBlocked = false;
  bool _actionsBlocked = false;
  std::optional<PreLevelBoosterType> _rvShooterType;  // What the next piece made will be.

  std::vector<TaskHandle> _flights;
  int _activeAnimations = 0;  // The flights that have not arrived.
  TaskHandle _mainBallAnimation;
  TaskHandle _positioning;
  TaskHandle _fillQueueTimer;
  TaskHandle _hideTimer;
};
