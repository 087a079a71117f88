#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/services/system.h"
#include "engine/async/reactive.h"

class ProductPackageDefinition;

// The lives service: a level costs a life, and lives come back on a timer. Times are game-clock seconds.
class LivesSystem : public AssetSystem,
                    public Orvalis::IUpdatableService,
                    public Orvalis::IDisposableService {
 public:
  void OnAllSystemsReady() override;
  void UpdateService() override;
  void Dispose() override { _subscriptions.Clear(); }

  int MaxLives() const;
  int Lives() const;
  int UsableLives() const;
  bool HasMaxLives() const { return UsableLives() >= MaxLives(); }
  bool HasLives() const { return UsableLives() > 0 || HasInfiniteLives(); }
  // 0 or less when a life is due.
  int64_t GetTimeForNextLive() const;
  // What the device's reminder that the lives are full waits; 0 while they are, or while they are infinite.
  int64_t SecondsUntilFullLives() const;

  const Property<bool>& IsInfiniteLives() const;
  bool HasInfiniteLives() const { return IsInfiniteLives().Value(); }
  int64_t GetInfiniteLivesDurationSeconds() const;

  // Stakes a life on a level. RestoreLive then gives it back, or ResetPlayingLive leaves it spent.
  void SpendLive();
  void RestoreLive();
  void ResetPlayingLive();

  void AddLive();
  void RefillLives();
  void RefillLivesSeasonPass();
  // Extends a running time.
  void SetInfiniteLives(int64_t durationSeconds);

  const std::shared_ptr<ProductPackageDefinition>& FullLivesProduct() const { return _fullLivesProduct; }

 private:
  void GiveLivesByTime();
  void WatchSeasonPass();
  void BringLivesToRange();

  std::string _fullLivesProductId = "refill_lives";
  std::shared_ptr<ProductPackageDefinition> _fullLivesProduct;
  SubscriptionGroup _subscriptions;
  bool _premiumClaimed = false;
};
