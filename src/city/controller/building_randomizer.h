#pragma once

#include "city/state/building_settings.h"
#include "city/state/city_state.h"

namespace CityBuilder {

namespace Data {
struct SpecialBuilding;
}

// Decides which buildings are offered. An offer goes into the state at once, and every request is answered
// with it until it has been built. No choice lacks its definition: any basic building stands in.
class BuildingRandomizer {
 public:
  // Both must outlive it.
  BuildingRandomizer(Data::BuildingSettings& settings, Data::CityState& state)
      : _settings(settings), _state(state) {}

  BuildingChoices GetCurrentChoices();
  BuildingChoices GetTutorialChoices();
  BuildingChoices GetChoicesForBuilding(int id);
  // A special building of that footprint.
  const BuildingDefinition* GetSpecialBuilding(const Data::SpecialBuilding& kind) const;

 private:
  using TypeCounts = std::vector<std::pair<Data::EBuildingType, int>>;

  BuildingChoices PendingOffer() const;
  BuildingChoices MakeOffer(const Data::BuildingList& buildings);
  Data::BuildingList GetBuildingDefinitionsByChance(int amount);
  TypeCounts GetBuildingAmountsByChance(int amount) const;
  const BuildingDefinition* GetRandom1x1Building() const;
  Data::BuildingList RemoveLastInState(Data::BuildingList candidates) const;

  Data::BuildingSettings& _settings;
  Data::CityState& _state;
};

}  // namespace CityBuilder
