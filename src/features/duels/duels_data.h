#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/persistence/persistent_data.h"
#include "engine/async/reactive.h"
#include "engine/render/sprite.h"

class ChallengeBase;
namespace Halvex::Data::Remote::Config::Model {
struct RCM_DuelsDifficulty;
}
class RemoteSettingsSystem;

// The running duel, and what the duels so far have left behind. Times are seconds on the game clock.
class DuelsData : public JsonComposedPersistentData {
 public:
  DuelsData() : JsonComposedPersistentData("duels_data") {}

  // A duel runs from now, its first turn as long as a turn is.
  void StartEvent();
  // Hands the turn over and starts its clock.
  void SetEventTurn(bool isPlayerTurn);
  // The side holding the turn has completed its challenge.
  void WinTurn();
  // The turn ran out: the other side has won. Afterwards the turn flag names the winner.
  void EndEvent(int64_t timeBetweenEvents);
  void AddExtraTime(int64_t seconds);

  bool IsTurnExpired() const;
  int GetTurnRemainingTime() const;
  bool IsTimeBetweenEventsExpired() const;

  bool IsPlayerTurn() const { return _isPlayerTurnReactive.Value(); }
  void SetIsPlayerTurn(bool playerTurn) { Store(_isPlayerTurnReactive, playerTurn); }
  const Property<bool>& IsPlayerTurnReactive() const { return _isPlayerTurnReactive; }

  int DuelEventIndex() const { return _duelEventIndex; }
  void SetDuelEventIndex(int index) { Store(_duelEventIndex, index); }
  int DuelWinStreak() const { return _duelWinStreak; }
  void SetDuelWinStreak(int streak) { Store(_duelWinStreak, streak); }
  int DuelChallengeId() const { return _duelChallengeId; }
  void SetChallengeID(int id) { Store(_duelChallengeId, id); }
  int LevelsAttemptsToCompleteChallenge() const { return _levelsAttemptsToCompleteChallenge; }
  void SetLevelsAttemptsToCompleteChallenge(int count) { Store(_levelsAttemptsToCompleteChallenge, count); }
  bool IsEventAvailable() const { return _isEventAvailable; }
  bool IsEventHasStarted() const { return _isEventHasStarted; }
  int PlayerChallengeIndex() const { return _playerChallengeIndex; }
  void SetPlayerChallengeIndex(int index) { Store(_playerChallengeIndex, index); }
  int64_t TurnExpirationTimeStampSecs() const { return _turnExpirationTimeStampSecs; }
  void SetTurnExpirationTimeStampSecs(int64_t stamp) { Store(_turnExpirationTimeStampSecs, stamp); }
  int64_t TimeBetweenEventsTimeStampSecs() const { return _timeBetweenEventsTimeStampSecs; }
  void SetTimeBetweenEventsTimeStampSecs(int64_t stamp) { Store(_timeBetweenEventsTimeStampSecs, stamp); }

  // Not saved.
  bool _isDebugLocalNotificationsEnabled = false;
  int _turnTime = 0;

  void Fields(Archive& archive) override;

 private:
  void InternalReset() override;

  int _duelEventIndex = 0;
  int _duelWinStreak = 0;
  int _duelChallengeId = -1;
  int _levelsAttemptsToCompleteChallenge = 0;
  bool _isEventAvailable = false;
  bool _isEventHasStarted = false;
  Property<bool> _isPlayerTurnReactive{true};
  int _playerChallengeIndex = 0;
  int64_t _turnExpirationTimeStampSecs = -1;
  int64_t _timeBetweenEventsTimeStampSecs = -1;
};

// The simulated opponent of the running duel: who it is, how many turns it will win, and when it answers.
class DuelsOpponentData : public JsonComposedPersistentData {
 public:
  static constexpr int kHalfHour = 1800;

  explicit DuelsOpponentData(int turnTime)
      : JsonComposedPersistentData("duels_opponent_data"), _turnTime(turnTime) {}

  void SetOpponent(std::string name, std::string avatar, int winTurns, int responseTurnTimeMin,
                   int responseTurnTimeMax);
  // Starts the opponent's clock; when it takes the turn, also draws when it will answer.
  void SetEventTurn(bool isPlayerTurn);
  void WinTurn();
  bool CanWonTurn() const { return _opponentCurrentWinTurns < _opponentWinTurnsCap; }
  bool IsOpponentTurnResponseExpired() const;
  bool IsTurnExpired() const;
  int GetOpponentTurnResponseRemainingTime() const;
  int GetTurnRemainingTime() const;
  bool CanUpdateOpponentTurnResponse() const;
  void ResetOpponent() { InternalReset(); }
  // Moves both of the opponent's times by that many seconds.
  void ShiftTimes(int64_t seconds);

  const std::string& OpponentName() const { return _opponentName; }
  const std::string& OpponentAvatar() const { return _opponentAvatar; }
  int OpponentCurrentWinTurns() const { return _opponentCurrentWinTurns; }
  void SetOpponentCurrentWinTurns(int wins) { Store(_opponentCurrentWinTurns, wins); }
  int OpponentWinTurnsCap() const { return _opponentWinTurnsCap; }
  int OpponentChallengeIndex() const { return _opponentChallengeIndex; }
  int OpponentTurnResponseTime() const { return _opponentTurnResponseTime; }
  int64_t OpponentTurnResponseTimeStampSecs() const { return _opponentTurnResponseTimeStampSecs; }
  void SetOpponentTurnResponseTimeStampSecs(int64_t stamp) {
    Store(_opponentTurnResponseTimeStampSecs, stamp);
  }
  int64_t OpponentTurnExpirationTimeStampSecs() const { return _opponentTurnExpirationTimeStampSecs; }
  void SetOpponentTurnExpirationTimeStampSecs(int64_t stamp) {
    Store(_opponentTurnExpirationTimeStampSecs, stamp);
  }

  void Fields(Archive& archive) override;

 private:
  void InternalReset() override;

  int _turnTime = 0;
  std::string _opponentName;
  std::string _opponentAvatar;
  int _opponentCurrentWinTurns = 0;
  int _opponentWinTurnsCap = 0;
  int _opponentResponseTurnTimeMin = 0;
  int _opponentResponseTurnTimeMax = 0;
  int _opponentChallengeIndex = 0;
  int _opponentTurnResponseTime = 0;
  int64_t _opponentTurnResponseTimeStampSecs = -1;
  int64_t _opponentTurnExpirationTimeStampSecs = -1;
};

// Whoever the player duels against.
class IDuelsOpponent {
 public:
  virtual ~IDuelsOpponent() = default;
  virtual std::shared_ptr<DuelsOpponentData> Init(int turnTime) = 0;
  virtual void FindOpponent(int playerWinStreak, const std::string& playerAvatar, int winTurnsMin,
                            int winTurnsMax, int responseTurnTimeMin, int responseTurnTimeMax) = 0;
  virtual DuelsOpponentData& GetData() const = 0;
  virtual bool IsOpponentTurnResponseExpired() const = 0;
  virtual bool IsOpponentTurnExpired() const = 0;
  virtual bool CanWonTurn() const = 0;
  virtual int GetChallengeIndex() const = 0;
  virtual void PassTurnHours(int64_t seconds) = 0;
};

// An opponent played by the device, with a face and a name from the game's lists.
class FakeDuelsOpponent : public IDuelsOpponent {
 public:
  std::shared_ptr<DuelsOpponentData> Init(int turnTime) override;
  void FindOpponent(int playerWinStreak, const std::string& playerAvatar, int winTurnsMin, int winTurnsMax,
                    int responseTurnTimeMin, int responseTurnTimeMax) override;
  DuelsOpponentData& GetData() const override { return *_data; }
  bool IsOpponentTurnResponseExpired() const override { return _data->IsOpponentTurnResponseExpired(); }
  bool IsOpponentTurnExpired() const override { return _data->IsTurnExpired(); }
  bool CanWonTurn() const override { return _data->CanWonTurn(); }
  int GetChallengeIndex() const override { return _data->OpponentChallengeIndex(); }
  void PassTurnHours(int64_t seconds) override { _data->ShiftTimes(seconds); }

 private:
  std::shared_ptr<DuelsOpponentData> _data;
};

// What the screens show of the current turn's challenge.
class DuelsChallengeData {
 public:
  DuelsChallengeData(std::string goalText, Sprite goalSprite, int goalTotal)
      : _goalText(std::move(goalText)), _goalSprite(std::move(goalSprite)), _goalTotal(goalTotal) {}
  virtual ~DuelsChallengeData() = default;

  const std::string& GoalText() const { return _goalText; }
  const Sprite& GoalSprite() const { return _goalSprite; }
  int GoalTotal() const { return _goalTotal; }
  virtual int GetProgress() const { return 0; }

 private:
  std::string _goalText;
  Sprite _goalSprite;
  int _goalTotal = 0;
};

class DuelsPlayerChallengeData : public DuelsChallengeData {
 public:
  DuelsPlayerChallengeData(std::string goalText, Sprite goalSprite, int goalTotal,
                           std::shared_ptr<ChallengeBase> challenge)
      : DuelsChallengeData(std::move(goalText), std::move(goalSprite), goalTotal),
        _challengeBase(std::move(challenge)) {}
  int GetProgress() const override;

 private:
  std::shared_ptr<ChallengeBase> _challengeBase;
};

// The opponent's progress is made up from its clocks, so that its bar climbs while it "plays".
class DuelsOpponentChallengeData : public DuelsChallengeData {
 public:
  DuelsOpponentChallengeData(std::string goalText, Sprite goalSprite, int goalTotal,
                             std::shared_ptr<DuelsOpponentData> opponent, int turnDuration)
      : DuelsChallengeData(std::move(goalText), std::move(goalSprite), goalTotal),
        _duelsOpponentData(std::move(opponent)),
        _turnDuration(turnDuration) {}
  int GetProgress() const override;

 private:
  std::shared_ptr<DuelsOpponentData> _duelsOpponentData;
  int _turnDuration = 0;
};

// The opponent grows stronger with the player's streak of won duels.
class DuelsDifficultyController {
 public:
  using Difficulty = Halvex::Data::Remote::Config::Model::RCM_DuelsDifficulty;

  explicit DuelsDifficultyController(const RemoteSettingsSystem& remoteSettings);
  DuelsDifficultyController(const Difficulty* easy, const Difficulty* medium, const Difficulty* hard)
      : _easy(easy), _medium(medium), _hard(hard) {}

  const Difficulty* GetDifficultySettings(int winStreak) const;

 private:
  const Difficulty* _easy = nullptr;
  const Difficulty* _medium = nullptr;
  const Difficulty* _hard = nullptr;
};
