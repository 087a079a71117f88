/*
 * Keeps the balloons' progress and decides when the next bunch is due. A bunch's rewards stay in
 * the record until they are reset, and its cooldown is stored as the moment it ends.
 */
#include "features/balloon_reward/balloon_reward_data.h"

#include "core/config/remote_settings_system.h"
#include "core/player/player_data.h"
#include "core/utils/game_time.h"
#include "economy/chests/chest_settings.h"
#include "engine/data/archive.h"

namespace {

constexpr char kChest[] = "gloveChest";

int64_t Now() { return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(); }

}  // namespace

void BalloonRewardData::Fields(Archive& archive) {
  archive("_destructionTime", _destructionTime);
  archive("_collectedBalloons", _collectedBalloons);
  archive("_explodedExplodedBalloons", _explodedExplodedBalloons);
  archive("_rewards", _rewards);
}

// _coldDownTime is left alone: it is not archived either, and comes from SetSettings.
void BalloonRewardData::InternalReset() {
  _destructionTime = 0;
  _collectedBalloons = 0;
  _explodedExplodedBalloons = 0;
  _rewards.clear();
}

void BalloonRewardData::SetDestructionTime(int64_t time) { Store(_destructionTime, time); }
void BalloonRewardData::SetExplodedBalloons(int count) { Store(_explodedExplodedBalloons, count); }
void BalloonRewardData::SetRewards(std::vector<RewardDefinition> rewards) {
  Store(_rewards, std::move(rewards));
}
// A fresh record holds 0 here, so the first bunch need not wait.
bool BalloonRewardData::CanSpawn() const { return Now() >= _destructionTime; }

void BalloonRewardData::FillRewards(const PlayerDataSystem& /*playerDataSystem*/,
                                    const RemoteSettingsSystem& remoteSettingsSystem) {
  const int level = PlayerData::Current().GetPlayerProgressionData().CurrentLevel();
  // The count of chests claimed so far goes into the draw, so CollectBalloon must not run before
  // it for the same bunch.
  SetRewards(ChestSettings(remoteSettingsSystem, kChest).GetRandomRewards(_collectedBalloons, level));
}

void BalloonRewardData::ResetBalloon() {
  // At time 1000 with a cooldown of 600, CanSpawn turns true at 1600.
  SetDestructionTime(Now() + _coldDownTime);
  SetExplodedBalloons(0);
}

void BalloonRewardData::CollectBalloon() { Store(_collectedBalloons, _collectedBalloons + 1); }
void BalloonRewardData::AdvanceColdDownTime() { SetDestructionTime(Now()); }
