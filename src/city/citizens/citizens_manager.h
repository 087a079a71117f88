#pragma once

#include "engine/async/task.h"
#include "engine/base/object.h"

class CityMainScreen;

namespace CityBuilder {

namespace Data {
struct CitizenSettings;
struct CityMetaSettings;
class CityState;
}  // namespace Data

class CharactersController;
class City;
class IBuilding;

// The sequences in which citizens arrive and move in, and the counts that go with them. Its tasks must not
// outlive it, nor it the state.
class CitizensManager {
 public:
  CitizensManager(Ref<City> city, Data::CityState& state, const Data::CityMetaSettings& cityMeta,
                  Ref<CharactersController> charactersController);

  void SetMainScreen(Ref<CityMainScreen> screen) { _mainScreen = screen; }
  Task<> AddPeopleIntoTown(bool endLevel);
  Task<> MoveCharactersToHouse(Ref<IBuilding> building);
  // How many arrive now: none while enough are waiting.
  int GetHousingCitizens() const;

 private:
  Task<> ShowTownHall();
  Task<> SpawnTownHallCitizens(int count);
  Task<> SpawnTownHallPet(int citizens);

  Ref<City> _city;
  Data::CityState& _state;
  const Data::CityMetaSettings& _cityMeta;
  const Data::CitizenSettings& _citizenSettings;
  Ref<CharactersController> _charactersController;
  Ref<CityMainScreen> _mainScreen;
};

}  // namespace CityBuilder
