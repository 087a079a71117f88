#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "city/citizens/destination_source.h"
#include "engine/async/event.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace CityBuilder {

namespace Data {
struct CitizenSettings;
class CityState;
}  // namespace Data

class Character;
class City;
class EmojisController;

// Makes citizens and keeps the lists of those who are about.
class CharactersFactory {
 public:
  struct Request {
    std::string_view asset;  // Empty for any of the settings' templates.
    bool animated = false;
    Vec3 position{0};
    DestinationSource source;
    bool inTownHall = false;
    Vec3 spawnOffset{0};
    float gridSize = 0;
  };

  CharactersFactory(const Data::CitizenSettings& settings, Ref<EmojisController> emojis, Ref<Node> root)
      : _settings(settings), _emojisController(emojis), _root(root) {}

  // Null if there is no such template.
  Ref<Character> CreateCharacter(const Request& request);
  // Hands over the one who has waited longest.
  Ref<Character> RemoveTownhallCharacter();
  void DestroyCharacter(Ref<Character> character);
  void CleanUp();

  int TownhallCharactersCount() const { return static_cast<int>(_townhallCharacters.size()); }
  int WalkingCharactersCount() const { return static_cast<int>(_walkingCharacters.size()); }

 private:
  const Data::CitizenSettings& _settings;
  Ref<EmojisController> _emojisController;
  Ref<Node> _root;
  std::vector<Ref<Character>> _townhallCharacters;
  std::vector<Ref<Character>> _walkingCharacters;
};

// Fills the town hall's square and the roads with citizens, and sends the waiting ones into houses.
class CharactersController : public Component {
 public:
  CharactersController(Ref<City> city, Ref<RoadBuilder> roadBuilder, Ref<EmojisController> emojis)
      : _city(city), _roadBuilder(roadBuilder), _emojisController(emojis) {}

  // The state must last until the next Init.
  void Init(const Data::CityState& state, const Data::CitizenSettings& settings, float gridSize);
  void Cleanup();

  // Shows no more than the town hall's limit in one call.
  void SpawnTownHallCharacters(int quantity, bool animated);
  // Gives the last of them.
  Ref<Character> SpawnTownHallCharacters(int quantity, std::string_view asset, Vec3 position, bool animated);
  // Puts a bubble with the picture over the citizen for that long.
  void Greet(Ref<Character> character, Sprite picture, float seconds);
  // Brings the walkers up to the number of housed people.
  void SpawnCityCharacters(bool animated);
  Ref<Character> CreateWalkingCharacter(bool animated, Vec3 position, DestinationSource source);
  DestinationSource GetWalkingSource() const;
  // Gives the number sent; the callback runs as each one has moved in.
  int HouseCharacters(int capacity, Ref<IBuilding> building, const Action& callback = nullptr);

  int TownhallCharactersCount() const { return _factory ? _factory->TownhallCharactersCount() : 0; }
  int WalkingCharactersCount() const { return _factory ? _factory->WalkingCharactersCount() : 0; }

 private:
  Ref<Character> AddToTownHall(CharactersFactory::Request request);

  Ref<City> _city;
  Ref<RoadBuilder> _roadBuilder;
  Ref<EmojisController> _emojisController;
  const Data::CityState* _state = nullptr;
  const Data::CitizenSettings* _settings = nullptr;
  std::optional<CharactersFactory> _factory;
  float _gridSize = 0;
};

}  // namespace CityBuilder
