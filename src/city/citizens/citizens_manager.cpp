/*
 * Runs the timed scenes in which people come to the town hall and move from there into houses, and
 * keeps the counts in the city state in step with them. AddPeopleIntoTown chooses between a bare
 * count, a pet with a crowd and a row of citizens. MoveCharactersToHouse sends the waiting ones
 * off, moves their number from the people to the housed, and ends by adding walkers to the roads.
 * The models themselves are left to the CharactersController.
 */
#include "city/citizens/citizens_manager.h"

#include "city/citizens/characters_controller.h"
#include "city/controller/city_camera.h"
#include "city/objects/building_logic.h"
#include "city/state/building_definition.h"
#include "city/state/city_settings.h"
#include "city/state/city_state.h"
#include "city/town_features.h"
#include "city/world/city.h"
#include "core/messages/meta_messages.h"
#include "economy/main_screen/city_main_screen.h"
#include "economy/main_screen/home_screen_parts.h"
#include "engine/engine.h"
#include "engine/render/camera.h"

namespace CityBuilder {
namespace {

constexpr float kSecondsBetweenArrivals = 0.1f;
constexpr float kPetSpot = 0.8f;      // In cells from the middle of the town hall, towards the camera.
constexpr float kSecondsWithPet = 1;  // From the pet's arrival to the end of the welcome.
// Has to agree with kSecondsBeforeAppearing in the citizen's own code, or the heart and the model
// no longer appear together.
constexpr float kSecondsBeforePetAppears = 0.5f;  // As a newcomer's model shows.
constexpr float kPetGreetingSeconds = 3;
constexpr char kPetGreeting[] = "emoji:❤️";

bool IsStarBarFull(const Ref<CityMainScreen>& home) {
  // Without a home screen or a star bar, the bar counts as not full.
  const Ref<HomeStarBar> bar = home ? home->GetStarBar() : nullptr;
  return bar && bar->IsFull();
}

}  // namespace

CitizensManager::CitizensManager(Ref<City> city, Data::CityState& state,
                                 const Data::CityMetaSettings& cityMeta,
                                 Ref<CharactersController> charactersController)
    : _city(city),
      _state(state),
      _cityMeta(cityMeta),
      _citizenSettings(city->Settings().GetCitizenSettings()),
      _charactersController(charactersController) {}

Task<> CitizensManager::AddPeopleIntoTown(bool endLevel) {
  if (_charactersController->TownhallCharactersCount() >= _citizenSettings.maxPopulationInTownhall) {
    // When the town hall is full, one more person is counted but nobody appears.
    _state.SetPeople(_state.People() + 1);
  } else if (endLevel && town_features::PetsEnabled()) {
    co_await SpawnTownHallPet(GetHousingCitizens());
  } else {
    co_await SpawnTownHallCitizens(GetHousingCitizens());
  }
}

int CitizensManager::GetHousingCitizens() const {
  const int waiting = _charactersController->TownhallCharactersCount();
  // With limits of 4 and 10, for example, 3 waiting always lets more come, 6 waiting does so only
  // with a full star bar, and 10 waiting gives 0.
  const bool wanted = waiting < _cityMeta.buildingHousedPeople ||
                      (waiting < _cityMeta.specialBuidlingHousedPeople && IsStarBarFull(_mainScreen));
  return wanted ? rng::Range(_citizenSettings.populationIncomeMin, _citizenSettings.populationIncomeMax) : 0;
}

Task<> CitizensManager::ShowTownHall() {
  co_await Seconds(0.3f);
  _city->CameraController().SetFocus(_city->TownHall()->Position(), _city->Settings().townhallZoom);
  co_await Seconds(0.5f);
}

Task<> CitizensManager::SpawnTownHallCitizens(int count) {
  if (count <= 0) co_return;
  co_await ShowTownHall();
  for (int i = 0; i < std::min(count, _citizenSettings.maxPopulationInTownhall); ++i) {
    _charactersController->SpawnTownHallCharacters(1, true);
    co_await Seconds(kSecondsBetweenArrivals);
  }
  // The number of people is read after the pauses, so a change made by others during the arrivals
  // is kept.
  _state.SetPeople(_state.People() + count);
}

Task<> CitizensManager::SpawnTownHallPet(int citizens) {
  // The pet's number is an index into the templates, so the two must keep the same order; at()
  // throws if the number is out of range.
  const std::string& pet =
      _citizenSettings.characterAssets.at(static_cast<size_t>(town_features::CurrentPet()));
  // The crowd is placed without animation before the camera turns, which leaves the pet as the one
  // to make an entrance.
  _charactersController->SpawnTownHallCharacters(citizens, false);
  co_await ShowTownHall();
  const float reach = _city->Settings().gridSize * kPetSpot;
  const Ref<Character> newcomer = _charactersController->SpawnTownHallCharacters(
      1, pet, _city->TownHall()->Position() + Vec3(reach, 0, -reach), true);
  _state.SetPeople(_state.People() + citizens + 1);
  town_features::DrawNextPet();
  // A heart over the newcomer as it appears, so that it is told from the crowd at once.
  co_await Seconds(kSecondsBeforePetAppears);
  _charactersController->Greet(newcomer, Sprite::Find(kPetGreeting), kPetGreetingSeconds);
  // The welcome ends 1 second after the pet came, while the heart, which started at 0.5, is asked
  // to stay for 3 seconds.
  co_await Seconds(kSecondsWithPet - kSecondsBeforePetAppears);
}

Task<> CitizensManager::MoveCharactersToHouse(Ref<IBuilding> building) {
  if (!building || !building->Definition().HouseCharacter()) co_return;
  // Taken before the pauses, as the camera may have moved by the time the people are added to the
  // panel.
  const Vec3 onScreen = _city->CameraController().GetCamera().WorldToScreen(building->Position());
  const int housed = _charactersController->HouseCharacters(_cityMeta.buildingHousedPeople, building);
  // What leaves one count enters the other, so their sum stays the same: 5 people and 10 housed
  // become 2 and 13 when 3 move in.
  _state.SetPeople(_state.People() - housed);
  _state.SetTotalHousedPeople(_state.TotalHousedPeople() + housed);
  broker::Publish(GlobalGameMessages::AddCitizensMessage{housed});

  co_await Seconds(_cityMeta.delayAfterHumanGoesToBuilding);
  // Checked again after the next pause too, as the screen may have gone in the meantime.
  if (_mainScreen) _mainScreen->ShowCityPanel();
  co_await Seconds(_cityMeta.delayBeforeHumanGoesToUi);
  if (_mainScreen) _mainScreen->AddPeople(housed, onScreen);
  co_await Seconds(_cityMeta.delayAfterHumanGoesToUi);
  // Works from the housed total that was raised above, so those who have just moved in are counted
  // among the walkers wanted.
  _charactersController->SpawnCityCharacters(true);
}

}  // namespace CityBuilder
