/*
 * Runs the placing of one building on the city map, from the first preview to the finished
 * building or the way out. InitBuild finds the free spaces, lays a tile on each of their places,
 * hides the decor there and subscribes to touches. A drag moves the preview directly and a tap
 * sends it gliding, but both end in SetBuilding, whose tween commits the chosen space when it
 * completes. Along the way the tiles, arrow, tree tints, lifted rewards and haptics follow the
 * space under the preview. FinishBuild, StopBuild and the destructor all go through EndBuildMode,
 * which may run more than once.
 */
#include "city/build/build_mode.h"

#include "city/controller/city_camera.h"
#include "city/controller/city_controller.h"
#include "city/objects/building_visuals.h"
#include "city/objects/tiles.h"
#include "city/rewards/map_rewards.h"
#include "city/state/building_definition.h"
#include "city/state/city_settings.h"
#include "city/world/decor.h"
#include "core/logging/log.h"
#include "core/services/service_locator.h"
#include "core/sound/sounds_system.h"
#include "engine/assets/templates.h"
#include "engine/engine.h"
#include "level/effects/haptic_manager.h"
#include "look/touch_manager.h"

namespace CityBuilder {

namespace {

using Touches::TouchInfo;
using Touches::TouchManager;

// Of the preview off the tiles, and of the arrow over a lifted reward.
constexpr Vec3 kLift{0, 1.5f, 0};
constexpr float kRewardBelowArrow = 0.5f;

template <class List, class Value>
bool Contains(const List& list, const Value& value) {
  return std::ranges::find(list, value) != list.end();
}

// The first of the nearest. There must be at least one.
template <class Distance>
Space Nearest(const std::vector<Space>& spaces, Distance distance) {
  return *std::ranges::min_element(spaces, {}, distance);
}

}  // namespace

// The definition is kept by reference, so it must outlive this object.
BuildMode::BuildMode(CityController& controller, City& city, const BuildingDefinition& definition,
                     bool isTutorial)
    : _controller(controller),
      _city(city),
      _camera(city.CameraController()),
      _definition(definition),
      _isTutorial(isTutorial) {
  BreadcrumbsLogger::Log("BuildMode::Starts BuildMode");
}

BuildMode::~BuildMode() { EndBuildMode(); }

// Both early returns come before anything on the map is changed, because EndBuildMode restores
// nothing while there is no preview.
bool BuildMode::InitBuild() {
  _candidates = _city->GetBuildSpaces(_definition.Size());
  if (_candidates.spaces.empty()) return false;
  _preview = _city->LoadBuildingVisuals(_definition);
  if (!_preview) return false;
  ShowDecor(false);
  CreateTiles();

  _space = GetClosestSpace(_controller->BuildTowards().value_or(_camera->GroundCenter()));
  const Vec3 center = _city->GetCenter(_space);
  _camera->SetFocus(center);
  _preview->GetNode().SetParent(_city->GetNode());
  _preview->GetNode().SetPosition(center);
  _preview->Init();
  _preview->IsInBuildMode.SetValue(true);
  _preview->AnimatorController().Spawn();
  _selectedArrow = Instantiate(_city->Settings().selectedArrow, _city->GetNode());
  // This comes before the arrow is placed, since the arrow's height depends on whether a reward is
  // lifted.
  DoTileAnim(_space);
  UpdateSelectedTilePositions(_isTutorial, _space);

  _touches.Add(
      TouchManager::TouchBeganEvent().Subscribe([this](const TouchInfo& touch) { TouchBegan(touch); }));
  _touches.Add(
      TouchManager::TouchMoveEvent().Subscribe([this](const TouchInfo& touch) { TouchMove(touch); }));
  _touches.Add(
      TouchManager::TouchEndedEvent().Subscribe([this](const TouchInfo& touch) { TouchEnd(touch); }));
  return true;
}

// Each place gets exactly one tile, in order. Skipping a place would shift the indices by which
// UpdateSelectedTilePositions pairs the two lists.
void BuildMode::CreateTiles() {
  for (const Place* place : _candidates.places) {
    const Ref<Tile> tile = Instantiate<Tile>(_city->Settings().tile, _city->GetNode());
    tile->GetNode().SetPosition(_city->GetWorldPosition(place->Cell()));
    tile->GetNode().SetName(fmt::format("placeholder[{0}:{1}]", place->X(), place->Z()));
    tile->SetState(_isTutorial ? Tile::TileStates::Tutorial : Tile::TileStates::Normal, false);
    _tiles.push_back(tile);
  }
}

void BuildMode::ShowDecor(bool shown) {
  for (const Place* place : _candidates.places) {
    for (const Ref<ICityEntity>& entity : place->Objects()) {
      if (entity && !entity.As<Cloud>() && !entity.As<IBuilding>()) entity->SetActive(shown);
    }
  }
}

Ref<IBuilding> BuildMode::FinishBuild() {
  BreadcrumbsLogger::Log("BuildMode::FinishBuild");
  // A tapped space becomes _space only when the glide completes, so the glide must be completed
  // before _space is read.
  _move.Complete();
  const Ref<IBuilding> building = _city->PlaceBuilding(_definition, _space.start, true);
  if (building) {
    _camera->SetFocus(_city->GetCenter(_space));
    // The ring around the building and its own footprint are cleared together, and the same list
    // goes to the controller for the saved state.
    PlaceList places = _city->GetPlacesAroundBuilding(*building);
    std::ranges::copy(_city->GetBuildPlaces(_space.start, _space.size), std::back_inserter(places));
    _city->ClearPlaces(places, true);
    _controller->AddBuildingToState(*building, _space.start.x, _space.start.z, places, _spaceChanged);
    SoundsSystem::Play("meta_place_building");
  }
  EndBuildMode();
  return building;
}

// EndBuildMode does not lower lifted rewards, so that is done here first.
void BuildMode::StopBuild() {
  BreadcrumbsLogger::Log("BuildMode::StopBuild");
  LiftRewards({});
  EndBuildMode();
}

// The preview doubles as the sign that the mode is running. Touches and the tween go first, since
// their callbacks use this object; after that a second call finds no preview and returns.
void BuildMode::EndBuildMode() {
  _touches.Clear();
  _move.Kill();
  if (!_preview) return;
  // An unfinished drag may have left scrolling off.
  if (_camera) _camera->CanScroll(true);
  ShowDecor(true);
  TintTrees({});
  for (const Ref<Tile>& tile : std::exchange(_tiles, {})) {
    if (tile) tile->GetNode().Destroy();
  }
  if (_selectedArrow) _selectedArrow->Destroy();
  _preview->IsInBuildMode.SetValue(false);
  std::exchange(_preview, nullptr)->GetNode().Destroy();
}

void BuildMode::ShowTiles() {
  for (const Ref<Tile>& tile : _tiles) {
    if (tile->TileState() == Tile::TileStates::Tutorial) tile->SetState(Tile::TileStates::Normal, true);
  }
}

// Distance is counted in cells between the starting cells: from (2,3), a space at (2,5) is 2 away
// and beats one at (5,3), which is 3 away. The current space is left out, as it would win at 0.
// With no other space, the arrow and camera stay as they are.
std::optional<Space> BuildMode::NextPlaceForTutorialArrow() {
  std::vector<Space> others = _candidates.spaces;
  std::erase(others, _space);
  if (others.empty()) return std::nullopt;
  const Space next =
      Nearest(others, [this](const Space& space) { return glm::length(Vec3(space.start - _space.start)); });
  _selectedArrow->SetActive(false);
  _camera->SetFocus(_city->GetCenter(next));
  return next;
}

bool BuildMode::IsBuildPlace(Vec3 point) const {
  return Contains(_candidates.places, _city->GetPlace(point));
}

Space BuildMode::GetClosestSpace(Vec3 point) const {
  return Nearest(_candidates.spaces,
                 [&](const Space& space) { return glm::distance(point, _city->GetCenter(space)); });
}

// Used for points off the tiles. It measures on the flat, to the space's starting cell, where
// GetClosestSpace measures to the centre of the whole footprint.
Space BuildMode::GetClosestFreeSpace(Vec3 point) const {
  return Nearest(_candidates.spaces, [&](const Space& space) {
    return glm::distance(Vec3(point.x, 0, point.z), _city->GetWorldPosition(space.start));
  });
}

// With `tutorial` set, tiles outside the footprint keep their state. The touch paths pass false,
// so the player's first drag or tap turns the rest to normal.
void BuildMode::UpdateSelectedTilePositions(bool tutorial, const Space& space) {
  const PlaceList footprint = _city->GetBuildPlaces(space.start, space.size);
  for (size_t i = 0; i < _tiles.size(); ++i) {
    if (Contains(footprint, _candidates.places[i])) {
      _tiles[i]->SetState(Tile::TileStates::Selected, false);
    } else if (!tutorial) {
      _tiles[i]->SetState(Tile::TileStates::Normal, false);
    }
  }
  const Vec3 lift = _lastMapRewards.empty() ? Vec3(0) : kLift;
  _selectedArrow->SetPosition(_city->GetCenter(space) + _definition.ArrowOffset() + lift);
  TintTrees(_city->GetTreePlacesAroundBuildings(footprint));
}

void BuildMode::TintTrees(std::vector<Ref<ITree>> trees) {
  // The old trees turn white before the new ones are tinted, so a tree in both lists ends up
  // tinted. The other order would leave it white.
  for (const Ref<ITree>& tree : std::exchange(_adjacentTrees, std::move(trees))) {
    if (tree) tree->IsGonnaBeRemoved(Color::White());
  }
  for (const Ref<ITree>& tree : _adjacentTrees) tree->IsGonnaBeRemoved(_city->Settings().treeBuildModeColor);
}

void BuildMode::AddHaptic(const Space& space) {
  // Feedback comes once per change of space, not on each touch event. An empty optional differs
  // from any space, so the first call gives feedback too.
  if (std::exchange(_lastBuildingSpace, space) != space) DoTileAnim(space);
}

void BuildMode::DoTileAnim(const Space& space) {
  using enum HapticManager::HapticDuration;
  // The rewards are lifted first because the choice of haptic below reads the updated list.
  LiftRewards(_controller->MapsRewards().GetRewardsOnTile(space.start, space.size));
  Orvalis::ServiceLocator::GetService<HapticManager>()->ApplyHaptic(
      _lastMapRewards.empty() ? PlacingBuildingTileChange : PlacingBuilding);
}

void BuildMode::LiftRewards(std::vector<Ref<MapReward>> rewards) {
  for (const Ref<MapReward>& reward : _lastMapRewards) {
    // A reward in both lists is not lowered: going from rewards 1 and 2 to 2 and 3 lowers only 1.
    if (reward && !Contains(rewards, reward)) reward->TileAnimation(0);
  }
  _lastMapRewards = std::move(rewards);
  for (const Ref<MapReward>& reward : _lastMapRewards)
    reward->TileAnimation(_definition.ArrowHeight() - kRewardBelowArrow);
}

void BuildMode::TouchBegan(const TouchInfo& touch) {
  const std::optional<Vec3> point = _camera->GroundCast(touch.position);
  // A drag starts only on the space where the preview stands. Any other touch is left to the
  // camera, and may still count as a tap when it ends.
  if (_dragging || !point || !IsBuildPlace(*point) || GetClosestSpace(*point) != _space) return;
  _camera->CanScroll(false);
  _dragging = true;
}

void BuildMode::TouchMove(const TouchInfo& touch) {
  if (!_dragging) return;
  // A second finger ends the drag, which settles the preview and gives scrolling back to the
  // camera.
  if (_camera->TouchesCount() > 1) return TouchEnd(touch);
  const std::optional<Vec3> point = _camera->GroundCast(touch.position);
  if (!point) return;
  const bool onTiles = IsBuildPlace(*point);
  // Off the map the last space stays chosen, while the preview still follows the finger.
  if (_city->GetPlace(*point)) {
    _lastSpace = onTiles ? GetClosestSpace(*point) : GetClosestFreeSpace(*point);
    UpdateSelectedTilePositions(false, *_lastSpace);
    AddHaptic(*_lastSpace);
  }
  _preview->GetNode().SetPosition(onTiles ? *point : *point + kLift);
  _camera->MovingOutOfScreen(touch.position);
}

void BuildMode::TouchEnd(const TouchInfo& touch) {
  _camera->CanScroll(true);
  // A drag never counts as a tap as well. If the finger did not move, there is no last space and
  // nothing changes.
  if (std::exchange(_dragging, false)) {
    if (_lastSpace) SetBuilding(*_lastSpace);
    return;
  }
  const std::optional<Vec3> point = _camera->GroundCast(touch.position);
  if (!_camera->IsMoving() && point && IsBuildPlace(*point)) SetBuilding(GetClosestSpace(*point));
}

// The space is taken by value because TouchEnd passes the contents of _lastSpace, which is reset
// below while the space is still needed.
void BuildMode::SetBuilding(Space space) {
  const Data::CitySettings& settings = _city->Settings();
  const Vec3 source = _preview->GetNode().Position();
  const Vec3 target = _city->GetCenter(space);
  _move.Kill();
  UpdateSelectedTilePositions(false, space);
  _move = tween::Run(
      _preview, settings.lerpBuildingAnimationTime, Ease::Linear, [=, this, &settings](float time) {
        // The settings' curve shapes the motion, hence the linear ease. Clamping stops it from
        // overshooting: a curve value of 1.1 counts as 1, the target.
        MovePreviewTo(
            glm::mix(source, target, math::Clamp01(settings.lerpBuildingAnimationCurve.Evaluate(time))));
      });
  _move.OnComplete([=, this] {
    MovePreviewTo(target);
    // Once set, the flag stays set, even if the player returns to the first space.
    if (std::exchange(_space, space) != space) _spaceChanged = true;
  });
  _camera->SetFocus(target);
  _lastSpace.reset();
  AddHaptic(space);
}

void BuildMode::MovePreviewTo(Vec3 point) {
  _preview->GetNode().SetPosition(point);
  // Between tiles, the last marked space stays marked. Over them, a glide marks each space that it
  // finds on its way.
  if (!IsBuildPlace(point)) return;
  const Space space = GetClosestSpace(point);
  UpdateSelectedTilePositions(false, space);
  AddHaptic(space);
}

}  // namespace CityBuilder
