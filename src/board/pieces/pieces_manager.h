#pragma once

#include <memory>
#include <vector>

#include "board/pieces/piece_creator.h"
#include "engine/async/event.h"
#include "engine/scene/component.h"
#include "pieces/layers/piece_layer_trigger.h"

class GameplayPieceCreator;
class PieceChainReactionsAsset;
class PieceFinder;

// The one place where the pieces of a level are made and unmade. Listeners of its events and messages may
// themselves create and destroy pieces.
class PiecesManager : public Component {
 public:
  PiecesManager();
  ~PiecesManager() override;

  // For every piece that a merge or an upgrade makes.
  Event<Ref<Piece>> OnPieceCreatedBallEater;
  // When the active layer of a piece wants its gameplay system to take over.
  Event<Ref<Piece>> OnPieceReadyToAct;

  // Adds the parents of the live and the pooled pieces.
  void Build(Node& root);
  void OnFrame() override;

  void Init(const PiecesSkinData& skin);
  void DeInit();

  // Oldest first, with those in the launcher. Copy it before a walk that may create or destroy.
  const PieceList& GameplayPieces() const;
  PieceFinder& GetPieceFinder() const;
  GameplayPieceCreator& GetGameplayPieceCreator() const;
  PieceChainReactionsAsset& ChainReactions() const;
  // For the size of pieces made from now on.
  void SetScaleFactor(float scaleFactor);

  // Neither publishes anything.
  void CreateGameplayLayout(const std::vector<PieceDefinition>& defs);
  void ResetGameplayLayout();

  // Goals do not hear of these.
  Piece& CreateNoNotifiedPiece(const PieceDefinition& def, Vec3 position);
  Piece& CreateAnimatedNoNotifiedPiece(const PieceDefinition& def, Vec3 position);
  Piece& CreateStepAnimatedPiece(const PieceDefinition& def, Vec3 position, Vec3 rotationAxis, int step);

  // One tier above `piece` and in its place; `piece` itself stays. "Damage" is the merge-nearby trigger, and
  // a "piece" keeps the layers where a "ball" is plain. Null if a listener destroyed the new one at once.
  Ref<Piece> CreateUpgradedAnimatedPieceWithDamage(const Piece& piece, Vec3 rotationAxis);
  Ref<Piece> CreateUpgradedAnimatedBallWithDamage(const Piece& piece, Vec3 rotationAxis);
  Ref<Piece> CreateUpgradedAnimatedBallWithNoDamage(const Piece& piece, Vec3 rotationAxis);

  // Tells the goals of each whole layer and of the piece. A null piece is ignored.
  void DestroyPiece(Ref<Piece> piece);
  void DestroyPieceAnimated(Ref<Piece> piece);

  // Display pieces are not in play, but a level cannot be lost while one exists.
  Piece& CreatePieceForUi(const PieceDefinition& def, UIType uiType);
  Piece& CreateBallForUi(PieceValue value, UIType uiType);
  void ChangePieceToUI(Piece& piece);
  void DestroyUiPiece(Ref<Piece> piece);

  void PieceReadyToAct(Piece& piece);

 private:
  enum class Damage { None, Nearby };

  Ref<Piece> CreateUpgraded(const PieceDefinition& def, Vec3 position, Vec3 rotationAxis, Damage damage);
  void SpreadMergeByCreation(Piece& newPiece);
  int ChainStep() const;
  void ReleaseDisabledLayers(Ref<Piece> piece);

  Ref<Node> _piecesPoolParent;
  Ref<Node> _piecesParent;
  std::unique_ptr<GameplayPieceCreator> _gameplayPiecesCreator;
};
