/*
 * Builds the camp of stranded citizens and plays out its rescue. Build lays out the node tree with
 * its meshes, slots, arrow and map footprint. Init needs that tree and the camp's final place in
 * the city, because it creates the citizens at the slots' world positions. Each RescueCharacter
 * feeds its citizen's bubble until Rescue sends the citizen walking. OnRescue raises the city's
 * people, lays roads and starts RescueCharacters, a coroutine that walks the citizens off, waits
 * and then calls finish.
 */
#include "features/rescue/rescue_citizen_place.h"

#include "city/citizens/character.h"
#include "city/citizens/characters_controller.h"
#include "city/controller/city_camera.h"
#include "city/controller/city_controller.h"
#include "city/objects/building_logic.h"
#include "city/overlays/arrow_helper.h"
#include "city/overlays/emojis_controller.h"
#include "city/state/city_settings.h"
#include "city/world/city.h"
#include "city/world/road_builder.h"
#include "core/logging/log.h"
#include "core/sound/sounds_system.h"
#include "engine/assets/templates.h"
#include "engine/engine.h"
#include "engine/navigation/nav_source.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "look/kit.h"

namespace {

// Counted in grid cells; multiply by gridSize for world units.
constexpr Vec3Int kCampSize{2, 0, 2};
// Caps the citizens shown and sets their spacing: 360 / 10 puts a slot every 36 degrees.
constexpr int kCampSlots = 10;
constexpr char kHelpText[] = "ID_RESCUE_STICK_HELP";
constexpr char kArrowIcon[] = "emoji:⛺";

// Two tents, a campfire with its logs, a sign calling for help and a ring of stones.
Mesh MakeCamp() {
  MeshBuilder camp;
  camp.Segments(12).Paint(Color::Hex(0xc9a26b)).Disc(1.9f, {.position = {0, 0.02f, 0}});
  camp.Faceted().Segments(4);
  camp.Paint(look::Orange).Cone(0.85f, 1.3f, {.position = {-1.0f, 0.65f, -0.7f}, .rotation = {0, 45, 0}});
  camp.Paint(look::Blue).Cone(0.7f, 1.1f, {.position = {1.1f, 0.55f, -0.9f}, .rotation = {0, 30, 0}});
  camp.Faceted(false).Segments(8);
  camp.Paint(Color::Hex(0x8a5a33));
  camp.Cylinder(0.07f, 0.7f, {.position = {0, 0.1f, 0.3f}, .rotation = {90, 30, 0}});
  camp.Cylinder(0.07f, 0.7f, {.position = {0, 0.1f, 0.3f}, .rotation = {90, -30, 0}});
  camp.Paint(look::Gold, look::Red).Cone(0.22f, 0.5f, {.position = {0, 0.35f, 0.3f}});
  camp.Paint(Color::Hex(0x8a5a33)).Cylinder(0.05f, 1.2f, {.position = {1.4f, 0.6f, 1.1f}});
  camp.Paint(look::Cream)
      .Box({0.8f, 0.45f, 0.06f}, {.position = {1.4f, 1.1f, 1.1f}, .rotation = {0, -20, 0}});
  camp.Paint(look::Red).Box({0.5f, 0.12f, 0.07f}, {.position = {1.4f, 1.12f, 1.1f}, .rotation = {0, -20, 0}});
  camp.Segments(6).Paint(Color::Hex(0x9aa3a8));
  // Seven stones on a circle of radius 0.45 around the fire at z 0.3, about 51.4 degrees apart.
  // The last stops one step short of 360, so none lies on the first.
  for (int i = 0; i < 7; ++i) {
    const float angle = glm::radians(360.f * i / 7);
    camp.Sphere(0.1f, {.position = {0.45f * std::cos(angle), 0.05f, 0.3f + 0.45f * std::sin(angle)}});
  }
  return camp.Build();
}

Mesh MakeMarker() { return MeshBuilder().Paint(Color::Hex(0xf2d9a6)).Box({3.6f, 0.05f, 3.6f}).Build(); }

// The camp's footprint on the grid: two cells by two, reached as soon as a cell beside it is cleared.
class CampMapReward : public CityBuilder::MapReward {
 public:
  // These fields belong to the base class, so they are set in the body and cannot go in an
  // initializer list.
  explicit CampMapReward(Ref<Node> marker) {
    _size = kCampSize;
    _unlockWhenBuildingIsOnSamePlace = false;
    _squareSprite = marker;
  }
};

// Where the stranded stand, spread around the fire.
Vec3 SlotPosition(int slot) {
  // Slots alternate between two rings, which keeps neighbours further apart: slot 0 stands at 15
  // degrees and 1.35 from the fire, slot 1 at 51 degrees and 0.95. Starting from 360.f keeps the
  // division in floats.
  const float angle = glm::radians(360.f * slot / kCampSlots + 15);
  const float reach = slot % 2 == 0 ? 1.35f : 0.95f;
  return {reach * std::cos(angle), 0, 0.3f + reach * std::sin(angle)};
}

std::vector<Sprite> SadImages() {
  return {Sprite::Find("emoji:😢"), Sprite::Find("emoji:😟"), Sprite::Find("emoji:🥺")};
}

}  // namespace

WanderingPlaceSource::WanderingPlaceSource(Vec3 center, Vec3Int size, float gridSize) {
  // A camp of 2 by 2 cells with gridSize 4, centred at x 10, has a half of 4 and spans x 6 to 14.
  // The y of size is ignored.
  const Vec3 half = Vec3(size.x, 0, size.z) * gridSize / 2.f;
  _origin = {center.x - half.x, center.y, center.z - half.z};
  _maxPosition = {center.x + half.x, center.y, center.z + half.z};
}

Vec3 WanderingPlaceSource::NextPosition(Vec3 offset, float /*forceGridSize*/) const {
  // offset shifts the whole rectangle and alone gives the height, since _origin.y is not used.
  return offset + Vec3(rng::Range(_origin.x, _maxPosition.x), 0, rng::Range(_origin.z, _maxPosition.z));
}

void RescueCharacter::Init(Ref<CityBuilder::Character> character) {
  _character = character;
  if (!_character) return;
  _character->CanShowEmoji = true;
  // The delegate captures this, so it must not be called once this component is gone; Rescue takes
  // it off.
  _character->SetBubbleDelegate([this] { return GetBubbleImage(); });
}

void RescueCharacter::Rescue(CityBuilder::DestinationSource destination, float time, Node& parent) {
  // Set even without a character, so Rescued does not prove that anyone walked off.
  _rescued = true;
  if (!_character) return;
  // Emojis, delegate and text are all cleared before the walk, or the citizen would keep calling
  // for help while leaving happily.
  _character->CanShowEmoji = false;
  _character->SetBubbleDelegate(nullptr);
  _character->BubbleText.clear();
  _character->GetNode().SetParent(parent);
  _character->AnimateHappyWalk(std::move(destination), time);
}

// Chooses afresh at each call and writes the character's BubbleText too, so face and text take
// turns: a sad face empties the text, and a cry for help returns an empty sprite. Without images
// the text is left as it was.
Sprite RescueCharacter::GetBubbleImage() {
  if (_popupSadImages.empty()) {
    _sadBubble = false;
    return {};
  }
  _sadBubble = rng::Cosmetic().Range(0, 2) == 0;
  if (_character) _character->BubbleText = _sadBubble ? "" : kHelpText;
  return _sadBubble ? _popupSadImages[rng::Cosmetic().Range(0, static_cast<int>(_popupSadImages.size()))]
                    : Sprite();
}

void RescueCitizenPlace::Build(Node& root) {
  // Made before the map reward, which takes it as its square sprite.
  Node& marker =
      MeshRenderer::AddChild(root, "Marker", Mesh::Shared("city/rescue_camp_marker", MakeMarker)).GetNode();
  _mapReward = root.Add<CampMapReward>(marker);
  MeshRenderer::AddChild(root, "Camp", Mesh::Shared("city/rescue_camp", MakeCamp));
  // Half the camp's width in world units, which for two cells is exactly one gridSize. The ground
  // patch is centred on the node, so it runs from -reach to reach.
  const float reach = kCampSize.x * CityBuilder::Data::CitySettings::Get().gridSize / 2;
  root.Add<NavSource>(NavSource::Kind::Ground,
                      Bounds::FromCorners({-reach, -0.2f, -reach}, {reach, 0, reach}));
  _arrowHelper = root.Add<MetaRewardArrowHelper>();
  _arrowHelper->offset = {0, 1, 0};
  _roadsRoot = root.AddChild("Roads");
  for (int slot = 0; slot < kCampSlots; ++slot) {
    Node& place = root.AddChild("Slot" + std::to_string(slot));
    place.SetLocalPosition(SlotPosition(slot));
    // The turn falls by 36 degrees as the slot's angle grows by 36, so the places turn with the
    // circle: slot 0 gets 180 and slot 1 gets 144.
    place.SetLocalEulerAngles({0, -360.f * slot / kCampSlots + 180, 0});
    RescueCharacter& character = place.Add<RescueCharacter>();
    character._popupSadImages = SadImages();
    _rescueCharacters.push_back(character);
  }
}

void RescueCitizenPlace::Init(CityBuilder::CityController& controller, int population,
                              Action onArrowHelperClicked) {
  _controller = controller;
  _arrowHelper->Init(controller);
  _arrowHelper->HelperIcon().Init(Sprite::Find(kArrowIcon), std::move(onArrowHelperClicked));
  CreateCitizens(population);
}

// _citizens is only added to here, so run this once for each camp, as Init does.
void RescueCitizenPlace::CreateCitizens(int population) {
  if (!_controller) return;
  // A population of 14 is cut to the ten slots; zero or less creates nobody.
  const int count = std::min(population, SlotsCount());
  const float gridSize = CityBuilder::Data::CitySettings::Get().gridSize;
  // One source serves the whole camp. It takes the node's position now, so moving the camp later
  // would leave the citizens pacing the old ground.
  const auto wander =
      std::make_shared<WanderingPlaceSource>(GetNode().Position(), _mapReward->Size(), gridSize);
  CityBuilder::CharactersController& characters = _controller->GetCharactersController();
  for (int slot = 0; slot < count; ++slot) {
    const Ref<RescueCharacter> place = _rescueCharacters[slot];
    const Ref<CityBuilder::Character> character =
        characters.CreateWalkingCharacter(false, place->GetNode().Position(), wander);
    // A slot without a character stays out of _citizens, and so out of the people added in
    // OnRescue.
    if (!character) continue;
    character->GetNode().SetRotation(place->GetNode().Rotation());
    place->Init(character);
    _citizens.push_back(place);
  }
  _controller->UpdateNavMesh();
}

void RescueCitizenPlace::OnRescue(Action finish) {
  _arrowHelper->Deactivate();
  if (_controller) {
    CityBuilder::Data::CityState& state = _controller->State();
    // Counts the citizens really created, not the population asked for: if 14 were wanted and ten
    // made, people grow by 10.
    state.SetPeople(state.People() + static_cast<int>(_citizens.size()));
  }
  SoundsSystem::Play(kSound);
  BuildRoads();
  Start(RescueCharacters(std::move(finish)));
}

// A crossing in the middle of each empty cell around the camp, joined to its neighbours' by straight pieces
// on the cells' borders, as the town's roads run; each piece keeps the turn its template gives it, which lays
// it flat.
void RescueCitizenPlace::BuildRoads() {
  if (!_controller) return;
  const CityBuilder::City& city = _controller->GetCity();
  const Vec3Int pivot = _mapReward->PivotTile;
  const Vec3Int size = _mapReward->Size();
  const float half = CityBuilder::Data::CitySettings::Get().gridSize / 2;
  std::vector<Vec3> laid;
  const auto lay = [&](const std::string& key, Vec3 at, float angle) {
    // Neighbouring cells share a border: with gridSize 4, cells with middles at 0 and 4 both ask
    // for a piece at 2, and only the first is laid. The 0.01 absorbs float rounding.
    if (std::ranges::any_of(laid, [at](Vec3 other) { return glm::distance(at, other) < 0.01f; })) return;
    const Ref<Node> piece = Instantiate(key, _roadsRoot);
    if (!piece) return;
    piece->SetPosition(at);
    if (const Ref<CityBuilder::Road> road = piece->Get<CityBuilder::Road>()) road->SetAngle(angle);
    laid.push_back(at);
  };
  // Reaches one cell beyond the camp on each side: a pivot at 5 with size 2 covers 4 to 7. The
  // camp's own cells are visited too, so the free-space test decides what gets a road.
  for (int x = pivot.x - 1; x <= pivot.x + size.x; ++x) {
    for (int z = pivot.z - 1; z <= pivot.z + size.z; ++z) {
      const Vec3Int cell{x, 0, z};
      if (!city.IsFreeSpace(cell)) continue;
      const Vec3 middle = city.GetWorldPosition(cell);
      lay(_roadTemplate, middle, 0);
      // Borders to either side in x keep angle 0, while those in z are turned by 90.
      for (const float side : {-half, half}) {
        lay(kBorderRoadTemplate, middle + Vec3(side, 0, 0), 0);
        lay(kBorderRoadTemplate, middle + Vec3(0, 0, side), 90);
      }
    }
  }
  _controller->UpdateNavMesh();
}

// finish is taken by value, so the coroutine still owns it after the wait.
Task<> RescueCitizenPlace::RescueCharacters(Action finish) {
  if (_controller) {
    _controller->GetCamera().SetFocus(GetNode().Position(), CityBuilder::CityCamera::kDefaultZoom, true);
    const Ref<CityBuilder::BuildingLogic> townHall = _controller->GetCity().TownHall();
    // Without a town hall the citizens head where the characters controller sends its own walkers.
    const CityBuilder::DestinationSource destination =
        townHall ? std::make_shared<CityBuilder::BuildingDestinationSource>(townHall, 0.4f)
                 : _controller->GetCharactersController().GetWalkingSource();
    std::vector<Ref<CityBuilder::Character>> rescued;
    for (const Ref<RescueCharacter>& citizen : _citizens) {
      if (!citizen) continue;
      citizen->Rescue(destination, _animationTime, _controller->GetCity().CharactersRoot());
      if (citizen->Character()) rescued.push_back(citizen->Character());
    }
    _controller->GetEmojisController().ShowCharacterEmojis(rescued, _animationTime);
  }
  // Outside the controller check, so finish is called without a city too. The default times make
  // it 2 + 3 = 5 seconds.
  co_await Seconds(_animationTime + _reachingCityTime);
  CallIfSet(finish);
}

void RescueCitizenPlace::OnDestroyed() {
  // The arrow is missing if Build has not run.
  if (_arrowHelper) _arrowHelper->DestroyIcon();
}

void RegisterRescueCampTemplate() { templates::Register<RescueCitizenPlace>(RescueCitizenPlace::kTemplate); }
