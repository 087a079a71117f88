/*
 * Holds ad state as two observable properties and two plain flags, and writes them through Store.
 * Store marks the data dirty even when the value is the same as before, and the mark travels up to
 * the owning record through the delegate that it set.
 */
#pragma once

#include "core/persistence/persistent_data.h"
#include "engine/async/reactive.h"

// The no-ads purchase, the count of full-screen ads, and the level's two one-time video offers.
class AdsData : public PersistentBaseData {
 public:
  bool NoAdsBought() const { return _noAdsBought.Value(); }
  const Property<bool>& NoAdsBoughtReactive() const { return _noAdsBought; }
  void SetNoAdsBought(bool bought) { Store(_noAdsBought, bought); }
  void AddNoAdsProductAsBought();

  int AdsShownCount() const { return _adsShownCount.Value(); }
  const Property<int>& AdsShownCountReactive() const { return _adsShownCount; }
  void SetAdsShownCount(int count) { Store(_adsShownCount, count); }
  // Builds on the setter, so a count of 2 becomes 3 and is marked for saving in one call.
  void AddFSShown() { SetAdsShownCount(AdsShownCount() + 1); }
  void ResetFSShown() { SetAdsShownCount(0); }

  bool RvShooterUsed() const { return _rvShooterUsed; }
  void SetRvShooterUsed(bool used) { Store(_rvShooterUsed, used); }
  bool RvOrbUsed() const { return _rvOrbUsed; }
  void SetRvOrbUsed(bool used) { Store(_rvOrbUsed, used); }

  void Fields(Archive& archive) override;

 private:
  void InternalReset() override;

  Property<bool> _noAdsBought;
  Property<int> _adsShownCount;
  bool _rvShooterUsed = false;
  bool _rvOrbUsed = false;
};
