#pragma once

#include "engine/async/task.h"
#include "engine/base/object.h"

class Node;

namespace CityBuilder {

class CharactersController;
class City;
class CityCamera;
class EmojisController;
class NavigationSystem;
class RoadBuilder;

// The components that make up the map, wired to each other but still empty.
struct CityWorld {
  Ref<CityCamera> camera;
  Ref<City> city;
  Ref<RoadBuilder> roadBuilder;
  Ref<NavigationSystem> navigation;
  Ref<EmojisController> emojisController;
  Ref<CharactersController> charactersController;
};

CityWorld BuildCityWorld(Node& root);
// The world, and the controller that fills it.
void BuildCityScene(Node& root);
// Makes the models of the buildings that the saved town places, over as many frames as that takes, so that
// the frame that builds the town does not make them all. Nothing where frames are not drawn.
Task<> PrepareSavedTown();

}  // namespace CityBuilder
