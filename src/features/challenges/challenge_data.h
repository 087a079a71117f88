#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/persistence/persistent_data.h"

// One saved challenge: a kind of event to count, how many were counted, and how many are needed.
class ChallengeData : public PersistentBaseData {
 public:
  ChallengeData() = default;
  ChallengeData(std::string type, int challengeID, int goal, std::string iconName,
                std::vector<int> extraParamInt, std::vector<std::string> extraParamString);

  const std::string& Type() const { return _type; }
  int ChallengeID() const { return _challengeID; }
  int Progress() const { return _progress; }
  int Goal() const { return _goal; }
  const std::vector<int>& ExtraParamInt() const { return _extraParamInt; }
  const std::vector<std::string>& ExtraParamString() const { return _extraParamString; }
  const std::string& IconName() const { return _iconName; }

  void SetType(std::string type) { Store(_type, std::move(type)); }
  void SetChallengeID(int id) { Store(_challengeID, id); }
  void SetProgress(int progress) { Store(_progress, progress); }
  void SetGoal(int goal) { Store(_goal, goal); }
  void SetIconName(std::string iconName) { Store(_iconName, std::move(iconName)); }

  // Progress may run past the goal.
  bool IsChallengeComplete() const { return _progress >= _goal; }
  void IncrementProgress(int amount) { Store(_progress, _progress + amount); }
  void ForceComplete() { Store(_progress, _goal); }

  void Fields(Archive& archive) override;

 private:
  void InternalReset() override;

  std::string _type;
  int _challengeID = 0;
  int _progress = 0;
  int _goal = 0;
  std::vector<int> _extraParamInt;
  std::vector<std::string> _extraParamString;
  std::string _iconName;
};

// Every challenge that quests and duels ever set the player, and the next id to hand out.
class ChallengesSystemData : public JsonComposedPersistentData {
 public:
  // Ids run from 0 to one above this, then start again at 0.
  static constexpr int ID_Limit = 9999;
  using Challenges = std::vector<std::unique_ptr<ChallengeData>>;

  ChallengesSystemData() : JsonComposedPersistentData("challenges_data") {}

  int LastChallengeID() const { return _lastChallengeID; }
  void SetLastChallengeID(int id) { Store(_lastChallengeID, id); }
  // The records stay where they are as the list grows, so live challenges may point at them.
  const Challenges& GetChallenges() const { return _challenges; }

  ChallengeData& AddChallenge(const std::string& type, int goal, const std::string& iconName,
                              const std::vector<int>& extraParamInt,
                              const std::vector<std::string>& extraParamString);
  void RemoveChallenge(int id);

  void Fields(Archive& archive) override;
  void Loaded() override;
  void Saved() override;

 private:
  void InternalReset() override;
  void Attach(ChallengeData& challenge);

  int _lastChallengeID = 0;
  Challenges _challenges;
};
