/*
 * Holds the saved side of the challenges: single records, and the list that owns them and hands
 * out their ids. A record must be attached to the list, by AddChallenge or after a load, so that a
 * change to it also marks the list as changed. Live challenges point into these records, so they
 * must let go before a record is removed or the list is reset.
 */
#include "features/challenges/challenge_data.h"

#include <algorithm>

#include "engine/data/archive.h"

ChallengeData::ChallengeData(std::string type, int challengeID, int goal, std::string iconName,
                             std::vector<int> extraParamInt, std::vector<std::string> extraParamString)
    : _type(std::move(type)),
      _challengeID(challengeID),
      _goal(goal),
      _extraParamInt(std::move(extraParamInt)),
      _extraParamString(std::move(extraParamString)),
      _iconName(std::move(iconName)) {}

void ChallengeData::Fields(Archive& archive) {
  archive("_type", _type);
  archive("_challengeID", _challengeID);
  archive("_progress", _progress);
  archive("_goal", _goal);
  archive("_extraParamInt", _extraParamInt);
  archive("_extraParamString", _extraParamString);
  archive("_iconName", _iconName);
}

void ChallengeData::InternalReset() {
  _type.clear();
  _iconName.clear();
  _challengeID = _progress = _goal = 0;
  _extraParamInt.clear();
  _extraParamString.clear();
}

ChallengeData& ChallengesSystemData::AddChallenge(const std::string& type, int goal,
                                                  const std::string& iconName,
                                                  const std::vector<int>& extraParamInt,
                                                  const std::vector<std::string>& extraParamString) {
  auto& challenge = *_challenges.emplace_back(std::make_unique<ChallengeData>(
      type, _lastChallengeID, goal, iconName, extraParamInt, extraParamString));
  // The new record has already taken the old value, so this is the next id to give: 9999 is
  // followed by 10000, and 10000 by 0.
  _lastChallengeID = _lastChallengeID > ID_Limit ? 0 : _lastChallengeID + 1;
  // Attached before it is marked, so the delegate is in place when SetDirty runs.
  Attach(challenge);
  challenge.SetDirty();
  return challenge;
}

void ChallengesSystemData::RemoveChallenge(int id) {
  const auto found = std::ranges::find_if(_challenges, [id](const std::unique_ptr<ChallengeData>& challenge) {
    return challenge->ChallengeID() == id;
  });
  // An unknown id changes nothing, so the list is not marked either.
  if (found == _challenges.end()) return;
  _challenges.erase(found);
  SetDirty();
}

void ChallengesSystemData::Fields(Archive& archive) {
  archive("_lastChallengeID", _lastChallengeID);
  archive("_challenges", _challenges);
}

// A read replaces the list whole, so the records are attached afresh each time.
void ChallengesSystemData::Loaded() {
  // Null entries must go first, as the loop below dereferences what is left.
  std::erase(_challenges, nullptr);
  for (const auto& challenge : _challenges) Attach(*challenge);
  JsonComposedPersistentData::Loaded();
}

void ChallengesSystemData::Saved() {
  JsonComposedPersistentData::Saved();
  for (const auto& challenge : _challenges) challenge->Saved();
}

void ChallengesSystemData::InternalReset() {
  _lastChallengeID = 0;
  _challenges.clear();
}

void ChallengesSystemData::Attach(ChallengeData& challenge) {
  // The delegate holds a bare pointer to this list, which owns the record and so outlives it.
  challenge.SetOnDirtyDelegate([this] { SetDirty(); });
}
