/*
 * The reset goes through the setters for the two observable values and writes the other fields
 * directly, because the base class's Reset marks the data dirty afterwards anyway.
 */
#include "core/player/ads_data.h"

#include "engine/data/archive.h"
#include "engine/system/prefs.h"

void AdsData::AddNoAdsProductAsBought() {
  if (!NoAdsBought()) SetNoAdsBought(true);
}

void AdsData::InternalReset() {
  SetNoAdsBought(false);
  ResetFSShown();
  _rvShooterUsed = false;
  _rvOrbUsed = false;
  prefs::SetInt("HalvexTavik.Premium", 0);
}

void AdsData::Fields(Archive& archive) {
  archive("_noAdsBought", _noAdsBought);
  archive("_adsShownCount", _adsShownCount);
  archive("_rvShooterUsed", _rvShooterUsed);
  archive("_rvOrbUsed", _rvOrbUsed);
}
