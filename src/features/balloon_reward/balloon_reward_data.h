#pragma once

#include <cstdint>
#include <vector>

#include "core/persistence/persistent_data.h"
#include "economy/rewards/reward_definition.h"

class PlayerDataSystem;
class RemoteSettingsSystem;

// What the balloons remember: when the next bunch may come, how many chests were claimed, how many balloons
// of the bunch in the sky have popped, and what it holds.
class BalloonRewardData : public JsonComposedPersistentData {
 public:
  BalloonRewardData() : JsonComposedPersistentData("balloon_reward_data") {}

  int64_t DestructionTime() const { return _destructionTime; }
  void SetDestructionTime(int64_t time);
  int CollectedBalloons() const { return _collectedBalloons; }
  int ExplodedBalloons() const { return _explodedExplodedBalloons; }
  void SetExplodedBalloons(int count);
  const std::vector<RewardDefinition>& Rewards() const { return _rewards; }
  void SetRewards(std::vector<RewardDefinition> rewards);
  bool CanSpawn() const;
  bool CurrentBalloon() const { return !_rewards.empty(); }

  // Draws the current bunch's rewards from the balloons' chest.
  void FillRewards(const PlayerDataSystem& playerDataSystem,
                   const RemoteSettingsSystem& remoteSettingsSystem);
  void CreateBalloon(const PlayerDataSystem& players, const RemoteSettingsSystem& remote) {
    FillRewards(players, remote);
  }
  // The bunch has opened: the cooldown starts now.
  void ResetBalloon();
  void ResetRewards() { SetRewards({}); }
  void CollectBalloon();
  void AdvanceColdDownTime();
  void SetSettings(int coldDownTime) { _coldDownTime = coldDownTime; }

  void Fields(Archive& archive) override;

 private:
  void InternalReset() override;

  int64_t _destructionTime = 0;
  int _collectedBalloons = 0;
  int _explodedExplodedBalloons = 0;
  std::vector<RewardDefinition> _rewards;
  int _coldDownTime = 0;
};
