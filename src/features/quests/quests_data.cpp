/*
 * Keeps the quest event's saved record: its deadline as an absolute game-clock timestamp, a record
 * for each quest, and the flags of the final chest. A quest reports its changes through a callback
 * into its owner, which is not archived and so is set again after loading.
 */
#include "features/quests/quests_data.h"

#include "core/utils/game_time.h"
#include "engine/data/archive.h"

using Halvex::Nakama::Time::GameTime;

void QuestData::SetClaimed() {
  _claimed = true;
  if (_setDirty) _setDirty();
}

void QuestData::Fields(Archive& archive) {
  archive("_challengeID", _challengeID);
  archive("_questID", _questID);
  archive("_claimed", _claimed);
}

void QuestsData::OnQuestsStart(int64_t expiracyTimeSecs) {
  SetExpiracyTime(GameTime::CurrentGameTimeTimestamp() + expiracyTimeSecs);
}

// The comparison is strict: with 0 seconds left the event still runs. The -1 of an event not yet
// started reads as expired too.
bool QuestsData::Expired() const { return _expiracyTime < GameTime::CurrentGameTimeTimestamp(); }

int64_t QuestsData::GetRemainingTime() const { return _expiracyTime - GameTime::CurrentGameTimeTimestamp(); }

QuestData& QuestsData::AddQuest(int challengeID, const std::string& questID) {
  QuestData& quest = *_quests.emplace_back(std::make_unique<QuestData>(challengeID, questID));
  quest.SetDirtyCallback([this] { SetDirty(); });
  SetDirty();
  return quest;
}

void QuestsData::Fields(Archive& archive) {
  archive("_expiracyTime", _expiracyTime);
  archive("_claimedFinalReward", _claimedFinalReward);
  archive("_quests", _quests);
  archive("_expiredEventSent", _expiredEventSent);
}

void QuestsData::Loaded() {
  // Null entries go first, since the loop dereferences each record.
  std::erase(_quests, nullptr);
  for (const auto& quest : _quests) quest->SetDirtyCallback([this] { SetDirty(); });
  JsonComposedPersistentData::Loaded();
}

void QuestsData::InternalReset() {
  _expiracyTime = -1;
  _claimedFinalReward = false;
  _quests.clear();
  _expiredEventSent = false;
}
