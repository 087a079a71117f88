/*
 * Holds the two saved records of a duel, works out the progress shown for the current turn and
 * picks the difficulty for a streak. DuelsData keeps whose turn it is and the player's side;
 * DuelsOpponentData keeps the opponent's wins and its two clocks. Both have a SetEventTurn and a
 * WinTurn, and a caller has to move the two records together, as neither knows of the other.
 * Deadlines are stored as absolute game-clock seconds, so a turn goes on running while the game is
 * closed. The opponent's progress is computed from those clocks each time it is asked for.
 */
#include "features/duels/duels_data.h"

#include <algorithm>
#include <vector>

#include "core/config/remote_settings_system.h"
#include "core/tuning/game_data.h"
#include "core/utils/game_time.h"
#include "engine/base/rng.h"
#include "engine/data/archive.h"
#include "features/challenges/challenge_base.h"
#include "features/challenges/challenge_data.h"
#include "features/sheets/feature_records.h"

namespace rcm = Halvex::Data::Remote::Config::Model;

namespace {

int64_t Now() { return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(); }

// A stamp of -1 or one already passed gives 0, not a negative time.
int RemainingUntil(int64_t stamp) { return int(std::max<int64_t>(stamp - Now(), 0)); }

// Zero and negative stamps count as passed: a fresh or reset -1 reads as expired, and the debug
// commands write 0 to end a wait at once.
bool Passed(int64_t stamp) { return stamp <= 0 || Now() >= stamp; }

}  // namespace

// ---- The duel ----

void DuelsData::StartEvent() {
  Store(_isEventHasStarted, true);
  Store(_isEventAvailable, true);
  Store(_turnExpirationTimeStampSecs, Now() + _turnTime);
}

void DuelsData::SetEventTurn(bool isPlayerTurn) {
  Store(_isPlayerTurnReactive, isPlayerTurn);
  Store(_turnExpirationTimeStampSecs, Now() + _turnTime);
}

// Counts a win for the player only; the opponent's win is counted in DuelsOpponentData::WinTurn.
// SetEventTurn then hands over the turn with a full clock.
void DuelsData::WinTurn() {
  if (IsPlayerTurn()) {
    Store(_levelsAttemptsToCompleteChallenge, 0);
    Store(_playerChallengeIndex, _playerChallengeIndex + 1);
    SetEventTurn(false);
  } else {
    SetEventTurn(true);
  }
}

// The streak only ever grows: a lost duel leaves it as it was.
void DuelsData::EndEvent(int64_t timeBetweenEvents) {
  // The side holding the turn is the one that lost, so the player's streak grows when the opponent
  // held it. This must be read before the flag is flipped below.
  if (!IsPlayerTurn()) Store(_duelWinStreak, _duelWinStreak + 1);
  Store(_duelEventIndex, _duelEventIndex + 1);
  Store(_isPlayerTurnReactive, !IsPlayerTurn());
  Store(_duelChallengeId, -1);
  Store(_playerChallengeIndex, 0);
  Store(_isEventAvailable, false);
  Store(_isEventHasStarted, false);
  Store(_turnExpirationTimeStampSecs, int64_t(-1));
  Store(_timeBetweenEventsTimeStampSecs, Now() + timeBetweenEvents);
}

// Adds to the stored end, not to the present moment: a turn that ran out 100 seconds ago and gets
// 60 more is still expired.
void DuelsData::AddExtraTime(int64_t seconds) {
  Store(_turnExpirationTimeStampSecs, _turnExpirationTimeStampSecs + seconds);
}

bool DuelsData::IsTurnExpired() const { return Passed(_turnExpirationTimeStampSecs); }

int DuelsData::GetTurnRemainingTime() const { return RemainingUntil(_turnExpirationTimeStampSecs); }

bool DuelsData::IsTimeBetweenEventsExpired() const { return Passed(_timeBetweenEventsTimeStampSecs); }

void DuelsData::Fields(Archive& archive) {
  archive("_duelEventIndex", _duelEventIndex);
  archive("_duelWinStreak", _duelWinStreak);
  archive("_duelChallengeId", _duelChallengeId);
  archive("_levelsAttemptsToCompleteChallenge", _levelsAttemptsToCompleteChallenge);
  archive("_isEventAvailable", _isEventAvailable);
  archive("_isEventHasStarted", _isEventHasStarted);
  archive("_isPlayerTurnReactive", _isPlayerTurnReactive);
  archive("_playerChallengeIndex", _playerChallengeIndex);
  archive("_turnExpirationTimeStampSecs", _turnExpirationTimeStampSecs);
  archive("_timeBetweenEventsTimeStampSecs", _timeBetweenEventsTimeStampSecs);
}

// _turnTime stays as it is, because it comes from the settings and not from the saved record.
void DuelsData::InternalReset() {
  _duelEventIndex = 0;
  _duelWinStreak = 0;
  _duelChallengeId = -1;
  _levelsAttemptsToCompleteChallenge = 0;
  _isEventAvailable = false;
  _isEventHasStarted = false;
  _isPlayerTurnReactive.SetValue(true);
  _playerChallengeIndex = 0;
  _turnExpirationTimeStampSecs = -1;
  _timeBetweenEventsTimeStampSecs = -1;
  _isDebugLocalNotificationsEnabled = false;
}

// ---- The opponent ----

void DuelsOpponentData::SetOpponent(std::string name, std::string avatar, int winTurns,
                                    int responseTurnTimeMin, int responseTurnTimeMax) {
  Store(_opponentName, std::move(name));
  Store(_opponentAvatar, std::move(avatar));
  Store(_opponentWinTurnsCap, winTurns);
  Store(_opponentResponseTurnTimeMin, responseTurnTimeMin);
  Store(_opponentResponseTurnTimeMax, responseTurnTimeMax);
  // No answer is drawn yet; SetEventTurn sets the real moment when the opponent takes the turn.
  Store(_opponentTurnResponseTimeStampSecs, int64_t(-1));
  Store(_opponentChallengeIndex, 0);
  Store(_opponentCurrentWinTurns, 0);
}

// The turn's end is set for either side, but the answer time is drawn only when the opponent takes
// the turn. On the player's turn the last drawn answer stays in place.
void DuelsOpponentData::SetEventTurn(bool isPlayerTurn) {
  Store(_opponentTurnExpirationTimeStampSecs, Now() + _turnTime);
  if (isPlayerTurn) return;
  const int response = rng::Range(_opponentResponseTurnTimeMin, _opponentResponseTurnTimeMax);
  Store(_opponentTurnResponseTimeStampSecs, Now() + response);
  Store(_opponentTurnResponseTime, response);
}

// The first count raises the goal of later challenges, the second is measured against the cap in
// CanWonTurn().
void DuelsOpponentData::WinTurn() {
  Store(_opponentChallengeIndex, _opponentChallengeIndex + 1);
  Store(_opponentCurrentWinTurns, _opponentCurrentWinTurns + 1);
}

bool DuelsOpponentData::IsOpponentTurnResponseExpired() const {
  return Passed(_opponentTurnResponseTimeStampSecs);
}

bool DuelsOpponentData::IsTurnExpired() const { return Passed(_opponentTurnExpirationTimeStampSecs); }

int DuelsOpponentData::GetOpponentTurnResponseRemainingTime() const {
  return RemainingUntil(_opponentTurnResponseTimeStampSecs);
}

int DuelsOpponentData::GetTurnRemainingTime() const {
  return RemainingUntil(_opponentTurnExpirationTimeStampSecs);
}

// True once half an hour of the answer time has gone by: with 7200 seconds drawn and 5400 left,
// 1800 have passed.
bool DuelsOpponentData::CanUpdateOpponentTurnResponse() const {
  return _opponentTurnResponseTime - GetOpponentTurnResponseRemainingTime() >= kHalfHour;
}

// Negative seconds bring both moments nearer. The drawn duration is untouched, so the elapsed time
// computed from it grows by the same amount.
void DuelsOpponentData::ShiftTimes(int64_t seconds) {
  Store(_opponentTurnResponseTimeStampSecs, _opponentTurnResponseTimeStampSecs + seconds);
  Store(_opponentTurnExpirationTimeStampSecs, _opponentTurnExpirationTimeStampSecs + seconds);
}

void DuelsOpponentData::Fields(Archive& archive) {
  archive("_opponentName", _opponentName);
  archive("_opponentAvatar", _opponentAvatar);
  archive("_opponentCurrentWinTurns", _opponentCurrentWinTurns);
  archive("_opponentWinTurnsCap", _opponentWinTurnsCap);
  archive("_opponentResponseTurnTimeMin", _opponentResponseTurnTimeMin);
  archive("_opponentResponseTurnTimeMax", _opponentResponseTurnTimeMax);
  archive("_opponentChallengeIndex", _opponentChallengeIndex);
  archive("_opponentTurnResponseTime", _opponentTurnResponseTime);
  archive("_opponentTurnResponseTimeStampSecs", _opponentTurnResponseTimeStampSecs);
  archive("_opponentTurnExpirationTimeStampSecs", _opponentTurnExpirationTimeStampSecs);
}

// The drawn answer time and the turn's end are kept: a reset only forgets who the opponent was.
void DuelsOpponentData::InternalReset() {
  _opponentName.clear();
  _opponentAvatar.clear();
  _opponentWinTurnsCap = 0;
  _opponentResponseTurnTimeMin = 0;
  _opponentResponseTurnTimeMax = 0;
  _opponentTurnResponseTimeStampSecs = -1;
  _opponentChallengeIndex = 0;
  _opponentCurrentWinTurns = 0;
}

// Has to run before the other methods, which use _data without a check. The record is shared with
// the caller so that saved values can be loaded into it.
std::shared_ptr<DuelsOpponentData> FakeDuelsOpponent::Init(int turnTime) {
  _data = std::make_shared<DuelsOpponentData>(turnTime);
  return _data;
}

void FakeDuelsOpponent::FindOpponent(int /*playerWinStreak*/, const std::string& playerAvatar,
                                     int winTurnsMin, int winTurnsMax, int responseTurnTimeMin,
                                     int responseTurnTimeMax) {
  GameData& game = GameData::Get();
  std::vector<Sprite> faces;
  for (const Sprite& face : game.AvatarImages()) {
    const std::string& key = face.Key();
    // Compares the last part of the sprite's path with the player's avatar, so the opponent never
    // wears the same face. A key without a slash is compared whole, since npos + 1 wraps to 0.
    if (key.substr(key.rfind('/') + 1) != playerAvatar) faces.push_back(face);
  }
  // Stays empty when the player's face is the only one there is.
  std::string avatar;
  if (!faces.empty()) {
    const std::string& key = rng::Pick(faces).Key();
    avatar = key.substr(key.rfind('/') + 1);
  }
  const int cap = rng::Range(winTurnsMin, winTurnsMax);
  _data->SetOpponent(game.GetRandomOpponentName(), avatar, cap, responseTurnTimeMin, responseTurnTimeMax);
}

// ---- The turn's challenge ----

int DuelsPlayerChallengeData::GetProgress() const {
  return _challengeBase ? _challengeBase->Data().Progress() : 0;
}

int DuelsOpponentChallengeData::GetProgress() const {
  const DuelsOpponentData& opponent = *_duelsOpponentData;
  const int response = opponent.OpponentTurnResponseTime();
  const int goal = GoalTotal();
  const int elapsed = response - opponent.GetOpponentTurnResponseRemainingTime();
  // Also keeps the division below from a zero answer time, for which the elapsed time cannot reach
  // half an hour.
  if (elapsed < DuelsOpponentData::kHalfHour) return 0;
  if (opponent.CanWonTurn()) {
    // With 7200 seconds drawn, 3600 left and a goal of 10, the share is 0.5 and the progress 5.
    const float share = 1.f - float(opponent.GetOpponentTurnResponseRemainingTime()) / float(response);
    return std::min(int(share * float(goal)), goal);
  }
  // Out of wins: the bar follows the turn's clock but never reaches the goal.
  if (_turnDuration <= 0) return 0;
  // With a turn of 86400 seconds, 21600 left and a goal of 10, the share is 0.75 and the progress
  // 7; at the end of the turn the result is held at 9.
  const float share = 1.f - float(opponent.GetTurnRemainingTime()) / float(_turnDuration);
  return std::min(int(share * float(goal)), goal - 1);
}

// ---- Difficulty ----

DuelsDifficultyController::DuelsDifficultyController(const RemoteSettingsSystem& remoteSettings)
    : _easy(remoteSettings.GetConfigModel<rcm::RCM_DuelsDifficulty>("easy")),
      _medium(remoteSettings.GetConfigModel<rcm::RCM_DuelsDifficulty>("medium")),
      _hard(remoteSettings.GetConfigModel<rcm::RCM_DuelsDifficulty>("hard")) {}

const DuelsDifficultyController::Difficulty* DuelsDifficultyController::GetDifficultySettings(
    int winStreak) const {
  // Limits are inclusive and tested from the lowest up. With limits of 2 and 5, a streak of 2 is
  // easy, 3 is medium and 6 is hard.
  if (_easy && winStreak <= _easy->winStreak) return _easy;
  if (_medium && winStreak <= _medium->winStreak) return _medium;
  // A missing hard sheet falls back to the next easier one; the result is null only when no sheet
  // was found.
  return _hard ? _hard : (_medium ? _medium : _easy);
}
