#pragma once

#include "core/player/booster_types.h"
#include "core/transactions/transaction_info.h"
#include "engine/base/object.h"

class GoalDefinition;
class Level;

// The course of a level.
namespace GlobalGameMessages::GameplayMessages {

struct LevelLoadedMessage {
  Ref<Level> level;
};

// Play begins. Not sent again when the player buys extra moves.
struct LevelStartedMessage {
  bool isRetry = false;
};

// Sent after each shot; 1 for the first shot of an attempt.
struct MoveSpentInGameplay {
  int totalMovesSpent = 0;
};

struct BoosterUsedMessage {
  Boosters::BoosterTypes Type = Boosters::BoosterTypes::INVALID;
};

struct GoalCollectedMessage {
  const GoalDefinition* goalDefinition = nullptr;  // Good only while the message is being delivered.
};

// The move to the next room starts, or has ended.
struct MultiLevelRoomTransitionMessage {
  bool isStarting = false;
};

struct AllLevelGoalsCompletedMessage {};

// The score of a won level is final: the remaining moves have been counted.
struct LevelScoreCalculatedMessage {};

// A level is won, in the frame of the win. What its listeners pay for it goes to the disk in one step with
// the player's next level; the won screen and the town only show it afterwards.
struct LevelWonMessage {
  int levelNumber = 0;
  int stars = 0;  // As the score gave them, before any video.
  bool isBonusLevel = false;
};

// A win, a loss, a retry or a quit.
struct LevelFinishedMessage {
  bool isWin = false;
  int levelNumber = 0;
};

// A bonus fruit level was won.
struct FruitLevelFinishedMessage {};

struct StarsEarnedMessage {
  int StarsCount = 0;
  ::TransactionInfo TransactionInfo;
};

}  // namespace GlobalGameMessages::GameplayMessages
