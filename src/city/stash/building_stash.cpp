/*
 * Keeps the queue of earned buildings in the save and tells the rest of the game when it changes.
 * The feature looks up whether an id is special, the save record changes the list and the special
 * count together, and then the new count is published for the button's controller. The record also
 * fires its own event and marks itself dirty on each change. The debug classes drive the same path
 * by hand.
 */
#include "city/stash/building_stash.h"

#include "city/build/special_building_screen.h"
#include "city/stash/build_stash_button.h"
#include "city/state/building_settings.h"
#include "city/state/city_settings.h"
#include "core/player/player_limits.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "ui/screens/ui_system.h"

namespace {

// A type of its own gives this event its own global instance, apart from any other Event<bool>.
struct PendingChanged : Event<bool> {};

bool IsSpecialBuildingById(int id) {
  // Regular buildings have id 0; returning here also avoids the error that FindBuilding logs for
  // an unknown id.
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

// Removes the oldest entry, so isSpecial must describe the front of the list.
void BuildingStashData::RemovePendingBuilding(bool isSpecial) {
  if (_buildingsPending.empty()) return;
  // The catalogue may class an id differently than when it was added, so the count is kept from
  // going below zero.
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
  archive("_serverCopies", _serverCopies);
  // The checks below are for loaded data only; writing leaves the values as they are.
  if (!archive.IsReading()) return;
  player_limits::Cut(_buildingsPending, CityBuilder::Data::CitySettings::Get().MaxBuildings(),
                     "The save's building stash");
  // Comes after the cut because the final size is the upper bound: 5 buildings with a saved count
  // of 7 give 5.
  _specialBuildingsCount = std::clamp(_specialBuildingsCount, 0, int(_buildingsPending.size()));
}

// Fires no event and leaves the server copies alone; ClearPendingBuildings adds the notification.
void BuildingStashData::InternalReset() {
  _buildingsPending.clear();
  _specialBuildingsCount = 0;
}

// Called once a change is complete, so listeners read the new list.
void BuildingStashData::SetInternalDirty() {
  OnBuildingsPendingChanged().Fire(true);
  SetDirty();
}

bool BuildingStash::IsKnownBuilding(int id) {
  return id == kRegularBuilding ||
         (id > 0 && CityBuilder::Data::CitySettings::Get().GetBuildingSettings().FindBuilding(id));
}

// Defined here, where BuildingStashUiController is a complete type, since the header only declares
// it and unique_ptr must be able to delete it.
BuildingStash::BuildingStash() = default;

BuildingStash::~BuildingStash() = default;

void BuildingStash::AddPendingBuilding(int id) {
  Data().AddPendingBuilding(id, IsSpecialBuildingById(id));
  broker::Publish(BuildingStashMessages::BuildingCountUpdated{PendingCount()});
}

void BuildingStash::RemovePendingBuilding() {
  // The size test comes first because front() on an empty vector is undefined. The type is read
  // before the removal, while the id is still at the front.
  Data().RemovePendingBuilding(PendingCount() > 0 && IsSpecialBuildingById(BuildingsPending().front()));
  broker::Publish(BuildingStashMessages::BuildingCountUpdated{PendingCount()});
}

void BuildingStash::Enable() { _uiController = std::make_unique<BuildingStashUiController>(*this); }

void BuildingStash::Disable() {
  // Disabling without a controller is harmless; otherwise DeInit runs first and the controller is
  // destroyed at the end of the statement.
  if (_uiController) std::exchange(_uiController, nullptr)->DeInit();
}

std::shared_ptr<JsonComposedPersistentData> BuildingStash::CreateData() {
  return std::make_shared<BuildingStashData>();
}

std::shared_ptr<FeatureDebug> BuildingStash::CreateDebug() {
  return std::make_shared<BuildingStashDebug>(*this);
}

std::shared_ptr<SRDebugerPanel::SRDebugFeature> BuildingStashDebug::GetDebugPanel() {
  return std::make_shared<SRDebugerPanel::SRBuildingStashFeature>(*_stash);
}

void BuildingStashDebug::AddPendingBuilding(int id) {
  if (!_stash->IsEnabled()) return;
  if (id > 0) {
    if (const BuildingDefinition* definition =
            CityBuilder::Data::CitySettings::Get().GetBuildingSettings().FindBuilding(id)) {
      UiPackage::UiSystem::ShowScreen<SpecialBuildingScreen>(
          [definition](SpecialBuildingScreen& screen) { screen.Init(*definition, nullptr); });
    }
  }
  _stash->AddPendingBuilding(id);
  broker::Publish(BuildingStashMessages::BuildingCountUpdated{_stash->PendingCount()});
}

void BuildingStashDebug::ClearPendingBuildings() {
  if (!_stash->IsEnabled()) return;
  _stash->ClearPendingBuildings();
  // The stash publishes nothing when cleared, so without this message the button would stay on the
  // screen.
  broker::Publish(BuildingStashMessages::BuildingCountUpdated{0});
}

void SRDebugerPanel::SRBuildingStashFeature::DescribeFeature(DebugOptions& options) {
  options.Button("AddBuilding增加建筑", [this] { Companion<BuildingStashDebug>().AddPendingBuilding(0); });
  // The upper bound is excluded, so the ids drawn are 9 to 17.
  options.Button("AddSpecialBuilding增加特殊建筑",
                 [this] { Companion<BuildingStashDebug>().AddPendingBuilding(rng::Range(9, 18)); });
  options.Button("ClearPendingBuildings清理待定建筑物",
                 [this] { Companion<BuildingStashDebug>().ClearPendingBuildings(); });
}
