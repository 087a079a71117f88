/*
 * Picks the value of each piece handed out. A scripted move takes its tier straight from the
 * script, and other moves draw from the weighted bag. The bag starts with the level's own tiers
 * and weights, and UpdateBag rebuilds it higher as the board climbs. The two amount functions are
 * static and touch neither bag nor script.
 */
#include "board/launcher/shooter_data.h"

#include <numeric>

ShooterData::ShooterData(LevelShooterData levelShooterData) : _levelShooterData(std::move(levelShooterData)) {
  Reset();
}

// Undoes what UpdateBag did to the range; the last drawn value stays as it was.
void ShooterData::Reset() { GenerateBag(_levelShooterData._startTier, _levelShooterData._weightsPiecesBag); }

PieceValue ShooterData::GetNextShooterPieceValue(int currentMove) {
  const std::vector<int>& scripted = _levelShooterData._customSpawnPieces;
  // A scripted move leaves the bag and the last drawn value alone.
  if (currentMove >= 0 && currentMove < std::ssize(scripted)) {
    return PieceValue::CreatePieceValueFromGlobalTier(scripted[currentMove]);
  }
  _lastPieceData = _shooterPieceDataWeight.TakeOne();
  return _lastPieceData;
}

void ShooterData::GenerateBag(int startTier, const std::vector<int>& weights) {
  _shooterPieceDataWeight = {};
  _minTier = startTier;
  _maxTier = startTier;
  for (int weight : weights) {
    // A weight of zero or less counts as 1. Two weights from tier 2 fill tiers 2 and 3 and leave
    // _maxTier at 4.
    _shooterPieceDataWeight.AddElement(PieceValue::CreatePieceValueFromGlobalTier(_maxTier),
                                       std::max(1, weight));
    ++_maxTier;
  }
}

void ShooterData::UpdateBag(int minTier, int maxTier, Vec2Int tiersToAdapt) {
  const bool topHasClimbed = maxTier >= _maxTier + tiersToAdapt.x && maxTier < _maxTier + tiersToAdapt.y;
  // Starts from the level's weights, not the current ones, so lengthening doesn't pile up over
  // several updates.
  std::vector<int> weights = _levelShooterData._weightsPiecesBag;
  if ((minTier <= _minTier && !topHasClimbed) || weights.empty()) return;

  // With three weights on tiers 1 to 3, _maxTier is 4. If tiersToAdapt is (3, 6) and the board
  // holds 2 to 7, endTier is 6 and startTier 2, so the bag becomes 2 to 5.
  const int endTier = maxTier - tiersToAdapt.x + 2;
  const int startTier = std::min(minTier, endTier - static_cast<int>(weights.size()));
  if (startTier < _minTier) return;
  // This can lengthen the list but not shorten it, as startTier leaves room for every weight;
  // added top tiers repeat the last weight.
  weights.resize(endTier - startTier, weights.back());
  GenerateBag(startTier, weights);
}

std::vector<int> ShooterData::GetAmountOfPiecesAccordingToWeightsAndMoves(const std::vector<int>& weights,
                                                                          int moves) {
  const int totalWeight = std::accumulate(weights.begin(), weights.end(), 0);
  // Also catches an empty list, so front() below has an element.
  if (totalWeight <= 0) return std::vector<int>(weights.size());
  if (moves < std::ssize(weights)) return GetAmountOfPiecesForLittleMoves(weights, moves, totalWeight);

  std::vector<int> amounts;
  for (int weight : weights)
    amounts.push_back(math::RoundToInt(float(moves) / float(totalWeight) * float(weight)));
  // The first weight absorbs the rounding error: 10 moves over weights 1, 1, 1 round to 3, 3, 3
  // and end as 4, 3, 3.
  amounts.front() += moves - std::accumulate(amounts.begin(), amounts.end(), 0);
  return amounts;
}

std::vector<int> ShooterData::GetAmountOfPiecesForLittleMoves(const std::vector<int>& weights, int moves,
                                                              int totalWeight) {
  std::vector<int> amounts(weights.size());
  for (int move = 0; move < moves; ++move) {
    size_t index = 0;
    // With weights 2 and 1, rolls 1 and 2 land on the first and 3 on the second.
    for (int roll = rng::Range(1, totalWeight + 1); roll > weights[index]; ++index) roll -= weights[index];
    ++amounts[index];
  }
  return amounts;
}
