/*
 * Copies the building selection sheet into the current building catalogue when the feature is
 * enabled, and switches the catalogue's flags off when it is disabled. The sheet's chances and
 * rewards come as short texts, which are split at their separators and parsed here. The feature
 * keeps no copy, so readers of the catalogue see the result directly.
 */
#include "city/stash/building_selection_feature.h"

#include <sstream>

#include "city/sheets/city_records.h"
#include "city/state/building_settings.h"
#include "city/state/city_settings.h"
#include "core/config/remote_settings_system.h"
#include "core/services/service_locator.h"
#include "engine/engine.h"

using namespace CityBuilder::Data;

namespace {

BuildingSettings& Catalogue() { return CitySettings::Get().GetBuildingSettings(); }

// The text before and after the first separator; without one, both are the whole text.
std::pair<std::string, std::string> SplitAt(const std::string& text, char separator) {
  // "10-20" gives "10" and "20", while "1" gives "1" twice, which turns a single amount into both
  // bounds.
  const size_t at = text.find(separator);
  if (at == std::string::npos) return {text, text};
  return {text.substr(0, at), text.substr(at + 1)};
}

// From "Park:20".
void SetBuildingChance(const std::string& entry) {
  const auto [type, percent] = SplitAt(entry, ':');
  float chance = 0;
  // A text that is no number leaves the chance at 0, so "Park:20" gives 20 and "Park" alone gives
  // 0.
  std::istringstream(percent) >> chance;
  // A type name that is not known is stored under Unselectable.
  Catalogue().SetBuildingChance(GetBuildingType(type), chance);
}

// From "Coins:10-20" or "Boosters:1".
BuildingPlacementRewards::List GetRewards(const std::vector<std::string>& entries) {
  BuildingPlacementRewards::List rewards;
  for (const std::string& entry : entries) {
    // An entry without a colon uses its type as the range too, so "Coins" alone throws when its
    // amount is parsed.
    const auto [type, range] = SplitAt(entry, ':');
    const auto [min, max] = SplitAt(range, '-');
    rewards.emplace_back(type, min, max);
  }
  return rewards;
}

}  // namespace

void BuildingSelectionFeature::SetNextPremium(bool next) {
  if (IsEnabled()) Catalogue().NextPremium = next;
}

void BuildingSelectionFeature::Enable() {
  const auto* sheet = Orvalis::ServiceLocator::GetService<RemoteSettingsSystem>()
                          ->GetConfigModel<rcm::RCM_BuildingSelectionSettings>();
  // Without a sheet the catalogue stays as it was, with selection not switched on.
  if (!sheet) return;
  BuildingSettings& catalogue = Catalogue();
  catalogue.EnableSelection = true;
  catalogue.BuildingRv = sheet->rV;
  catalogue.EnableBuildingRewards = sheet->rewards;
  std::ranges::for_each(sheet->buildingChances, SetBuildingChance);
  // All the lists are parsed before SetRewards runs, so an amount that throws leaves the earlier
  // lists in place.
  catalogue.GetBuildingPlacementRewards().SetRewards(
      GetRewards(sheet->defaultReward), GetRewards(sheet->specialReward), GetRewards(sheet->premiumReward));
}

// Chances and reward lists stay in the catalogue; only the flags that switch their use are
// cleared.
void BuildingSelectionFeature::Disable() {
  BuildingSettings& catalogue = Catalogue();
  catalogue.EnableSelection = false;
  catalogue.BuildingRv = false;
  catalogue.EnableBuildingRewards = false;
}

std::shared_ptr<FeatureDebug> BuildingSelectionFeature::CreateDebug() {
  return std::make_shared<BuildingSelectionFeatureDebug>(*this);
}

std::shared_ptr<SRDebugerPanel::SRDebugFeature> BuildingSelectionFeatureDebug::GetDebugPanel() {
  return std::make_shared<SRDebugerPanel::SRDebugBuildingSelectionFeature>(*_feature);
}
