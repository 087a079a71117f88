/*
 * Counts what happens in the current attempt: moves, goals, orb charge, offers taken, coins spent
 * and boosters used. Coins and boosters arrive through the subscriptions made in the constructor,
 * while moves, goals and orb change by direct calls. SetNewLevelData starts a level and sets the
 * limit of moves after Reset; a restart calls Reset alone, so that limit survives it.
 */
#include "level/controller/level_snapshot.h"

#include "core/messages/economy_messages.h"
#include "core/transactions/event_params.h"
#include "engine/engine.h"
#include "level/level_messages.h"
#include "pieces/piece_messages.h"

using namespace GlobalGameMessages::EconomyMessages;
using namespace GlobalGameMessages::GameplayMessages;

int BoosterInfo::TotalCount() const {
  return Hammer + Glove + Drums + MagicWand + Firework + Dynamite + Star + Bottle;
}

void BoosterInfo::AddBooster(Boosters::BoosterTypes type) {
  using enum Boosters::BoosterTypes;
  switch (type) {
    case HAMMER: ++Hammer; break;
    case HORIZONTAL_LINE_BLAST: ++Glove; break;
    case VERTICAL_LINE_BLAST: ++Drums; break;
    case MAGIC_WAND: ++MagicWand; break;
    // Types without a counter are left uncounted.
    default: break;
  }
}

void BoosterInfo::AddPowerUp(PieceLayerTypes layerType, bool fromRV) {
  switch (layerType) {
    case PieceLayerTypes::Dynamite: ++(fromRV ? DynamiteRv : Dynamite); break;
    case PieceLayerTypes::Firework: ++(fromRV ? FireworkRv : Firework); break;
    case PieceLayerTypes::Star: ++(fromRV ? StarRv : Star); break;
    // A SuperStar is counted under Bottle.
    case PieceLayerTypes::SuperStar: ++(fromRV ? BottleRv : Bottle); break;
    default: break;
  }
}

void BoosterInfo::AddDataToDictionary(EventParams& dictionary) const {
  dictionary.Add("Hammer", Hammer);
  dictionary.Add("Glove", Glove);
  dictionary.Add("Drums", Drums);
  dictionary.Add("MagicWand", MagicWand);
  dictionary.Add("Firework", Firework);
  dictionary.Add("Dynamite", Dynamite);
  dictionary.Add("Star", Star);
  dictionary.Add("Bottle", Bottle);
  dictionary.Add("FireworkRv", FireworkRv);
  dictionary.Add("DynamiteRv", DynamiteRv);
  dictionary.Add("StarRv", StarRv);
  dictionary.Add("BottleRv", BottleRv);
  dictionary.Add("TotalBoostersUsed", TotalCount());
}

LevelSnapshot::LevelSnapshot() {
  Own(broker::Subscribe<CoinsSpendMessage>(
      [this](const CoinsSpendMessage& message) { _coinsInLevel += message.amount; }));
  Own(broker::Subscribe<PieceInShooterReplacedWithPowerupMessage>(
      [this](const PieceInShooterReplacedWithPowerupMessage& message) {
        _boosterInfo.AddPowerUp(message.type, message.fromRV);
      }));
  Own(broker::Subscribe<BoosterUsedMessage>(
      [this](const BoosterUsedMessage& message) { _boosterInfo.AddBooster(message.Type); }));
}

LevelSnapshot& LevelSnapshot::Get() { return Global<LevelSnapshot>(); }

void LevelSnapshot::SetNewLevelData(const LevelData& levelData, std::string levelName, bool randomLevel) {
  // Stored before Reset, which counts the remaining goals from it.
  _levelData = levelData;
  Reset();
  _movesAvailableInLevel.SetValue(levelData._availableMoves);
  _originalMoves = levelData._availableMoves;
  _egpMoves = 0;
  _levelName = std::move(levelName);
  _isRandomLevel = randomLevel;
}

void LevelSnapshot::SetGoals(const GoalList& goals) {
  // Built aside and moved in at the end, so `goals` may even be the list that is being replaced.
  LevelGoalsData copies;
  for (const auto& goal : goals) copies.AddGoal(std::make_shared<GoalDefinition>(*goal));
  _levelData._levelGoalsData = std::move(copies);
}

void LevelSnapshot::Reset() {
  _coinsInLevel = 0;
  _additionalMoves = 0;
  _coinsEgpsDone.SetValue(0);
  _rvEgpsDone.SetValue(0);
  _movesCounter.SetValue(0);
  // The length of the list, whereas GetGoalsLeft looks at the amounts and skips goals that are
  // down to 0.
  _remainingGoals.SetValue(static_cast<int>(GoalsData().Goals().size()));
  _isRandomLevel = false;
  _boosterInfo.Reset();
  ResetOrb();
}

int LevelSnapshot::GetGoalsLeft() const {
  const auto isOpen = [](const auto& goal) { return goal->Amount() != 0; };
  return static_cast<int>(std::ranges::count_if(GoalsData().Goals(), isOpen));
}

void LevelSnapshot::DoEGP(bool paidWithCoins) {
  Property<int>& offersTaken = paidWithCoins ? _coinsEgpsDone : _rvEgpsDone;
  offersTaken.SetValue(offersTaken.Value() + 1);
  // With 20 moves available, all made, and 5 pending, the limit becomes 25 and 5 are left. The
  // exchange empties the pending moves, so a second offer cannot grant them again.
  SetMovesAvailableInLevel(_movesAvailableInLevel.Value() + std::exchange(_egpMoves, 0));
}

void LevelSnapshot::AddToOrb(int value, int maxValue) {
  // Capped at maxValue: 8 plus 5 with a maximum of 10 gives 10.
  _orbValue.SetValue(std::min(_orbValue.Value() + value, maxValue));
}

EventParams LevelSnapshot::GetLevelEndContextData() const {
  EventParams context;
  _boosterInfo.AddDataToDictionary(context);
  int total = 0;
  for (const auto& goal : GoalsData().Goals()) {
    const std::string key = goal->GetGoalKey();
    // A key already in the context, from an earlier goal or a booster counter, is skipped, and its
    // amount stays out of the total too.
    if (context.Find(key)) continue;
    context.Add(key, goal->Amount());
    total += goal->Amount();
  }
  context.Add("TotalGoals", total);
  return context;
}
