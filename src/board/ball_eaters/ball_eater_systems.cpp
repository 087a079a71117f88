/*
 * Feeds merged balls to the eaters of a level and opens room locks. The ball eater system collects
 * its eaters once, hears of each created ball through an event, and gives it to the first eater
 * that wants it. An action then sees the ball through being swallowed and calls back into
 * CheckLives, which damages the eater or removes it; a spent present box gets a second action that
 * hands out its gifts. Balls made during a board transition wait in a list until it ends. The room
 * lock system works apart from this and polls on each update.
 */
#include "board/ball_eaters/ball_eater_systems.h"

#include "board/actions/piece_system_action.h"
#include "board/orbs/orb_system.h"
#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "engine/engine.h"
#include "level/controller/level_hud.h"
#include "level/rules/goals/goals_system.h"
#include "level/stage/multiple_room_level_system.h"
#include "level/stage/object_manager.h"
#include "pieces/layers/ball_eaters/piece_layer_lock.h"
#include "pieces/layers/ball_eaters/piece_layer_present_box.h"

namespace {

// Takes a ball out of play, and off the board once the eater has swallowed it.
class BallEaterEatBallAction : public PieceSystemAction {
 public:
  // Locks the ball and turns its collisions off before the eater starts on it. The eater's
  // callback holds a Ref to the action, so a late call after the action has gone does nothing.
  BallEaterEatBallAction(BallEaterEntry eater, Piece& pieceToEat, Action onEatCallback,
                         PiecesManager& piecesManager)
      : _eater(eater),
        _pieceToEat(pieceToEat),
        _onEatCallback(std::move(onEatCallback)),
        _piecesManager(piecesManager) {
    // Held, or the end of its birth would hand it back to physics in mid-flight.
    pieceToEat.ReserveAndLockPhysics("Eaten");
    pieceToEat.GetPieceLogic().SetEatenState();
    pieceToEat.GetPiecePhysics().EnableCollisions(false);
    eater.ballEater->EatBall(pieceToEat, [self = Ref(this)] {
      if (self) self->DestroyBallAndNotify();
    });
  }

  // An eater that is smashed while it swallows never calls back.
  void Update() override {
    // The Finished test keeps a last update from destroying the ball a second time. On this path
    // _onEatCallback isn't run, as there is no eater left to lose a life.
    if (!Finished() && !_eater.Exists()) DestroyBall();
  }

 private:
  // Collisions are turned on again before the piece is given up, undoing what the constructor did,
  // so that a piece that is used again doesn't start without them.
  void DestroyBall() {
    if (_pieceToEat) _pieceToEat->GetPiecePhysics().EnableCollisions(true);
    _piecesManager.DestroyPiece(_pieceToEat);
    FinishAction();
  }

  // The ball goes first, so CheckLives runs when the meal is complete and this action has
  // finished.
  void DestroyBallAndNotify() {
    DestroyBall();
    _onEatCallback();
  }

  BallEaterEntry _eater;
  Ref<Piece> _pieceToEat;
  Action _onEatCallback;
  PiecesManager& _piecesManager;
};

// Opens an emptied present box: as it bursts it turns pieces of the board into power-ups, and when its clip
// ends the box goes.
class PresentBoxSystemAction : public PieceSystemAction {
 public:
  // Copies the piece, the amount and the position out of the box, because CheckLives calls
  // DestroyBallEater on it right after this and the clip's callbacks come later.
  PresentBoxSystemAction(OrbSystem& orbSystem, LevelHud& hudController, PiecesManager& piecesManager,
                         PieceLayerPresentBox& box)
      : _orbSystem(orbSystem),
        _hudController(hudController),
        _piecesManager(piecesManager),
        _piece(box.GetPiece()),
        _amount(box.Def().ConvertAmount()),
        _pos(box.Position()) {
    box.SetActing("Opening");  // The level must not end before the gifts are out.
    box.GetPresentBoxRenderer().SetAnimationActions(
        [self = Ref(this)] {
          if (self) self->PerformBeforeBeingDestroyed();
        },
        [self = Ref(this)] {
          if (self) self->OnAnimationEnd();
        });
  }

 private:
  void PerformBeforeBeingDestroyed() {
    // Each round asks for one more piece. If the board runs out, the rest of the gifts are
    // dropped: with an amount of 3 and only two pieces to be had, two are converted.
    for (int gift = 0; gift < _amount; ++gift) {
      std::shared_ptr<PieceLayerDef> layer;
      const Ref<Piece> piece = _orbSystem.GetPieceToTransformAccordingToOrbSpawnDef(layer);
      if (!piece) return;
      // The feedback may end after this action has gone, so its callback keeps nothing of the
      // action: it shares ownership of the layer definition and tests its Ref to the orb system.
      _hudController.PlayPresentBoxConvertingPieceFeedback(
          _pos, piece, layer->LayerType(), [orb = Ref(&_orbSystem), piece, layer](auto&&...) {
            if (orb) orb->OnConvertPieceFeedbackFinishes(piece, *layer);
          });
    }
  }

  // CheckLives leaves the box's piece alone and relies on this call to remove it.
  void OnAnimationEnd() {
    _piecesManager.DestroyPiece(_piece);
    FinishAction();
  }

  OrbSystem& _orbSystem;
  LevelHud& _hudController;
  PiecesManager& _piecesManager;
  Ref<Piece> _piece;
  int _amount;
  Vec3 _pos;
};

// The pieces of later rooms are hidden, and must wait for their turn.
bool Wants(const BallEaterEntry& entry, PieceValue value) {
  // A board object has no piece, so the test for an active node applies to piece eaters only.
  if (!entry.Exists() || (entry.piece && !entry.piece->GetNode().IsActive())) return false;
  return entry.ballEater->CanEatPiece(value);
}

}  // namespace

// A board object never has a piece, so its flag stands in for one. For a piece eater both the
// piece and its enabled layer must still be there.
bool BallEaterEntry::Exists() const {
  return (isBoardObject || piece) && ballEater && ballEater->IsEnabled();
}

PieceBallEaterSystem::PieceBallEaterSystem(PiecesManager& piecesManager, const ObjectManager& objectManager,
                                           OrbSystem& orbSystem, LevelHud& hudController)
    : GamePlaySystem(piecesManager), _orbSystem(orbSystem), _hudController(hudController) {
  _ballCreated =
      piecesManager.OnPieceCreatedBallEater.Subscribe([this](Ref<Piece> piece) { CheckBallEaters(piece); });
  // Pieces are entered before board objects, and the search takes the first match, so a piece
  // eater wins when both want the same ball. The list is filled only here; an eater that appears
  // later isn't in it.
  for (const Ref<Piece>& piece : piecesManager.GameplayPieces()) {
    if (const auto eater = piece->ActiveLayer().As<IBallEater>()) _entries.push_back({eater, piece});
  }
  for (const Ref<IBallEater>& eater : objectManager.GetAllObjectsWithComponent<IBallEater>()) {
    _entries.push_back({.ballEater = eater, .isBoardObject = true});
  }
}

// Unpauses first and moves the waiting list out, so balls created while these are checked go
// straight to the check and can't change the list being walked. A ball may have gone during the
// pause, hence the test.
void PieceBallEaterSystem::OnBoardTranstionEnd() {
  _paused = false;
  for (const Ref<Piece>& piece : std::exchange(_piecesCreatedDuringPause, {})) {
    if (piece) CheckValidatedPiece(*piece);
  }
}

void PieceBallEaterSystem::CheckBallEaters(Ref<Piece> target) {
  if (!target || !target->GetPieceLayers().HasLayerByType(PieceLayerTypes::Merge)) return;
  if (_paused) {
    _piecesCreatedDuringPause.push_back(target);
  } else {
    CheckValidatedPiece(*target);
  }
}

void PieceBallEaterSystem::CheckValidatedPiece(Piece& target) {
  // Tested now and not when the ball was created, so a ball that waited out a transition is judged
  // by its present state.
  if (!target.GetPieceLogic().IsPlayable()) return;
  const auto taker = std::ranges::find_if(
      _entries, [&](const BallEaterEntry& entry) { return Wants(entry, target.Value()); });
  if (taker == _entries.end()) return;
  // The callback needs its own copy of the entry: by the time it runs, the element in _entries may
  // have moved or been erased.
  _actions.push_back(std::make_shared<BallEaterEatBallAction>(
      *taker, target, [this, entry = *taker] { CheckLives(entry); }, _piecesManager));
}

// Runs after each swallowed ball. With 1 life left the eater is only told of the damage and stays
// in the list; at 0 it is taken off the list before it is destroyed, so no further ball is offered
// to it. The argument is the callback's copy, not an element of _entries, and so survives the
// erase.
void PieceBallEaterSystem::CheckLives(const BallEaterEntry& entry) {
  if (!entry.Exists()) return;
  if (entry.ballEater->Lives() > 0) return entry.ballEater->OnDamaged();
  std::erase(_entries, entry);
  if (const auto box = entry.ballEater.As<PieceLayerPresentBox>()) {
    // Must be built before DestroyBallEater, since its constructor reads the box and hooks into
    // its renderer.
    _actions.push_back(
        std::make_shared<PresentBoxSystemAction>(_orbSystem, _hudController, _piecesManager, *box));
    return entry.ballEater->DestroyBallEater();
  }
  entry.ballEater->DestroyBallEater();
  _piecesManager.DestroyPiece(entry.piece);
}

PieceRoomLockSystem::PieceRoomLockSystem(PiecesManager& piecesManager, GoalsSystem& goalsSystem,
                                         MultipleRoomLevelSystem& multipleRoomLevelSystem)
    : GamePlaySystem(piecesManager),
      _goalsSystem(goalsSystem),
      _multipleRoomLevelSystem(multipleRoomLevelSystem) {}

// Opens at most one lock per update and returns as soon as the transition has been started. A lock
// that isn't idle yet is passed over and looked at again on the next update.
void PieceRoomLockSystem::OnUpdate() {
  if (_multipleRoomLevelSystem.IsBoardTransitioning() || !_goalsSystem.HaveWonCurrentRoom()) return;
  for (const Ref<Piece> piece : _piecesManager.GetPieceFinder().GetPiecesWithLayer(PieceLayerTypes::Lock)) {
    const auto lock = piece->GetPieceLayers().GetActiveLayer<PieceLayerLock>();
    if (!lock || !lock->Def().RoomLock() || !piece->GetPieceLogic().IsIdle()) continue;
    lock->DestroyBallEater();
    _piecesManager.DestroyPiece(piece);
    _multipleRoomLevelSystem.OnBoardTransitionStart();
    return;
  }
}
