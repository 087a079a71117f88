#include "level/rules/lives/lives_system.h"

#include "core/messages/app_messages.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_data.h"
#include "core/utils/game_time.h"
#include "engine/async/broker.h"
#include "level/level_products.h"
#include "level/level_tracker.h"
#include "level/rules/season_pass_terms.h"

using Orvalis::ServiceLocator;

namespace {

int64_t Now() { return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(); }

const LivesDefinition& Definition() { return GameData::Get().GetLivesDefinition(); }

LivesProgressionData& Data() { return PlayerData::Current().LivesData(); }

}  // namespace

void LivesSystem::OnAllSystemsReady() {
  if (auto product = level_products::Find(_fullLivesProductId)) _fullLivesProduct = std::move(product);
  _subscriptions.Add(
      broker::Subscribe<GlobalGameMessages::GoToGameplayStateMessage>([this] { SpendLive(); }));
  WatchSeasonPass();
  BringLivesToRange();
}

// A profile holds no more lives than the most that any time could have given, here or with the pass.
void LivesSystem::BringLivesToRange() {
  const int most = std::max(MaxLives(), season_pass::MaxLives());
  if (Data().Lives() > most) Data().SetLives(most, Data().LastEarnLiveTime());
}

void LivesSystem::WatchSeasonPass() {
  const Property<bool>* premium = season_pass::PremiumClaimed();
  if (!premium) return;
  _premiumClaimed = premium->Value();
  _subscriptions.Add(premium->Stream().Skip(1).DelayFrames(1).Subscribe([this](bool claimed) {
    _premiumClaimed = claimed;
    RefillLivesSeasonPass();
  }));
}

int LivesSystem::MaxLives() const {
  return _premiumClaimed ? season_pass::MaxLives() : Definition().MaxLives();
}

int LivesSystem::Lives() const { return std::min(Data().Lives(), MaxLives()); }

int LivesSystem::UsableLives() const { return Data().Lives() - Data().CurrentPlayingLive(); }

int64_t LivesSystem::GetTimeForNextLive() const {
  return Data().LastEarnLiveTime() + Definition().SecondsForNewLive() - Now();
}

const Property<bool>& LivesSystem::IsInfiniteLives() const { return Data().IsInfiniteLivesReactive(); }

int64_t LivesSystem::GetInfiniteLivesDurationSeconds() const {
  return std::max<int64_t>(Data().EndOfInfiniteLivesTimeStampSeconds() - Now(), 0);
}

void LivesSystem::SpendLive() {
  if (HasInfiniteLives()) return;
  if (HasMaxLives()) {
    Data().SpendLive(Now());
  } else {
    Data().SpendLive();
  }
  Data().SetCurrentPlayingLive(1);
}

// Nothing was staked on a level that began under infinite lives.
void LivesSystem::RestoreLive() {
  const bool wasStaked = Data().CurrentPlayingLive() == 1;
  ResetPlayingLive();
  if (wasStaked) AddLive();
}

void LivesSystem::ResetPlayingLive() { Data().SetCurrentPlayingLive(0); }

void LivesSystem::AddLive() {
  if (!HasMaxLives()) Data().AddNewLive();
}

void LivesSystem::RefillLives() {
  RefillLivesSeasonPass();
  LevelTracking()->TrackLivesRefill();
}

void LivesSystem::RefillLivesSeasonPass() {
  Data().SetLives(MaxLives() - Data().CurrentPlayingLive(), Now());
}

void LivesSystem::SetInfiniteLives(int64_t durationSeconds) {
  Data().EnableInfiniteLives(durationSeconds, Now());
}

void LivesSystem::UpdateService() {
  if (HasInfiniteLives() && GetInfiniteLivesDurationSeconds() == 0) Data().DisableInfiniteLives();
  if (!HasMaxLives()) GiveLivesByTime();
}

// Gives all that came due while the game was closed, and carries the rest of the time into the next life.
void LivesSystem::GiveLivesByTime() {
  // The stamp is never set later than now, so one in the future is a clock that went back: the days between
  // would hold the lives up, and the next life is counted from now.
  if (Data().LastEarnLiveTime() > Now()) Data().SetLastEarnLiveTime(Now());
  const int interval = Definition().SecondsForNewLive();
  int64_t timeToNext = GetTimeForNextLive();
  int lives = Data().Lives();
  for (; timeToNext <= 0 && lives < MaxLives(); timeToNext += interval) ++lives;
  if (lives > Data().Lives()) Data().SetLives(lives, Now() + timeToNext - interval);
}

int64_t LivesSystem::SecondsUntilFullLives() const {
  if (HasInfiniteLives() || HasMaxLives()) return 0;
  const int64_t laterLives = MaxLives() - Data().Lives() - 1;
  return GetTimeForNextLive() + Definition().SecondsForNewLive() * laterLives;
}
