/*
 * Makes citizens from templates and keeps them in two lists, one for the town hall and one for the
 * roads. The controller works out how many are needed, where they start and which destination
 * source they share, then hands the factory a Request, whose inTownHall flag decides the list.
 * Housing takes people out of the town hall list and lets them fly into a building. Init creates
 * the factory, so it has to run before anything is spawned.
 */
#include "city/citizens/characters_controller.h"

#include "city/citizens/character.h"
#include "city/objects/building_logic.h"
#include "city/overlays/emojis_controller.h"
#include "city/state/city_settings.h"
#include "city/state/city_state.h"
#include "city/world/city.h"
#include "core/services/service_locator.h"
#include "core/utils/list_extensions.h"
#include "engine/engine.h"
#include "level/effects/haptic_manager.h"

namespace CityBuilder {
namespace {

constexpr int kMaxWalkersAtOnce = 300;
// The shares of the town hall's footprint over which citizens, and pets, wander.
constexpr float kCitizenRange = 0.5f;
constexpr float kPetRange = 0.4f;

}  // namespace

Ref<Character> CharactersFactory::CreateCharacter(const Request& request) {
  const std::string asset = request.asset.empty() ? ListExtensions::GetRandomObject(_settings.characterAssets)
                                                  : std::string(request.asset);
  // An animated citizen loses this heading when ShowAnimation turns it to the camera.
  const Quat heading = math::Euler(0, rng::Cosmetic().Range(-180.f, 180.f), 0);
  const Ref<Node> node = Instantiate(asset, request.position, heading, _root);
  if (!node) return nullptr;
  const Ref<Character> character = node->Get<Character>();
  character->Init(request.source, request.animated, request.inTownHall, request.spawnOffset,
                  request.gridSize);
  _emojisController->AddCharacter(character);
  (request.inTownHall ? _townhallCharacters : _walkingCharacters).push_back(character);
  return character;
}

Ref<Character> CharactersFactory::RemoveTownhallCharacter() {
  if (_townhallCharacters.empty()) return nullptr;
  const Ref<Character> oldest = _townhallCharacters.front();
  // New citizens join at the back, so the front one is the oldest. From here on the caller alone
  // looks after it, and CleanUp no longer reaches it.
  _townhallCharacters.erase(_townhallCharacters.begin());
  _emojisController->RemoveCharacter(oldest);
  return oldest;
}

void CharactersFactory::DestroyCharacter(Ref<Character> character) {
  _emojisController->RemoveCharacter(character);
  if (character) character->GetNode().Destroy();
}

void CharactersFactory::CleanUp() {
  // DestroyCharacter does not touch the lists, so each list is emptied here, before its first
  // citizen is destroyed.
  for (const Ref<Character>& character : std::exchange(_walkingCharacters, {})) DestroyCharacter(character);
  for (const Ref<Character>& character : std::exchange(_townhallCharacters, {})) DestroyCharacter(character);
}

void CharactersController::Init(const Data::CityState& state, const Data::CitizenSettings& settings,
                                float gridSize) {
  _state = &state;
  _settings = &settings;
  _gridSize = gridSize;
  // The old factory goes together with its lists, so Cleanup has to run before a second Init, or
  // the earlier citizens can no longer be removed from here.
  _factory.emplace(settings, _emojisController, _city->CharactersRoot());
}

void CharactersController::Cleanup() {
  if (_factory) _factory->CleanUp();
}

void CharactersController::SpawnTownHallCharacters(int quantity, bool animated) {
  const auto source =
      std::make_shared<BuildingDestinationSource>(_city->TownHall(), _gridSize * kCitizenRange);
  const Vec3 offset = Data::CitySettings::Get().townhallCitizensOffset;
  // Those already at the town hall are not counted: with a limit of 20, a quantity of 30 adds 20
  // whoever is there.
  for (int i = 0; i < std::min(quantity, _settings->maxPopulationInTownhall); ++i) {
    AddToTownHall({.animated = animated,
                   .position = source->NextPosition(offset, 1),
                   .source = source,
                   .spawnOffset = offset,
                   .gridSize = 1});
  }
}

Ref<Character> CharactersController::SpawnTownHallCharacters(int quantity, std::string_view asset,
                                                             Vec3 position, bool animated) {
  const auto source = std::make_shared<BuildingDestinationSource>(_city->TownHall(), _gridSize * kPetRange);
  Ref<Character> last;
  for (int i = 0; i < quantity; ++i) {
    // The offset and grid size stay zero. If there is no mesh near the position, the placing task
    // moves the newcomer to a point drawn from the source.
    last = AddToTownHall({.asset = asset, .animated = animated, .position = position, .source = source});
  }
  return last;
}

void CharactersController::Greet(Ref<Character> character, Sprite picture, float seconds) {
  if (!character) return;
  // The picture stays set after the bubble has gone, so BubbleDelegate keeps giving it until
  // another is set or Init clears it.
  character->SetBubbleDelegate([picture] { return picture; });
  _emojisController->ShowCharacterEmojis({character}, seconds);
}

Ref<Character> CharactersController::AddToTownHall(CharactersFactory::Request request) {
  request.inTownHall = true;
  const Ref<Character> character = _factory->CreateCharacter(request);
  // Haptics are optional, and without the service the citizen still comes.
  const auto haptics = Orvalis::ServiceLocator::TryGetService<HapticManager>();
  if (request.animated && haptics) haptics->ApplyHaptic(HapticManager::HapticDuration::HumanSpawned);
  return character;
}

void CharactersController::SpawnCityCharacters(bool animated) {
  const int present = animated ? WalkingCharactersCount() : TownhallCharactersCount();
  // The limit applies to one call: with 1000 housed and 100 present, 900 are missing and 300 come.
  // A negative result makes the loop do nothing.
  const int missing = std::min(_state->TotalHousedPeople() - present, kMaxWalkersAtOnce);
  const DestinationSource roads = GetWalkingSource();
  for (int i = 0; i < missing; ++i) CreateWalkingCharacter(animated, roads->NextPosition(Vec3(0), 0), roads);
}

Ref<Character> CharactersController::CreateWalkingCharacter(bool animated, Vec3 position,
                                                            DestinationSource source) {
  return _factory->CreateCharacter({.animated = animated, .position = position, .source = std::move(source)});
}

DestinationSource CharactersController::GetWalkingSource() const {
  return std::make_shared<RoadDestinationSource>(_roadBuilder);
}

int CharactersController::HouseCharacters(int capacity, Ref<IBuilding> building, const Action& callback) {
  if (!building) return 0;
  // Worked out before the loop, since each pass shortens the list. With 3 waiting and room for 5
  // it is 3, so RemoveTownhallCharacter does not run out. Before Init it is no more than 0, and
  // the factory is not touched.
  const int count = std::min(TownhallCharactersCount(), capacity);
  for (int i = 0; i < count; ++i) {
    _factory->RemoveTownhallCharacter()->PlayHouseAnimation(building->Position(), callback);
  }
  return count;
}

}  // namespace CityBuilder
