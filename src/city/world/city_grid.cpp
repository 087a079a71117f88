// The questions that the city answers about its grid.

#include "city/objects/building_logic.h"
#include "city/state/building_definition.h"
#include "city/state/city_settings.h"
#include "city/world/city.h"

namespace CityBuilder {
namespace {

// The zero y keeps cell arithmetic flat, so adding or scaling it never lifts a cell off the grid's
// plane.
constexpr Vec3Int kOneCell{1, 0, 1};
constexpr float kNoPlaceDistance = 100000;
// Keeps the corners of a footprint off the borders between cells.
constexpr float kCornerInset = 0.1f;

template <class T>
void AddOnce(std::vector<T>& list, const T& item) {
  if (std::ranges::find(list, item) == list.end()) list.push_back(item);
}

void AddBuildable(PlaceList& list, const PlaceList& places) {
  for (Place* place : places) {
    if (place->CanBuild()) AddOnce(list, place);
  }
}

EntityList EntitiesOn(const PlaceList& places) {
  EntityList entities;
  for (const Place* place : places) {
    for (const Ref<ICityEntity>& entity : place->Objects()) AddOnce(entities, entity);
  }
  return entities;
}

}  // namespace

// The world's origin is the middle of the grid. With 10 cells a side and a gridSize of 2, x = 3
// gives 3 / 2 + 5 = 6.5, so cell 6. The result is not held to the grid; GetPlace and IsValidGrid
// do that.
Vec3Int City::GetGrid(Vec3 world) const {
  const Vec3 cell = world / _settings.gridSize + _settings.size * 0.5f;
  return {static_cast<int>(cell.x), 0, static_cast<int>(cell.z)};
}

// Gives the middle of the cell at height 0: cell 6 of the same grid gives 2 * (6 - 5 + 0.5) = 3.
Vec3 City::GetWorldPosition(Vec3Int cell) const {
  return _settings.gridSize * (Vec3(cell) - _settings.size * 0.5f + 0.5f) * Vec3(kOneCell);
}

Vec3 City::GetCenter(Vec3Int start, Vec3Int size) const {
  // Each cell beyond the first moves the centre by half a cell, so an even footprint is centred on
  // a border between cells.
  return GetWorldPosition(start) + _settings.gridSize / 2 * Vec3(size.x - 1, 0, size.z - 1);
}

Vec3Int City::GetCenterTile() const { return kOneCell * (_settings.size / 2); }

Place* City::GetPlace(Vec3Int cell) const {
  // Without the range check a bad z would reach into the next x: on a grid of 10, (2, 10) and (3,
  // 0) both come to index 30.
  if (!IsValidGrid(cell) || _places.empty()) return nullptr;
  return _places[cell.x * _settings.size + cell.z].get();
}

bool City::IsValidGrid(Vec3Int cell) const {
  return cell.x >= 0 && cell.z >= 0 && cell.x < _settings.size && cell.z < _settings.size;
}

bool City::IsValidSpace(Vec3Int start, Vec3Int size) const {
  return IsValidGrid(start) && IsValidGrid(start + size - kOneCell);
}

bool City::IsBuildSpace(Vec3Int start, Vec3Int size) const {
  // The range check has to come first: GetBuildPlaces drops cells off the grid, and the ones left
  // could all pass. Unlike IsFreeSpace, this accepts cells that hold trees or rewards.
  return IsValidSpace(start, size) && std::ranges::all_of(GetBuildPlaces(start, size), &Place::CanBuild);
}

bool City::IsFreeSpace(Vec3Int start, Vec3Int size) const {
  return IsValidSpace(start, size) && std::ranges::all_of(GetBuildPlaces(start, size), &Place::IsFree);
}

// Looks only at the cells that share a side with the footprint, not at the diagonal ones. Size 3
// around cell 5 covers 4 to 6, so it tries 3 and 7.
bool City::IsSpaceUnlock(Vec3Int center, Vec3Int size) const {
  const Vec3Int start = center - size / 2;
  for (int x = start.x; x < start.x + size.x; ++x) {
    if (IsFreeSpace({x, 0, start.z - 1}) || IsFreeSpace({x, 0, start.z + size.z})) return true;
  }
  for (int z = start.z; z < start.z + size.z; ++z) {
    if (IsFreeSpace({start.x - 1, 0, z}) || IsFreeSpace({start.x + size.x, 0, z})) return true;
  }
  return false;
}

// Clips the rectangle to the grid, so callers may pass one that hangs over the edge and get no
// null places.
PlaceList City::GetBuildPlaces(Vec3Int start, Vec3Int size) const {
  PlaceList places;
  for (int x = 0; x < size.x; ++x) {
    for (int z = 0; z < size.z; ++z) {
      if (Place* place = GetPlace(start + Vec3Int(x, 0, z))) places.push_back(place);
    }
  }
  return places;
}

// Slides a space of the given size around each building. For a building on cells 10 and 11 and a
// size of 3, the starts run from 7, which ends right before it, to 12, right after it. Starts that
// overlap a building fail IsBuildSpace.
BuildSpaces City::GetBuildSpaces(Vec3Int size) const {
  BuildSpaces found;
  for (const auto& building : _buildings) {
    const Vec3Int footprint = building->Definition().Size();
    const Vec3Int first = StartOf(building->Position(), footprint) - size;
    const Vec3Int last = footprint + size;
    for (int x = 0; x <= last.x; ++x) {
      for (int z = 0; z <= last.z; ++z) {
        const bool touchesOnlyACorner = (x == 0 || x == last.x) && (z == 0 || z == last.z);
        const Vec3Int start(first.x + x, 0, first.z + z);
        if (!touchesOnlyACorner && IsBuildSpace(start, size)) AddOnce(found.spaces, {start, size});
      }
    }
  }
  // Neighbouring spaces overlap, so their places are merged without duplicates.
  for (const Space& space : found.spaces) AddBuildable(found.places, GetBuildPlaces(space.start, space.size));
  return found;
}

PlaceList City::GetPlacesAroundBuildings() const {
  PlaceList ring;
  for (const auto& building : _buildings) AddBuildable(ring, GetPlacesAroundBuilding(*building));
  return ring;
}

PlaceList City::GetPlacesAroundBuilding(const IBuilding& building) const {
  return GetPlacesAroundBuilding(building.Definition().Size(), building.Position());
}

// The block includes the footprint itself: size 2 by 2 gives up to 16 places.
// GetPlacesAroundBuildings drops the occupied ones.
PlaceList City::GetPlacesAroundBuilding(Vec3Int size, Vec3 center) const {
  return GetBuildPlaces(StartOf(center, size) - kOneCell, size + 2 * kOneCell);
}

PlaceList City::GetPlacesAroundPlace(const PlaceList& places) const {
  PlaceList around;
  for (const Place* place : places)
    AddBuildable(around, GetBuildPlaces(place->Cell() - kOneCell, 3 * kOneCell));
  return around;
}

std::vector<Ref<ITree>> City::GetTreePlacesAroundBuildings(const PlaceList& places) const {
  std::vector<Ref<ITree>> trees;
  // A tree group can cover several cells, but EntitiesOn lists each entity once, so no tree is
  // returned twice.
  for (const Ref<ICityEntity>& entity : EntitiesOn(GetPlacesAroundPlace(places))) {
    if (const Ref<ITree> tree = entity.As<ITree>(); tree && tree->IsActive()) trees.push_back(tree);
  }
  return trees;
}

// Measured in cells, not world units; with no buildable place it returns kNoPlaceDistance.
float City::GetClosestSpace(Vec3 cell, const PlaceList& places) {
  float closest = kNoPlaceDistance;
  for (const Place* place : places) {
    if (place->CanBuild()) closest = std::min(closest, glm::distance(cell, Vec3(place->Cell())));
  }
  return closest;
}

PlaceList City::GetRewardPlaces(int distance) const {
  const PlaceList around = GetPlacesAroundBuildings();
  PlaceList places = GetBuildSpaces(kOneCell * distance).places;
  // Keeps the far side of each space. With a distance of 3 along a straight wall, the rows lie 0,
  // 1 and 2 cells from the ring around the buildings, and only the last is not below 2.
  std::erase_if(places, [&](const Place* place) {
    return !place->CanAddReward() ||
           GetClosestSpace(place->Cell(), around) < static_cast<float>(distance - 1);
  });
  return places;
}

// Enters the entity in each place under its footprint. With a gridSize of 2 on 10 cells, size 2 at
// x = 4 has corners at 2.1 and 5.9, so cells 6 and 7; a corner at exactly 6 would add cell 8.
void City::PlaceObject(Ref<ICityEntity> entity, Vec3 center, Vec3Int size) {
  const Vec3 toCorner = _settings.gridSize / 2 * Vec3(size) - kCornerInset;
  const Vec3Int low = GetGrid(center - toCorner);
  const Vec3Int high = GetGrid(center + toCorner);
  for (Place* place : GetBuildPlaces(low, high - low + kOneCell)) place->Add(entity);
}

void City::ClearPlaces(const PlaceList& toClear, bool excludeBuilding) {
  EntityList entities = EntitiesOn(toClear);
  if (excludeBuilding)
    std::erase_if(entities, [](Ref<ICityEntity> entity) { return bool(entity.As<IBuilding>()); });
  // The places let go of the entities while these are still live, since a destroyed one reads as
  // null and could no longer be matched.
  for (Place* place : toClear) place->Remove(entities);
  DestroyObjects(entities);
}

}  // namespace CityBuilder
