/*
 * Keeps a cell's entities along with the first building and the first reward among them, which
 * Remove works out anew from what is left.
 */
#include "city/world/place.h"

#include "city/rewards/map_reward.h"

namespace CityBuilder {

void Place::Add(Ref<ICityEntity> entity) {
  Classify(entity);
  _objects.push_back(entity);
}

void Place::Remove(const EntityList& entities) {
  for (const Ref<ICityEntity>& entity : entities) {
    if (const auto found = std::ranges::find(_objects, entity); found != _objects.end())
      _objects.erase(found);
  }
  _building = nullptr;
  _mapReward = nullptr;
  for (const Ref<ICityEntity>& entity : _objects) Classify(entity);
}

void Place::DestroyAll() {
  // The list is emptied first, so a Destroy that changes this place cannot upset the loop.
  for (const Ref<ICityEntity>& entity : std::exchange(_objects, {})) {
    if (entity) entity->Destroy();
  }
}

void Place::Classify(Ref<ICityEntity> entity) {
  if (!_building) _building = entity.As<IBuilding>();
  if (!_mapReward) _mapReward = entity.As<MapReward>();
}

}  // namespace CityBuilder
