/*
 * Turns a ready dynamite or star layer into an action that waits for the layer's own callbacks and
 * then acts on the board. Each system picks out its layer type and queues an action, whose
 * constructor starts the layer's sequence. Update ends the action early if the piece disappears
 * first. Pieces are held as Ref and tested again after calls that can remove them.
 */
#include "board/powerups/dynamite_and_star_systems.h"

#include "board/actions/action_explosion_helper.h"
#include "board/actions/piece_system_action.h"
#include "board/pieces/pieces_manager.h"
#include "pieces/layers/powerups/piece_layer_dynamite.h"
#include "pieces/layers/powerups/piece_layer_star.h"
#include "pieces/live/piece.h"

namespace {

// One dynamite, from the lit fuse to the ball that it leaves.
class PieceSystemActionDynamite : public PieceSystemAction {
 public:
  PieceSystemActionDynamite(Piece& piece, PieceLayerDynamite& dynamite, PiecesManager& piecesManager,
                            CinemachineCameraController& cameraController)
      : _dynamitePiece(piece),
        _dynamite(dynamite),
        _piecesManager(piecesManager),
        _cameraController(cameraController) {
    // The callback may come when this action is already gone, so it holds a Ref and tests it
    // before use.
    dynamite.Explode([self = Ref(this)] {
      if (self) self->SpreadDamageAndFinish();
    });
  }

  void Update() override {
    if (!_dynamitePiece) FinishAction();
  }

 private:
  void SpreadDamageAndFinish() {
    ActionExplosionHelper::OnExplosionBase(_piecesManager, _cameraController, _dynamitePiece,
                                           _dynamite->Position(), _dynamite->DamageActionRadius(),
                                           _dynamite->PhysicActionRadius(), _dynamite->ShockWaveForce(),
                                           _dynamite->ShakeIntensity(), _dynamite->ShakeDuration());
    // The piece is tested again because the blast has just run. The new ball is modelled on the
    // piece, so it must be made before DestroyPiece.
    if (_dynamitePiece && _dynamite->HasToCreateBall()) {
      _piecesManager.CreateUpgradedAnimatedBallWithNoDamage(*_dynamitePiece, axis::Left);
    }
    _piecesManager.DestroyPiece(_dynamitePiece);
    FinishAction();
  }

  Ref<Piece> _dynamitePiece;
  Ref<PieceLayerDynamite> _dynamite;
  PiecesManager& _piecesManager;
  CinemachineCameraController& _cameraController;
};

// One star, from its first light to the ball that it leaves.
class PieceSystemActionStar : public PieceSystemAction {
 public:
  PieceSystemActionStar(Piece& piece, PieceLayerStar& star, PiecesManager& piecesManager)
      : _starPiece(piece), _star(star), _piecesManager(piecesManager) {
    const Ref self(this);
    star.ConsumeStart(
        [self](const PieceList& affectedPieces) {
          if (self) self->OnSpreadAction(affectedPieces);
        },
        [self] {
          if (self) self->FinishAction();
        });
  }

  void Update() override {
    if (!_starPiece) FinishAction();
  }

 private:
  void OnSpreadAction(const PieceList& affectedPieces) {
    for (const Ref<Piece>& piece : affectedPieces) {
      if (!piece || piece->IsDisabled() || piece->IsUI()) continue;
      piece->ReceiveTrigger(TriggerTypes::Active);
      // Active goes first and may use the piece up, so the second trigger is sent just to a
      // survivor.
      if (piece) piece->ReceiveTrigger(TriggerTypes::UnaffectedByStar);
    }
    // The neighbours are hit even if the star itself is gone; the ball and the layer below need
    // it.
    if (!_starPiece) return;
    if (_star->HasToCreateBall())
      _piecesManager.CreateUpgradedAnimatedBallWithNoDamage(*_starPiece, axis::Left);
    // This does not finish the action: that is left to the second callback of ConsumeStart, or to
    // Update once the piece is gone.
    if (_starPiece) _star->DisableLayer();
  }

  Ref<Piece> _starPiece;
  Ref<PieceLayerStar> _star;
  PiecesManager& _piecesManager;
};

}  // namespace

void PieceDynamiteSystem::OnPieceLayerReadyToAct(Piece& piece) {
  if (const auto dynamite = piece.ActiveLayer().As<PieceLayerDynamite>()) {
    _actions.push_back(
        std::make_shared<PieceSystemActionDynamite>(piece, *dynamite, _piecesManager, _cameraController));
  }
}

void PieceStarSystem::OnPieceLayerReadyToAct(Piece& piece) {
  if (const auto star = piece.ActiveLayer().As<PieceLayerStar>()) {
    _actions.push_back(std::make_shared<PieceSystemActionStar>(piece, *star, _piecesManager));
  }
}
