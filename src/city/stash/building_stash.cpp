#include "city/stash/building_stash.h"

#include "city/stash/build_stash_button.h"
#include "city/state/building_settings.h"
#include "city/state/city_settings.h"
#include "engine/data/archive.h"
#include "engine/engine.h"

namespace {

struct PendingChanged : Event<bool> {};

bool IsSpecialBuildingById(int id) {
  if (id <= 0) return false;
  const BuildingDefinition* definition =
      CityBuilder::Data::CitySettings::Get().GetBuildingSettings().FindBuilding(id);
  return definition && definition->IsSpecialBuilding();
}

}  // namespace

Event<bool>& BuildingStashData::OnBuildingsPendingChanged() { return Global<PendingChanged>(); }

void BuildingStashData::AddPendingBuilding(int id, bool isSpecial) {
  if (isSpecial) ++_specialBuildingsCount;
  _buildingsPending.push_back(id);
  SetInternalDirty();
}

void BuildingStashData::RemovePendingBuilding(bool isSpecial) {
  if (_buildingsPending.empty()) return;
  if (isSpecial && _specialBuildingsCount > 0) --_specialBuildingsCount;
  _buildingsPending.erase(_buildingsPending.begin());
  SetInternalDirty();
}

void BuildingStashData::ClearPendingBuildings() {
  InternalReset();
  SetInternalDirty();
}

void BuildingStashData::Fields(Archive& archive) {
  archive("_buildingsPending", _buildingsPending);
  archive("_specialBuildingsCount", _specialBuildingsCount);
}

void BuildingStashData::InternalReset() {
  _buildingsPending.clear();
  _specialBuildingsCount = 0;
}

void BuildingStashData::SetInternalDirty() {
  OnBuildingsPendingChanged().Fire(true);
  SetDirty();
}

BuildingStash::BuildingStash() = default;

BuildingStash::~BuildingStash() = default;

void BuildingStash::AddPendingBuilding(int id) {
  Data().AddPendingBuilding(id, IsSpecialBuildingById(id));
  broker::Publish(BuildingStashMessages::BuildingCountUpdated{PendingCount()});
}

void BuildingStash::RemovePendingBuilding() {
  Data().RemovePendingBuilding(PendingCount() > 0 && IsSpecialBuildingById(BuildingsPending().front()));
  broker::Publish(BuildingStashMessages::BuildingCountUpdated{PendingCount()});
}

void BuildingStash::Enable() { _uiController = std::make_unique<BuildingStashUiController>(*this); }

void BuildingStash::Disable() {
  if (_uiController) std::exchange(_uiController, nullptr)->DeInit();
}

std::shared_ptr<JsonComposedPersistentData> BuildingStash::CreateData() {
  return std::make_shared<BuildingStashData>();
}
