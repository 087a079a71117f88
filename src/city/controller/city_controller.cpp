#include "city/controller/city_controller.h"

#include "city/citizens/characters_controller.h"
#include "city/controller/city_camera.h"
#include "city/objects/building_logic.h"
#include "city/overlays/emojis_controller.h"
#include "city/state/building_settings.h"
#include "city/state/city_settings.h"
#include "city/world/city.h"
#include "city/world/navigation_system.h"
#include "city/world/road_builder.h"
#include "economy/main_screen/city_main_screen.h"
#include "economy/main_screen/city_main_screen_controller.h"
#include "engine/engine.h"

namespace CityBuilder {

namespace {

struct CityLoaded : Event<CityController&> {};

}  // namespace

Event<CityController&>& CityController::OnLoaded() { return Global<CityLoaded>(); }

void CityController::CheckLevel(CityMainScreenController& mainScreenController, Action onNoLevelUp, Action) {
  mainScreenController.GetMainScreen()->RestorePanels();
  CallIfSet(onNoLevelUp);
}

void CityController::OnStarted() {
  LoadState();
  InitCity();
  OnLoaded().Fire(*this);
}

void CityController::OnDestroyed() {
  if (_state) _state->SaveIfDirty();
}

void CityController::LoadState() {
  _state = Data::CityState::Load();
  if (_state) return;
  const Data::MetaInitialSettings& initial = Data::CityMetaSettings::Get().initial;
  _state = std::make_unique<Data::CityState>();
  _state->SetTotalHousedPeople(initial.housedPeople);
  _state->SetPeople(initial.people);
  _state->SetName(initial.name);
  _state->SetSeed(rng::Range(100001, 999999));
  _state->Save();
}

void CityController::InitCity() {
  const Data::CitySettings& settings = Data::CitySettings::Get();
  _world.city->Init(settings.GetBuildingSettings());
  _world.charactersController->Init(*_state, settings.GetCitizenSettings(), settings.gridSize);
  CreateTownhall();
  _world.roadBuilder->Init();
  CreateBuildings();
  CreateOtherCityObjects();
  _state->StartSavingCycle();
  _world.emojisController->Init(*this, Data::CharacterSettings::Get());
  _state->Save();
  _world.camera->SetFocus(_world.city->TownHall()->Position(), CityCamera::kDefaultZoom, false);
}

void CityController::CreateTownhall() {
  const BuildingDefinition& main = Data::CitySettings::Get().GetBuildingSettings().Main();
  _world.city->PlaceBuildingUnchecked(main, _world.city->GetCenterTile() - main.Size() / 2, false);
  _world.charactersController->SpawnTownHallCharacters(_state->People(), false);
}

void CityController::CreateBuildings() {
  if (_world.city->GenerateBuildings(_state->Buildings())) _state->Save();
  _world.roadBuilder->Build();
}

void CityController::CreateOtherCityObjects() {
  _world.navigation->UpdateNavMesh(true);
  const PlaceList buildPlaces = _world.city->GetPlacesAroundBuildings();
  _world.city->GenerateTrees(buildPlaces);
  _world.city->AddClouds(buildPlaces);
  _world.charactersController->SpawnCityCharacters(false);
}

}  // namespace CityBuilder
