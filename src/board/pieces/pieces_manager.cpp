/*
 * Makes, upgrades and destroys the pieces of a level and announces it to listeners. Build must
 * come before Init, which uses its two parent nodes, and Init before creation, since the getter
 * throws without a creator. OnFrame takes back the finder's lists, then sweeps out disabled layers
 * and pieces. Listeners may destroy pieces along the way, so the code holds Refs, which turn null,
 * and tests them again before further use.
 */
#include "board/pieces/pieces_manager.h"

#include "board/merge/piece_chain_reactions_asset.h"
#include "board/pieces/gameplay_piece_creator.h"
#include "core/logging/log.h"
#include "core/tuning/game_data.h"
#include "engine/engine.h"
#include "pieces/factory/piece_layer_pools.h"
#include "pieces/piece_messages.h"
#include "pieces/rendering/piece_render_animator_handler.h"
#include "pieces/rendering/piece_renderer.h"

using namespace GlobalGameMessages::GameplayMessages;

namespace {

constexpr int kPoolItems = 50;

// A copy, since listeners may change the stack.
std::vector<Ref<PieceLayer>> LayersOf(const Piece& piece) { return piece.GetPieceLayers().Layers(); }

bool NeedsSweeping(const Piece& piece) {
  const auto isDisabled = [](const Ref<PieceLayer>& layer) { return layer->IsDisabled(); };
  return piece.IsDisabled() || std::ranges::any_of(piece.GetPieceLayers().Layers(), isDisabled);
}

}  // namespace

PiecesManager::PiecesManager() = default;
PiecesManager::~PiecesManager() = default;

void PiecesManager::Build(Node& root) {
  _piecesPoolParent = root.AddChild("PiecesPool");
  _piecesParent = root.AddChild("Pieces");
}

void PiecesManager::Init(const PiecesSkinData& skin) {
  auto layerPools = std::make_unique<PieceLayerPools>(PieceLayersEntries(), *_piecesPoolParent);
  // The callback keeps a bare this pointer, which lasts long enough because the manager owns the
  // whole chain of creators.
  auto creator = std::make_unique<PieceCreator>(kPoolItems, *_piecesPoolParent, *_piecesParent, skin,
                                                std::move(layerPools),
                                                std::bind_front(&PiecesManager::PieceReadyToAct, this));
  _gameplayPiecesCreator = std::make_unique<GameplayPieceCreator>(std::move(creator));
  _gameplayPiecesCreator->Init();
}

void PiecesManager::DeInit() {
  if (_gameplayPiecesCreator) _gameplayPiecesCreator->DeInit();
}

GameplayPieceCreator& PiecesManager::GetGameplayPieceCreator() const {
  if (!_gameplayPiecesCreator) throw std::logic_error("the pieces manager is used before its Init");
  return *_gameplayPiecesCreator;
}

const PieceList& PiecesManager::GameplayPieces() const { return GetGameplayPieceCreator().Pieces(); }
PieceFinder& PiecesManager::GetPieceFinder() const { return GetGameplayPieceCreator().GetPieceFinder(); }
PieceChainReactionsAsset& PiecesManager::ChainReactions() const { return PieceChainReactionsAsset::Get(); }
void PiecesManager::SetScaleFactor(float scaleFactor) {
  GetGameplayPieceCreator().SetScaleFactor(scaleFactor);
}
void PiecesManager::PieceReadyToAct(Piece& piece) { OnPieceReadyToAct.Fire(piece); }

void PiecesManager::OnFrame() {
  if (!_gameplayPiecesCreator) return;
  // Comes before the query, or the list fetched below would be taken back at once. Lists lent
  // since the last frame end here.
  GetPieceFinder().Update();
  const PieceList& spent = GetPieceFinder().GetPiecesByCondition(NeedsSweeping);
  // Newest first. A listener may destroy pieces further along, and these turn null in the lent
  // list, hence the two tests.
  for (auto piece = spent.rbegin(); piece != spent.rend(); ++piece) {
    if (*piece) ReleaseDisabledLayers(*piece);
    if (*piece && (*piece)->IsDisabled()) DestroyPiece(*piece);
  }
}

void PiecesManager::ReleaseDisabledLayers(Ref<Piece> piece) {
  for (const Ref<PieceLayer>& layer : LayersOf(*piece)) {
    if (!layer->IsDisabled()) continue;
    // Published before the release, so listeners can still read the layer. If one of them destroys
    // the piece, there is nothing left to release from.
    broker::Publish(PieceLayerRemovedMessage{piece, layer});
    if (!piece) return;
    _gameplayPiecesCreator->ReleaseLayer(*piece, *layer);
  }
}

void PiecesManager::CreateGameplayLayout(const std::vector<PieceDefinition>& defs) {
  BreadcrumbsLogger::Log(fmt::format("Creating a layout of {} pieces", defs.size()));
  GetGameplayPieceCreator().CreateLayaout(defs);
}

void PiecesManager::ResetGameplayLayout() { GetGameplayPieceCreator().ResetLayout(); }

Piece& PiecesManager::CreateNoNotifiedPiece(const PieceDefinition& def, Vec3 position) {
  return GetGameplayPieceCreator().CreatePieceForGameplay(def, position);
}

Piece& PiecesManager::CreateAnimatedNoNotifiedPiece(const PieceDefinition& def, Vec3 position) {
  return CreateStepAnimatedPiece(def, position, Vec3(0), 1);
}

Piece& PiecesManager::CreateStepAnimatedPiece(const PieceDefinition& def, Vec3 position, Vec3 rotationAxis,
                                              int step) {
  Piece& piece = CreateNoNotifiedPiece(def, position);
  piece.GetPieceRenderer().AnimatorHandler().PerformCreationAnimation(rotationAxis, piece.PieceScale(), step);
  return piece;
}

Ref<Piece> PiecesManager::CreateUpgradedAnimatedPieceWithDamage(const Piece& piece, Vec3 rotationAxis) {
  // The id -1 is never valid, so PieceCreator picks a fresh one instead of reusing the old
  // piece's. From value 3 comes value 4.
  const PieceDefinition upgraded(-1, piece.GetPieceDefinition(), piece.Value() + 1);
  return CreateUpgraded(upgraded, piece.Position(), rotationAxis, Damage::Nearby);
}

Ref<Piece> PiecesManager::CreateUpgradedAnimatedBallWithDamage(const Piece& piece, Vec3 rotationAxis) {
  return CreateUpgraded(PieceDefinition::Ball(piece.Value() + 1), piece.Position(), rotationAxis,
                        Damage::Nearby);
}

Ref<Piece> PiecesManager::CreateUpgradedAnimatedBallWithNoDamage(const Piece& piece, Vec3 rotationAxis) {
  return CreateUpgraded(PieceDefinition::Ball(piece.Value() + 1), piece.Position(), rotationAxis,
                        Damage::None);
}

// Neighbours are triggered first, then the event fires, then the message goes out. Any of these
// may destroy the new piece, so the Ref is tested in between and the result can be null.
Ref<Piece> PiecesManager::CreateUpgraded(const PieceDefinition& def, Vec3 position, Vec3 rotationAxis,
                                         Damage damage) {
  const Ref<Piece> piece = CreateStepAnimatedPiece(def, position, rotationAxis, ChainStep());
  if (damage == Damage::Nearby) SpreadMergeByCreation(*piece);
  if (piece) OnPieceCreatedBallEater.Fire(piece);
  if (piece) broker::Publish(PieceCreatedMessage{piece});
  return piece;
}

void PiecesManager::SpreadMergeByCreation(Piece& newPiece) {
  const float offset = GameData::Get().MergeData().GetChainReactionData(ChainStep()).mergeNearbyAreaOffset;
  // The piece is born small, but reaches as far as it will when it is grown.
  const float growth = newPiece.InitialScale().x / newPiece.PieceScale().x;
  // With an offset of 0.1, a collider radius of 0.3, an initial scale of 1 and a piece scale of
  // 0.5, growth is 2 and the radius is 0.1 + 0.3 * 2 = 0.7.
  const float radius = offset + newPiece.GetPiecePhysics().GetPieceCollider().BoundingSphereRadius() * growth;
  // newPiece is read for the last time here, since a trigger may destroy it. The lent list stays
  // intact through nested queries, and destroyed neighbours turn null.
  for (const Ref<Piece>& piece : GetPieceFinder().GetPiecesOverlapSphere(newPiece.Position(), radius)) {
    if (piece) piece->ReceiveTrigger(TriggerTypes::MergeNearby);
  }
}

// Falls back to 0 when the chain has no step.
int PiecesManager::ChainStep() const {
  const Property<int>* step = ChainReactions().GetChainReactionStep(PieceChainReactionsAsset::kPieceChain);
  return step ? step->Value() : 0;
}

void PiecesManager::DestroyPiece(Ref<Piece> piece) {
  if (!piece) return;
  // Pieces resting on this one may be asleep and could miss that it is gone, so everything in play
  // is woken.
  for (const Ref<Piece>& other : GameplayPieces()) other->GetPiecePhysics().WakeUp();
  // Disabled layers are left out because OnFrame announces them through ReleaseDisabledLayers
  // before it calls this. With three layers, one of them disabled, the sweep reports that one and
  // this loop the other two.
  for (const Ref<PieceLayer>& layer : LayersOf(*piece)) {
    if (piece && !layer->IsDisabled()) broker::Publish(PieceLayerRemovedMessage{piece, layer});
  }
  if (piece) broker::Publish(PieceRemovedMessage{piece});
  // Comes last, so that listeners of the messages above still have a piece to read.
  if (piece) _gameplayPiecesCreator->RemovePiece(*piece);
}

void PiecesManager::DestroyPieceAnimated(Ref<Piece> piece) {
  if (piece) piece->Disappear();
  DestroyPiece(piece);
}

Piece& PiecesManager::CreatePieceForUi(const PieceDefinition& def, UIType uiType) {
  return GetGameplayPieceCreator().CreatePieceForUI(def, uiType);
}

Piece& PiecesManager::CreateBallForUi(PieceValue value, UIType uiType) {
  return CreatePieceForUi(PieceDefinition::Ball(value), uiType);
}

// The piece leaves the gameplay list but stays in PieceCreator's, so the level does not count as
// ready to complete until DestroyUiPiece removes it.
void PiecesManager::ChangePieceToUI(Piece& piece) {
  GetGameplayPieceCreator().UnsetForGameplay(piece);
  piece.InitForUi(UIType::Goal);
}

void PiecesManager::DestroyUiPiece(Ref<Piece> piece) {
  if (piece) GetGameplayPieceCreator().RemoveUiPiece(*piece);
}
