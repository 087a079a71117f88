#include "city/controller/city_controller.h"

#include "city/build/build_mode.h"
#include "city/citizens/characters_controller.h"
#include "city/citizens/citizens_manager.h"
#include "city/controller/building_randomizer.h"
#include "city/controller/city_camera.h"
#include "city/objects/building_logic.h"
#include "city/overlays/emojis_controller.h"
#include "city/rewards/map_rewards.h"
#include "city/stash/building_stash.h"
#include "city/state/building_settings.h"
#include "city/state/city_settings.h"
#include "city/town_features.h"
#include "city/world/city.h"
#include "city/world/navigation_system.h"
#include "city/world/road_builder.h"
#include "core/messages/app_messages.h"
#include "core/services/service_locator.h"
#include "economy/main_screen/city_main_screen.h"
#include "economy/main_screen/city_main_screen_controller.h"
#include "engine/base/platform.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "live/features_system.h"
#include "look/touch_manager.h"
#include "ui/tweens/tween_group.h"

namespace CityBuilder {

namespace {

struct CityEvents {
  Event<CityController&> starting;
  Event<CityController&> loaded;
  Event<Ref<IBuilding>> buildingBuilt;
  Event<bool> levelUp;
  Event<CityController::CityMode> mode;
};

}  // namespace

Event<CityController&>& CityController::OnStarting() { return Global<CityEvents>().starting; }

Event<CityController&>& CityController::OnLoaded() { return Global<CityEvents>().loaded; }

Event<Ref<IBuilding>>& CityController::OnBuildingBuilt() { return Global<CityEvents>().buildingBuilt; }

Event<bool>& CityController::OnLevelUp() { return Global<CityEvents>().levelUp; }

Event<CityController::CityMode>& CityController::OnMode() { return Global<CityEvents>().mode; }

CityController::CityController(const CityWorld& world) : _world(world) {}

CityController::~CityController() = default;

void CityController::OnStarted() {
  Touches::TouchManager::Clean();
  StartUp();
  OnStarting().Fire(*this);
  // The way to a level takes the town apart two frames after this message, under the cover, in a frame that
  // has enough to do: what changed in the town is written in the frame between.
  if (render::Draws()) {
    Own(broker::Subscribe<GlobalGameMessages::GoToGameplayStateMessage>(
        [this] { Start(SaveOnNextFrame()); }));
  }
  AnnounceLoaded();
}

// The frame that builds the town has enough to do: where frames are drawn, those who wait for the town,
// with 2.5 to 4 ms of work between them, hear of it in the next one, which the loading cover still hides.
// Without drawing nobody sees a frame, and they hear of it at once, in the same frame on every run.
void CityController::AnnounceLoaded() {
  if (!render::Draws()) return OnLoaded().Fire(*this);
  Start(AnnounceOnNextFrame());
}

Task<> CityController::AnnounceOnNextFrame() {
  co_await NextFrame();
  OnLoaded().Fire(*this);
}

void CityController::OnDestroyed() {
  StopTasks();
  _buildMode.reset();
  if (_state) _state->SaveIfDirty();
}

void CityController::StartUp() {
  _fruitsBuildingId = town_features::FruitStandId();
  _buildingStash = Orvalis::ServiceLocator::GetService<FeaturesSystem>()->GetFeature<BuildingStash>();
  _mapsRewards = std::make_unique<MapRewards>(_world.city);
  LoadState();
  InitCity();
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
  _citizensManager = std::make_unique<CitizensManager>(_world.city, *_state, Data::CityMetaSettings::Get(),
                                                       _world.charactersController);
  _citizensManager->SetMainScreen(_mainScreen);
  CreateTownhall();
  CreateBuildings();
  CreateOtherCityObjects();
  _randomizer = std::make_unique<BuildingRandomizer>(settings.GetBuildingSettings(), *_state);
  _state->StartSavingCycle();
  _world.emojisController->Init(*this, Data::CharacterSettings::Get());
  _state->SetDirty();
  SaveInAFrameOfItsOwn();
  FocusTownHall(false);
}

// A frame that has enough to do, such as one that builds the town or takes it apart, or one that has waited
// for the disk already: where frames are drawn, the town is written `framesOn` frames later (two after the
// build, past the frame that announces it, while the loading cover still hides them). Without drawing nobody
// sees a frame, and it is written at once, in the same frame on every run.
void CityController::SaveInAFrameOfItsOwn(int framesOn) {
  if (!render::Draws()) return _state->SaveIfDirty();
  Start(SaveAfterFrames(framesOn));
}

Task<> CityController::SaveOnNextFrame() { return SaveAfterFrames(1); }

// Marked dirty before, so that a town taken apart first is still written as it goes.
Task<> CityController::SaveAfterFrames(int frames) {
  for (int frame = 0; frame < frames; ++frame) co_await NextFrame();
  _state->SaveIfDirty();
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
  UpdateNavMesh();
  const PlaceList buildPlaces = _world.city->GetPlacesAroundBuildings();
  _world.city->GenerateTrees(buildPlaces);
  _world.city->AddClouds(buildPlaces);
  _world.charactersController->SpawnCityCharacters(false);
}

void CityController::FocusTownHall(bool animated) {
  if (const auto focus = TownHallFocus()) _world.camera->SetFocus(focus->first, focus->second, animated);
}

void CityController::ExpectTownHallFocus() {
  if (const auto focus = TownHallFocus()) _world.camera->ExpectFocus(focus->first, focus->second);
}

std::optional<std::pair<Vec3, float>> CityController::TownHallFocus() const {
  const Ref<BuildingLogic> townHall = _world.city->TownHall();
  if (!townHall) return std::nullopt;
  const Vec3 focus = townHall->Position() + Data::CitySettings::Get().cameraOffset;
  return std::pair(focus, ZoomThatShowsTheTown(focus));
}

float CityController::ZoomThatShowsTheTown(Vec3 focus) const {
  std::vector<Vec3> places;
  for (const auto& building : _world.city->Buildings()) places.push_back(building->Position());
  return _world.camera->ZoomThatShows(focus, places);
}

void CityController::EnableTouches(bool enable) { _world.camera->LockTouches = !enable; }

void CityController::UpdateNavMesh() { _world.navigation->UpdateNavMesh(true); }

void CityController::StopAllActions() {
  StopTasks();
  EnableTouches(true);
  IsOnTutorial.SetValue(false);
  _buildMode.reset();
}

void CityController::SetMode(CityMode mode) {
  _mode.SetValue(mode);
  OnMode().Fire(mode);
}

void CityController::SetOnLevelUp(bool running) {
  _isOnLevelUp.SetValue(running);
  OnLevelUp().Fire(running);
}

// The shop and the events screen are left by the tabs that slide away here, so they close first.
void CityController::HideCityMainUI() {
  _mainScreen->HidePanels();
  _mainScreen->ShowHideAll().PlayForward();
  _mainScreen->PlayPlayButtonAnimation(false);
}

void CityController::ShowCityMainUI() {
  _mainScreen->RestorePanels();
  _mainScreenController->ExecuteCommandQueue();
}

void CityController::ResetProgress(bool withClear) {
  StopAllActions();
  SetIdleMode();
  _world.charactersController->Cleanup();
  _world.roadBuilder->CleanUp();
  _world.city->CleanUp();
  _state->SaveIfDirty();
  if (withClear) Data::CityState::Delete();
  StartUp();
}

void CityController::BuildRandom() {
  const BuildingDefinition* definition = Data::CitySettings::Get().GetBuildingSettings().GetRandomBuilding();
  if (definition) BuildDebug(*definition);
}

void CityController::BuildDebug(const BuildingDefinition& definition) {
  City& city = *_world.city;
  const std::vector<Space> spaces = city.GetBuildSpaces(definition.Size()).spaces;
  if (spaces.empty()) return;
  const Vec3Int start = spaces[rng::Range(0, static_cast<int>(spaces.size()))].start;
  const Ref<IBuilding> building = city.PlaceBuilding(definition, start, true);
  if (!building) return;
  _state->AddBuildingDebug(definition.ID(), start.x, start.z);
  _world.roadBuilder->Build();
  city.ClearPlaces(city.GetPlacesAroundBuilding(*building), true);
  _state->SetDirty();
}

}  // namespace CityBuilder
