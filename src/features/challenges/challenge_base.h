#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/event.h"
#include "engine/base/subscription.h"
#include "engine/render/sprite.h"
#include "pieces/model/piece_layer_types.h"
#include "pieces/model/piece_value.h"

class ChallengeData;
struct ChallengeIconsSettings;

namespace CityBuilder::Data {
enum class EBuildingType;
}

// A live challenge: it counts its kind of event into its saved record, and tells its owner of every step and,
// once, of the step that reaches the goal. Its record belongs to the challenges' save file.
class ChallengeBase {
 public:
  ChallengeBase(ChallengeData& data, const ChallengeIconsSettings& iconSettings);
  virtual ~ChallengeBase() = default;
  ChallengeBase(const ChallengeBase&) = delete;
  ChallengeBase& operator=(const ChallengeBase&) = delete;

  // Ends the subscriptions.
  virtual void Dispose();
  // Starts counting; each kind subscribes after the base has begun a fresh group.
  virtual void SubscribeToEvents();
  virtual void GenerateGoalSprite() {}
  // A localisation key for the kinds that duels share, a finished text for the others.
  virtual std::string GetGoalText() const { return ""; }
  virtual Sprite GetGoalSprite() const { return _goalSprite; }

  int ChallengeID() const;
  ChallengeData& Data() const { return *_data; }
  bool IsChallengeComplete() const;
  // The owner may replace them at any time; an empty action clears one.
  void SetActionOnComplete(Action action) { _onComplete = std::move(action); }
  void SetActionOnProgess(Action action) { _onProgress = std::move(action); }
  // (progress + offset) / goal.
  float GetProgressionNormalized(int offset) const;
  // "3 / 5", with the offset added to the progress.
  std::string GetProgressAsString(int offset) const;
  void OnChallengeProgressed(int amount);
  // Sets the progress to the goal and calls both actions, even on a challenge that was complete.
  void ForceComplete();
  void DEBUG_Progress(int amount) { OnChallengeProgressed(amount); }

 protected:
  ChallengeData* _data;
  const ChallengeIconsSettings* _iconSettings;
  SubscriptionGroup _disposable;
  Sprite _goalSprite;

 private:
  Action _onComplete;
  Action _onProgress;
};

// Counts only inside a level: from its start until it is won. A lost level leaves the flag as it was.
class GameplayChallenge : public ChallengeBase {
 public:
  using ChallengeBase::ChallengeBase;

  void SubscribeToEvents() override;

 protected:
  bool _isIngameplay = true;
};

class ActivatePowerupsChallenge : public GameplayChallenge {
 public:
  ActivatePowerupsChallenge(ChallengeData& data, const ChallengeIconsSettings& iconSettings);

  void SubscribeToEvents() override;
  void GenerateGoalSprite() override;
  std::string GetGoalText() const override { return "ID_DUELS_GOAL_ACTIVATE_POWERUPS"; }

 private:
  std::vector<PieceLayerTypes> _layerTypes;
};

class BeatLevelsChallenge : public ChallengeBase {
 public:
  using ChallengeBase::ChallengeBase;

  void SubscribeToEvents() override;
  void GenerateGoalSprite() override;
  std::string GetGoalText() const override { return "ID_DUELS_GOAL_BEAT_LEVELS"; }
};

class BuildChallenge : public ChallengeBase {
 public:
  BuildChallenge(ChallengeData& data, const ChallengeIconsSettings& iconSettings);

  void SubscribeToEvents() override;
  std::string GetGoalText() const override;

 private:
  CityBuilder::Data::EBuildingType _buildingType;
};

class CatchThiefChallenge : public ChallengeBase {
 public:
  using ChallengeBase::ChallengeBase;

  void SubscribeToEvents() override;
  std::string GetGoalText() const override;
};

class CollectBallsChallenge : public GameplayChallenge {
 public:
  CollectBallsChallenge(ChallengeData& data, const ChallengeIconsSettings& iconSettings);

  void SubscribeToEvents() override;
  void GenerateGoalSprite() override;
  std::string GetGoalText() const override { return "ID_DUELS_GOAL_COLLECT_BALLS"; }

 private:
  std::vector<PieceValue> _pieceValues;
};

class DestroyBlockersChallenge : public GameplayChallenge {
 public:
  DestroyBlockersChallenge(ChallengeData& data, const ChallengeIconsSettings& iconSettings);

  void SubscribeToEvents() override;
  void GenerateGoalSprite() override;
  std::string GetGoalText() const override { return "ID_DUELS_GOAL_DESTROY_BLOCKERS"; }

 private:
  std::vector<PieceLayerTypes> _layerTypes;
};

class PlayFruitLevelChallenge : public ChallengeBase {
 public:
  using ChallengeBase::ChallengeBase;

  void SubscribeToEvents() override;
  std::string GetGoalText() const override;
};

class PointOfInterestChallenge : public ChallengeBase {
 public:
  using ChallengeBase::ChallengeBase;

  void SubscribeToEvents() override;
  std::string GetGoalText() const override;
};

class ReachCitizensChallenge : public ChallengeBase {
 public:
  using ChallengeBase::ChallengeBase;

  void SubscribeToEvents() override;
  std::string GetGoalText() const override;
};

namespace challenges {

// The live object of the record's kind, its goal sprite made, subscribed if asked; null for an unknown kind.
std::shared_ptr<ChallengeBase> Create(ChallengeData& data, const ChallengeIconsSettings& iconSettings,
                                      bool subscribe);
// The kinds, as the sheets name them.
const std::vector<std::string_view>& TypeNames();

}  // namespace challenges
