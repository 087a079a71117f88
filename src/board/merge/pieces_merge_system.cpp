/*
 * Works at two rates: the chain timers count down each frame, while merges are sought each physics
 * step. A step walks the gameplay pieces, queues an upgrade for those that ask for one and lets
 * the others offer a pair. After the walk it starts at most one merge, from the highest offer.
 * `_currentMerge` carries that offer through the walk and is cleared before the next one.
 */
#include "board/merge/pieces_merge_system.h"

#include "board/merge/merge_actions.h"
#include "board/merge/piece_chain_reactions_asset.h"
#include "board/pieces/pieces_manager.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_data.h"
#include "level/effects/haptic_manager.h"
#include "pieces/live/piece.h"

namespace {

constexpr float kOrbChainSeconds = 0.5f;

}  // namespace

// The first offer is taken even if it is worth 0, since the empty state is -1. Offers of 2, 3 and
// 3 leave the second in place.
void PiecesMergeSystem::Merge::Update(Ref<Piece> newOrigin, Ref<Piece> newDestination, float newValue) {
  if (Valid() && newValue <= _value) return;
  Origin = newOrigin;
  Destination = newDestination;
  _value = newValue;
}

PiecesMergeSystem::PiecesMergeSystem(PiecesManager& piecesManager, PieceChainReactionsAsset& chainReactions,
                                     Ref<OrbSystem> orbSystem)
    : GamePlaySystem(piecesManager),
      _orbSystem(orbSystem),
      _hapticManager(Orvalis::ServiceLocator::TryGetService<HapticManager>()),
      _chainReactions(chainReactions),
      _piecesSorter(piecesManager),
      _pieceMergeSelector(piecesManager) {
  // Adding a chain under an id that exists replaces it, with its timer and step.
  chainReactions.AddChainReaction(PieceChainReactionsAsset::kPieceChain,
                                  GameData::Get().MergeData().maxTimeChainReaction);
  chainReactions.AddChainReaction(PieceChainReactionsAsset::kOrbChain, kOrbChainSeconds);
}

void PiecesMergeSystem::OnUpdate() { _chainReactions.UpdateChainReaction(); }

void PiecesMergeSystem::CheckPiecesForMergeOrUpgrade() {
  // By index, since an upgrade adds to the list.
  const PieceList& pieces = _piecesManager.GameplayPieces();
  // The size is read anew on each pass, so pieces added during the walk are visited too.
  for (size_t index = 0; index < pieces.size(); ++index) {
    Piece& piece = *pieces[index];
    const PieceMergeProperty* mergeProperty = GetMergeProperty(piece);
    if (mergeProperty && mergeProperty->IsAbleToMerge()) DoUpgradeOrUpdateCurrentMerge(*mergeProperty, piece);
  }
  TryToDoMerge();
}

const PieceMergeProperty* PiecesMergeSystem::GetMergeProperty(const Piece& piece) {
  return piece.IsDisabled() ? nullptr : &piece.ActiveLayer()->PiecePropertyMerge();
}

void PiecesMergeSystem::DoUpgradeOrUpdateCurrentMerge(const PieceMergeProperty& mergeProperty, Piece& piece) {
  // Comes before the checks below, so a piece that asks for an upgrade gets it even while asleep
  // or unable to act, and offers no pair.
  if (mergeProperty.HasToIncValue()) return DoUpgrade(piece);
  // The sleep check is for the piece that searches; the selector doesn't repeat it for the
  // partner.
  if (!piece.GetPieceLogic().CanAct() || piece.GetPiecePhysics().IsSleeping()) return;
  if (const auto choice = _pieceMergeSelector.SelectPieceToMerge(piece, mergeProperty.MagnetRadius())) {
    _currentMerge.Update(piece, choice->piece, choice->mergeValue);
  }
}

void PiecesMergeSystem::DoUpgrade(Piece& piece) {
  _actions.push_back(std::make_shared<PieceIncValueAction>(piece, _piecesManager));
}

void PiecesMergeSystem::TryToDoMerge() {
  if (!_currentMerge.Valid()) return;
  // Only the score is cleared, so both pieces can still be read below, and an early return leaves
  // no offer for the next step.
  _currentMerge.Reset();
  Ref<Piece> piece0 = _currentMerge.Origin;
  Ref<Piece> piece1 = _currentMerge.Destination;
  // An upgrade later in the walk may have set off something that took one of them.
  const auto isFree = [](const Ref<Piece>& piece) {
    return piece && PieceMergeSelector::IsMergeable(*piece);
  };
  if (!isFree(piece0) || !isFree(piece1)) return;
  _piecesSorter.SortPieces(piece0, piece1);
  _actions.push_back(
      std::make_shared<PieceSystemActionMerge>(*piece0, *piece1, _piecesManager, _orbSystem, _hapticManager));
}
