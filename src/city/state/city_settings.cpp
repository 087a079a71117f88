/*
 * Loads the city's tuning and decides which building and citizen settings are in force. The city
 * settings read lists of assets by id, and Sync picks one of each from the remote sheet, again
 * whenever the remote settings change. The other types are tuning records, and the meta settings
 * also answer which level badge applies and which special building is drawn.
 */
#include "city/state/city_settings.h"

#include "city/sheets/city_records.h"
#include "city/state/building_settings.h"
#include "core/config/remote_settings_system.h"
#include "core/services/service_locator.h"
#include "core/tuning/tuning.h"
#include "engine/base/global.h"
#include "engine/base/rng.h"

namespace CityBuilder::Data {
namespace {

// An id that is not listed falls back to the first entry.
template <class Asset>
Asset& Choose(const std::map<std::string, std::string>& assets, const std::string& id) {
  // The fallback below needs at least one entry, as begin() of an empty map cannot be
  // dereferenced.
  if (assets.empty()) throw DataError("CitySettings lists no building or citizen settings");
  // The map is sorted by key, so the first entry is the one with the lowest id, not the one
  // written first in the data.
  const auto chosen = assets.contains(id) ? assets.find(id) : assets.begin();
  return tuning::Get<Asset>(chosen->second);
}

}  // namespace

// Some keys start with an underscore although the members do not; the keys are what the data is
// matched by.
void CitizenSettings::Fields(Archive& archive) {
  archive("characterAssets", characterAssets);
  archive("_populationIncomeMin", populationIncomeMin);
  archive("_populationIncomeMax", populationIncomeMax);
  archive("_rescuePopulation", rescuePopulation);
  archive("_maxPopulationInTownhall", maxPopulationInTownhall);
}

const CharacterSettings& CharacterSettings::Get() {
  return tuning::Get<CharacterSettings>("CharacterSettings");
}

void CharacterSettings::Fields(Archive& archive) {
  archive("turnSpeed", turnSpeed);
  archive("moveSpeed", moveSpeed);
  archive("moveSpeedOffset", moveSpeedOffset);
  archive("walkDelayMin", walkDelayMin);
  archive("walkDelayMax", walkDelayMax);
  archive("popupDuration", popupDuration);
  archive("goingToSkyAnimTime", goingToSkyAnimTime);
  archive("delayBetweenSkyNBuilding", delayBetweenSkyNBuilding);
  archive("goingToBuildingAnimTime", goingToBuildingAnimTime);
  archive("popupTemplate", popupTemplate);
  archive("maxAmountTooltips", maxAmountTooltips);
  archive("popupInterval", popupInterval);
  archive("popupFirstDelay", popupFirstDelay);
  archive("popupHappyImages", popupHappyImages);
  archive("popupSadImages", popupSadImages);
}

void MetaInitialSettings::Fields(Archive& archive) {
  archive("name", name);
  archive("people", people);
  archive("housedPeople", housedPeople);
}

void CityLevelInfo::Fields(Archive& archive) {
  archive("badge", badge);
  archive("level", level);
}

void SpecialBuilding::Fields(Archive& archive) {
  archive("name", name);
  archive("size", size);
  archive("chance", chance);
}

const CityMetaSettings& CityMetaSettings::Get() { return tuning::Get<CityMetaSettings>("CityMetaSettings"); }

// Finds the last entry whose level has been reached. With entries at 1, 5 and 10, level 7 gives
// the entry at 5. The loop stops at the first higher entry, so the list must be in ascending
// order.
const CityLevelInfo& CityMetaSettings::GetLevelInfo(int level) const {
  size_t rank = 0;
  for (size_t i = 0; i < levels.size() && levels[i].level <= level; ++i) rank = i;
  // A level below the first entry gives the first entry; an empty list throws.
  return levels.at(rank);
}

// Draws by weight, so the chances need not add up to 100. With chances 1 and 3 the total is 4: a
// roll of 0.5 gives the first and 2.5 gives the second. An empty list gives null.
const SpecialBuilding* CityMetaSettings::GetSpecialBuilding() const {
  float total = 0;
  for (const SpecialBuilding& kind : specialBuildings) total += kind.chance;
  const float roll = rng::Range(0.f, total);
  float sum = 0;
  for (const SpecialBuilding& kind : specialBuildings) {
    // Adds in the same order as the total, so the last sum reaches it and the highest roll still
    // finds an entry.
    sum += kind.chance;
    if (roll <= sum) return &kind;
  }
  return nullptr;
}

void CityMetaSettings::Fields(Archive& archive) {
  archive("initial", initial);
  archive("levels", levels);
  archive("specialBuildings", specialBuildings);
  archive("buildingHousedPeople", buildingHousedPeople);
  archive("specialBuidlingHousedPeople", specialBuidlingHousedPeople);
  archive("delayBeforeAnimationStars", delayBeforeAnimationStars);
  archive("delayAfterSpecialBuildingScreen", delayAfterSpecialBuildingScreen);
  archive("delayAfterHumanGoesToBuilding", delayAfterHumanGoesToBuilding);
  archive("delayBeforeHumanGoesToUi", delayBeforeHumanGoesToUi);
  archive("delayAfterHumanGoesToUi", delayAfterHumanGoesToUi);
}

void CitySettings::TreeWeight::Fields(Archive& archive) {
  archive("Tree", Tree);
  archive("Weight", Weight);
}

// One shared instance, so a change made through the reference is seen by every caller.
CitySettings& CitySettings::Get() { return Global<CitySettings>(); }

CitySettings::CitySettings() {
  // Must come before Sync, which chooses from the lists that are read here.
  tuning::Read("CitySettings", *this);
  // The service is optional; without it the settings are chosen once, by the call below.
  if (const auto sheets = Orvalis::ServiceLocator::TryGetService<RemoteSettingsSystem>()) {
    _sheetsUpdated = sheets->OnRemoteSettingsUpdated().Subscribe([this] { Sync(); });
  }
  Sync();
}

// Points the current settings at the chosen assets. A reference obtained before an update may
// therefore belong to an asset that is no longer current.
void CitySettings::Sync() {
  const auto sheets = Orvalis::ServiceLocator::TryGetService<RemoteSettingsSystem>();
  // Without the service or its record, Choose is given an empty id.
  const auto* record = sheets ? sheets->GetConfigModel<rcm::RCM_CitySettings>() : nullptr;
  _currentBuildingSettings =
      &Choose<BuildingSettings>(_buildingSettings, record ? record->buildingSettingsId : "");
  _currentCitizenSettings =
      &Choose<CitizenSettings>(_citizenSettings, record ? record->citizenSettingsId : "");
}

void CitySettings::Fields(Archive& archive) {
  // These two maps lead from an id to the name of a tuning asset; Choose loads the asset itself.
  archive("buildingSettings", _buildingSettings);
  archive("citizenSettings", _citizenSettings);
  archive("size", size);
  archive("gridSize", gridSize);
  archive("trees", trees);
  archive("treesCloudsDistanceOfffset", treesCloudsDistanceOfffset);
  archive("cloudsRate", cloudsRate);
  archive("cloudTile", cloudTile);
  archive("road", road);
  archive("road90", road90);
  archive("roadX", roadX);
  archive("roadT", roadT);
  archive("tile", tile);
  archive("selectedArrow", selectedArrow);
  archive("buildingSpawnFx", buildingSpawnFx);
  archive("lerpBuildingAnimationTime", lerpBuildingAnimationTime);
  archive("lerpBuildingAnimationCurve", lerpBuildingAnimationCurve);
  archive("treeBuildModeColor", treeBuildModeColor);
  archive("defaultZoom", defaultZoom);
  archive("townhallZoom", townhallZoom);
  archive("minZoom", minZoom);
  archive("maxZoom", maxZoom);
  archive("damping", damping);
  archive("boundsStretch", boundsStretch);
  archive("bottomSafeZone", bottomSafeZone);
  archive("cameraOffset", cameraOffset);
  archive("townhallCitizensOffset", townhallCitizensOffset);
}

}  // namespace CityBuilder::Data
