#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/persistence/persistent_data.h"

class Archive;

// One quest of the running event: which challenge it counts with, which entry of the sheet it is, and
// whether its reward was taken.
class QuestData {
 public:
  QuestData() = default;
  QuestData(int challengeID, std::string questID) : _challengeID(challengeID), _questID(std::move(questID)) {}

  int ChallengeID() const { return _challengeID; }
  const std::string& QuestID() const { return _questID; }
  bool Claimed() const { return _claimed; }
  void SetClaimed();
  void SetDirtyCallback(std::function<void()> setDirty) { _setDirty = std::move(setDirty); }

  void Fields(Archive& archive);

 private:
  int _challengeID = 0;
  std::string _questID;
  bool _claimed = false;
  std::function<void()> _setDirty;
};

// The quest event of this saved game: when it ends, its quests, and what became of the final chest.
class QuestsData : public JsonComposedPersistentData {
 public:
  using Quests = std::vector<std::unique_ptr<QuestData>>;

  QuestsData() : JsonComposedPersistentData("quests_data") {}

  int64_t ExpiracyTime() const { return _expiracyTime; }
  void SetExpiracyTime(int64_t time) { Store(_expiracyTime, time); }
  bool ClaimedFinalReward() const { return _claimedFinalReward; }
  void SetClaimedFinalReward(bool claimed) { Store(_claimedFinalReward, claimed); }
  bool ExpiredEventSent() const { return _expiredEventSent; }
  void SetExpiredEventSent(bool sent) { Store(_expiredEventSent, sent); }
  // The records stay where they are as the list grows.
  const Quests& GetQuests() const { return _quests; }

  // The event ends that many seconds from now, on the game clock.
  void OnQuestsStart(int64_t expiracyTimeSecs);
  bool Expired() const;
  // Negative once the event is over.
  int64_t GetRemainingTime() const;
  void OnFinalRewardClaimed() { SetClaimedFinalReward(true); }
  void OnExpiredEventSent() { SetExpiredEventSent(true); }
  QuestData& AddQuest(int challengeID, const std::string& questID);

  void Fields(Archive& archive) override;
  void Loaded() override;

 private:
  void InternalReset() override;

  int64_t _expiracyTime = -1;  // -1 until the event starts.
  bool _claimedFinalReward = false;
  Quests _quests;
  bool _expiredEventSent = false;
};
