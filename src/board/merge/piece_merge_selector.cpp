/*
 * Searches for a merge partner by looking ahead. Candidates are equals within the radius that can
 * act and that a ray reaches. When there are several, each scores its own merge value plus the
 * best score that the ball made there could go on to reach, found by the same search one value
 * higher. The whole recursion shares one list of visited pieces, which a new selection resets and
 * which keeps the search from running in circles.
 */
#include "board/merge/piece_merge_selector.h"

#include "board/pieces/piece_finder.h"
#include "board/pieces/pieces_manager.h"
#include "core/logging/log.h"
#include "core/logging/test_channel.h"
#include "core/utils/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace {

const PieceMergeProperty& MergePropertyOf(const Piece& piece) {
  return piece.ActiveLayer()->PiecePropertyMerge();
}

void Log(std::string_view text) {
  QelDebug::Log(fmt::format("{} {}", PieceMergeSelector::MergeSelectorTag, text));
}

}  // namespace

// A lone candidate is returned with its own merge value and no look ahead; two or more are scored
// against each other.
std::optional<PieceMergeSelector::Choice> PieceMergeSelector::SelectPieceToMerge(Piece& piece, float radius) {
  _excludedPieces = {piece};
  const PieceList& candidates = GetCandidatesToMerge(piece.Id(), piece.Position(), piece.Value(), radius);
  if (candidates.empty()) return std::nullopt;
  if (candidates.size() > 1) return SelectCandidateByValue(candidates, test_channel::IsOn());
  return Choice{candidates.front(), MergePropertyOf(*candidates.front()).MergeValue().Value()};
}

const PieceList& PieceMergeSelector::GetCandidatesToMerge(int pieceId, Vec3 position, PieceValue value,
                                                          float radius) {
  const auto isCandidate = [&](const Piece& other) {
    return CanMerge(value, pieceId, other) &&
           std::ranges::find(_excludedPieces, &other, &Ref<Piece>::Get) == _excludedPieces.end() &&
           !BlockerBetween(position, other, radius);
  };
  return _pieceManager.GetPieceFinder().GetPiecesOverlapSphere(position, radius, std::cref(isCandidate));
}

std::optional<PieceMergeSelector::Choice> PieceMergeSelector::SelectCandidateByValue(
    const PieceList& candidates, bool log) {
  // The best score starts at 0 and only a higher one replaces it, so a candidate worth 0 is not
  // chosen here, and the first of equals wins.
  Choice best;
  for (const Ref<Piece>& candidate : candidates) {
    const float value = GetMergeValue(*candidate);
    if (log) Log(fmt::format("Merge Value for {} is {}", candidate->GetNode().Name(), value));
    if (value > best.mergeValue) best = {candidate, value};
  }
  if (log) Log(best.piece ? best.piece->GetNode().Name() : "no piece  is chosen");
  return best.piece ? std::optional(best) : std::nullopt;
}

// Say two candidates are worth 1 each, and only the first has a piece of the next value in reach,
// also worth 1. They score 2 and 1, so the first wins. A value that blocks the chain counts by
// itself.
float PieceMergeSelector::GetMergeValue(Piece& piece) {
  const PieceMergeValue& own = MergePropertyOf(piece).MergeValue();
  return own.Value() + (own.BlockChain() ? 0 : GetChainValue(piece));
}

// What the ball made at this piece could go on to merge with.
float PieceMergeSelector::GetChainValue(Piece& piece) {
  // The piece stays on the list after this call, so a later branch of the same selection can't
  // count it again.
  _excludedPieces.emplace_back(piece);
  const PieceList& candidates = GetCandidatesToMerge(piece.Id(), piece.Position(), piece.Value() + 1,
                                                     MergePropertyOf(piece).MagnetRadius());
  const std::optional<Choice> next = SelectCandidateByValue(candidates, false);
  return next ? next->mergeValue : 0;
}

bool PieceMergeSelector::IsMergeable(const Piece& piece) {
  return piece.GetPieceLogic().CanAct() && !piece.IsDisabled() && MergePropertyOf(piece).IsAbleToMerge();
}

bool PieceMergeSelector::CanMerge(PieceValue value, int pieceId, const Piece& other) {
  return other.Value() == value && other.Id() != pieceId && IsMergeable(other);
}

// Also true when the ray hits nothing. The ray is twice the radius long because a piece can
// overlap the sphere while its centre lies outside. The mask holds only the piece layer, so things
// on other layers don't block.
bool PieceMergeSelector::BlockerBetween(Vec3 position, const Piece& candidatePiece, float radius) {
  const Vec3 direction = math::Normalized(candidatePiece.Position() - position);
  const physics::Filter pieces{Layers::Mask(Layers::PIECE_INT), physics::Triggers::Ignore};
  const auto hit = physics::Raycast(position, direction, 2 * radius, pieces);
  return !hit || hit->collider != candidatePiece.GetPiecePhysics().GetPieceCollider().GetCollider();
}

bool EditorPieceMergeUtils::CanMerge(const Piece& piece) { return PieceMergeSelector::IsMergeable(piece); }

bool EditorPieceMergeUtils::CanMerge(const Piece& a, const Piece& b) {
  return CanMerge(a) && CanMerge(b) && a.Id() != b.Id();
}
