/*
 * Keeps the score, stars and coins of the current attempt. Board messages go to the score counter,
 * which turns them into points and hands these back through OnScoreAdded. At the win,
 * AddScoreForRemainingMoves adds the last bonus, closes the score and settles the stars;
 * PayForTheWin then announces those stars and pays the coins. LevelStarted brings a new counter
 * and clears the results, while the star thresholds come earlier, with LevelLoaded.
 */
#include "level/rules/score/game_score_system.h"

#include <algorithm>

#include "board/merge/piece_chain_reactions_asset.h"
#include "core/logging/log.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/transactions/transaction_info.h"
#include "engine/engine.h"
#include "level/file/level_definition.h"
#include "level/level_messages.h"
#include "level/rules/score/clear_score_system.h"
#include "level/stage/level.h"
#include "pieces/piece_messages.h"

using namespace GlobalGameMessages::GameplayMessages;
using Orvalis::ServiceLocator;
using Tracking::TransactionPlacement;

namespace {

void AnnounceStars(int stars, TransactionPlacement placement) {
  broker::Publish(StarsEarnedMessage{
      stars, {TransactionLocation::SeasonPass, placement, Tracking::TransactionSubPlacement::from_level}});
}

}  // namespace

void GameScoreSystem::OnAllSystemsReady() {
  _clearScoreSystem = ServiceLocator::GetService<ClearScoreSystem>();
  Own(broker::Subscribe<LevelLoadedMessage>([this](const auto& message) { LevelLoaded(*message.level); }));
  Own(broker::Subscribe<LevelStartedMessage>([this] { LevelStarted(); }));
  Own(broker::Subscribe<LevelFinishedMessage>([this](const auto& message) { LevelFinished(message.isWin); }));
  Own(broker::Subscribe<AllLevelGoalsCompletedMessage>([this] { AddScoreForRemainingMoves(); }));
  SubscribeToBoard();
}

void GameScoreSystem::SubscribeToBoard() {
  // CanAddScore is asked at each message, not once here, because the counter first exists at
  // LevelStarted and scoring ends with a win. This message can also come without a piece.
  Own(broker::Subscribe<PieceLayerRemovedMessage>([this](const auto& message) {
    if (CanAddScore() && message.piece) _scoreCounter->AddScoreForPieceLayerRemoved(*message.piece);
  }));
  Own(broker::Subscribe<GoalCollectedMessage>([this](const auto& message) {
    if (CanAddScore()) _scoreCounter->AddScoreForGoalCollected(*message.goalDefinition);
  }));
  Own(broker::Subscribe<PieceMergedMessage>([this](const auto& message) {
    if (CanAddScore()) _scoreCounter->AddScoreForMerge(*message.piece);
  }));
  Own(broker::Subscribe<PieceIncValueMessage>([this](const auto& message) {
    if (CanAddScore()) _scoreCounter->AddScoreForUpgraded(*message.piece);
  }));
}

void GameScoreSystem::Reset() {
  QelDebug::Log("GameScoreSystem Reset");
  // Reset runs for each level, and a subscription left from the last one would pay the same chain
  // again.
  _chainWatch.Clear();
  auto& chains = PieceChainReactionsAsset::Get().Chains();
  const auto watch = [this](const std::string& id, const auto& chain) {
    if (id == PieceChainReactionsAsset::kOrbChain) SubscribeToChainChanges(chain->ChainReactionStep());
  };
  // Later additions and replacements are subscribed to first, then the chains already present are
  // walked, so the orb chain is watched whenever it turns up.
  _chainWatch.Add(chains.Added.Subscribe(watch));
  _chainWatch.Add(chains.Replaced.Subscribe([watch](auto& id, auto&, auto& chain) { watch(id, chain); }));
  for (const auto& [id, chain] : chains.Entries()) watch(id, chain);
}

void GameScoreSystem::SubscribeToChainChanges(const Property<int>& step) {
  // The step falls to 0 when a chain ends, so the length to pay for is the value before it: steps
  // 1, 2, 3, 0 report 3, once.
  _chainWatch.Add(step.Stream().Pairwise().Subscribe([this](const Change<int>& change) {
    if (change.previous >= 1 && change.current == 0) OnChainReactionFinished(change.previous);
  }));
}

// The pieces of a layout can merge before the first level has started, when there is no counter yet.
void GameScoreSystem::OnChainReactionFinished(int step) {
  if (_scoreCounter) _scoreCounter->OnChainReactionFinished(step);
}

void GameScoreSystem::LevelLoaded(const Level& level) {
  SetStarThresholds(level.GetLevelDefinition().GetLevelData()._levelStarsThresholds);
}

void GameScoreSystem::LevelStarted() {
  _coinsEarned = 0;
  FDebug::debug::LogError("LevelStarted");
  // A new counter also starts its merge pairing afresh, so half a pair from the last attempt
  // cannot carry over.
  _scoreCounter =
      std::make_unique<ClearScoreCounter>(_clearScoreSystem, [this](int points) { OnScoreAdded(points); });
  ResetScore();
  _updatingScore = true;
}

void GameScoreSystem::OnScoreAdded(int points) {
  // Points that arrive after AddScoreForRemainingMoves are dropped, so the stars settled there
  // keep matching the score.
  if (_updatingScore) _currentScore.SetValue(_currentScore.Value() + points);
}

void GameScoreSystem::AddScoreForRemainingMoves() {
  // The bonus has to go in before the stars are counted, as it can lift the score over a
  // threshold: 900 with a bonus of 150 passes 1000. The message goes last, so its listeners read
  // final values.
  _currentScore.SetValue(_currentScore.Value() + _clearScoreSystem->GetPointsFromRemainingMoves());
  _updatingScore = false;
  _starsEarnedForLevel = GetCurrentStars();
  _starsAdded = _starsEarnedForLevel;
  broker::Publish(LevelScoreCalculatedMessage{});
}

// A won level was paid at the win.
void GameScoreSystem::LevelFinished(bool won) {
  // A lost level keeps neither score nor stars.
  if (!won) return ResetScore();
  _won = true;
}

// The stars and the coins are granted with the win's record, not as the won screen and the town show them: a
// kill in between must neither lose them nor pay them twice.
void GameScoreSystem::PayForTheWin(int level, bool isBonusLevel) {
  // Set before anything is published, so that board messages set off by the payment no longer
  // score.
  _won = true;
  PayForTheLevel(level, isBonusLevel);
  AnnounceStars(_starsAdded, TransactionPlacement::level_end);
  broker::Publish(
      LevelWonMessage{.levelNumber = level, .stars = _starsEarnedForLevel, .isBonusLevel = isBonusLevel});
}

// A bonus level pays its own reward, on its own screen.
void GameScoreSystem::PayForTheLevel(int level, bool isBonusLevel) {
  // Assigned even when nothing is paid, so the amount of an earlier level does not linger.
  _coinsEarned = isBonusLevel || !_clearScoreSystem ? 0 : _clearScoreSystem->LevelWonCoins(level);
  if (_coinsEarned <= 0) return;
  PlayerData::Current().GetCoinsData().AddCoins(
      _coinsEarned, {TransactionPlacement::level_end, Tracking::TransactionSubPlacement::from_level});
}

// Leaves _coinsEarned alone; LevelStarted clears that.
void GameScoreSystem::ResetScore() {
  _currentScore.SetValue(0);
  _starsEarnedForLevel = 0;
  _starsAdded = 0;
  _won = false;
}

// With thresholds 100, 200 and 300, a score of 200 gives one star and 201 gives two.
int GameScoreSystem::GetCurrentStars() const {
  if (!_starThresholds) return 0;
  return int(
      std::ranges::count_if(*_starThresholds, [this](int points) { return points < _currentScore.Value(); }));
}

// Out-of-range stars are clamped to the list: with three thresholds, 5 reads the third and -1 the
// first.
int GameScoreSystem::GetStarPoints(int star) const {
  if (!_starThresholds) return 1;
  if (_starThresholds->empty()) return 0;
  return (*_starThresholds)[std::clamp(star, 0, int(_starThresholds->size()) - 1)];
}

float GameScoreSystem::GetCurrentProgress() const {
  const int allStars = GetStarPoints(2);
  // An empty threshold list makes allStars 0, which must not be divided by.
  return allStars > 0 ? math::Clamp01(float(_currentScore.Value()) / float(allStars)) : 0;
}

void GameScoreSystem::AddStartFromRV() {
  ++_starsEarnedForLevel;
  ++_starsAdded;
  // Announces just the extra star, as the others were announced at the win.
  AnnounceStars(1, TransactionPlacement::level_end_rv);
}

void GameScoreSystem::DoubleStarsFromRV() {
  // Announced before the doubling, because the message carries only what is added: 3 stars
  // announce 3 more and then become 6. The other way round, 6 would be announced on top of the
  // first 3.
  AnnounceStars(_starsEarnedForLevel, TransactionPlacement::level_end_rv);
  _starsEarnedForLevel *= 2;
  _starsAdded *= 2;
}
