/*
 * Checks where buildings and trees may stand, and how roads, models, camera, rewards and citizens
 * answer to them. Tests start on the fixture's empty map, put down what they need with Put or
 * PutTownHall, and run frames where a result takes time. Cells run from 0 to 19 on both axes; the
 * town hall covers 9 and 10, so its centre is the world's origin. Tests that drag or pinch first
 * add a touch manager and then feed it raw input.
 */
#include "city/art/building_model.h"
#include "city/art/landscape.h"
#include "city/citizens/character.h"
#include "city/citizens/citizens_manager.h"
#include "city/objects/building_visuals.h"
#include "city/rewards/map_reward_currency.h"
#include "city/rewards/map_rewards.h"
#include "city_world_fixture.h"
#include "core/messages/meta_messages.h"
#include "engine/async/broker.h"
#include "engine/base/platform.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace CityBuilder {
namespace {

constexpr Vec3Int kOneCell{1, 0, 1};

TEST_F(CityWorldTest, BuildSpacesShareAnEdgeWithABuildingAndStayOnTheGrid) {
  EXPECT_TRUE(GetCity().GetBuildSpaces(kOneCell).spaces.empty());
  PutTownHall();
  EXPECT_EQ(GetCity().TownHall()->Position(), Vec3(0));
  // Eight is two cells on each of the four sides, as corners do not count. A lot two wide and one
  // deep fits in ten ways: three above, three below and two on either side. The ring around the
  // hall does count its corners: 4 x 4 cells less the hall's 4 is 12.
  EXPECT_EQ(GetCity().GetBuildSpaces(kOneCell).spaces.size(), 8u);
  EXPECT_EQ(GetCity().GetBuildSpaces({2, 0, 1}).spaces.size(), 10u);
  EXPECT_EQ(GetCity().GetPlacesAroundBuildings().size(), 12u);

  // Cell 10,10 belongs to the town hall, and a castle at 19,0 would need column 20, which the grid
  // lacks.
  EXPECT_FALSE(Put(kCottage, 10, 10));
  EXPECT_FALSE(Put(kCastle, 19, 0));
  EXPECT_TRUE(Put(kCottage, 0, 0));
  // A cottage in the grid's corner has two neighbours on the map, so the 8 spaces become 10.
  EXPECT_EQ(GetCity().GetBuildSpaces(kOneCell).spaces.size(), 10u);
}

TEST_F(CityWorldTest, TreesFillAllButTheRingAndGoWhenTheirPlacesAreCleared) {
  PutTownHall();
  GetCity().GenerateTrees(GetCity().GetPlacesAroundBuildings());
  // The list is taken once and counted again later, so its places must show their current state,
  // not that of the moment they were listed.
  const PlaceList all = GetCity().GetBuildPlaces(Vec3Int(0), Vec3Int(20));
  EXPECT_EQ(std::ranges::count_if(all, &Place::IsFree), 12);

  const Ref<IBuilding> house = Put(kCottage, 8, 9);
  // Of the eight cells around 8,9, the three at x 7 still hold trees; the others belong to the
  // ring or to the hall.
  const auto doomed = GetCity().GetTreePlacesAroundBuildings(GetCity().GetBuildPlaces({8, 0, 9}, kOneCell));
  ASSERT_GE(doomed.size(), 3u);
  GetCity().ClearPlaces(GetCity().GetPlacesAroundBuilding(*house), true);
  EXPECT_TRUE(house && !doomed.front());
  // Twelve free cells, less the one under the cottage, plus the three cleared of trees, make 14.
  EXPECT_EQ(std::ranges::count_if(all, &Place::IsFree), 14);
  // Clearing the lot itself takes the building as well, and its Ref then reads as null.
  GetCity().ClearSpace({8, 0, 9}, kOneCell);
  EXPECT_FALSE(house);
  RunFrames(2);
}

TEST_F(CityWorldTest, AnUnknownSavedBuildingBecomesABasicOne) {
  // The first id is not in the catalogue and the second spot lies off the grid; neither may make
  // the load fail.
  std::vector<Data::BuildingState> saved = {{4242, 8, 9}, {kCottage, 500, -3}};
  EXPECT_TRUE(GetCity().GenerateBuildings(saved));
  // The replacement's id is written back into the saved list, which is why this lookup finds a
  // building.
  EXPECT_EQ(Catalogue().FindBuilding(saved[0].id)->Type(), Data::EBuildingType::Basic);
  EXPECT_FALSE(GetCity().GetPlace(Vec3Int(8, 0, 9))->CanBuild());
}

TEST_F(CityWorldTest, RoadsLaidBuildingByBuildingMatchAFullBuildAndCanBeWalked) {
  // Sums up each piece as its name, rounded place and rounded heading. Being a set, it hides the
  // order of laying, and the rounding hides float noise, so the two ways of building can be
  // compared.
  const auto laid = [this] {
    std::set<std::string> pieces;
    for (const Ref<Road>& road : world.roadBuilder->Roads()) {
      const Node& node = road->GetNode();
      const Vec3Int at(glm::round(node.Position())), way(glm::round(node.Right()));
      pieces.insert(fmt::format("{} at {},{} towards {},{}", node.Name(), at.x, at.z, way.x, way.z));
    }
    return pieces;
  };
  // The castle fills x 1 to 2 and z 0 to 1, so it shares an edge with the first and third lots,
  // while the cottage at 3,2 meets it just at a corner.
  for (const auto& [id, x, z] :
       {std::tuple(kCottage, 0, 0), {kCastle, 1, 0}, {kCottage, 0, 1}, {kCottage, 3, 2}}) {
    world.roadBuilder->BuildAroundBuilding(GetCity().GetPlacesAroundBuilding(*Put(id, x, z)));
  }
  const auto stepwise = laid();
  world.roadBuilder->CleanUp();
  RunFrames();
  world.roadBuilder->Build();
  EXPECT_EQ(stepwise, laid());

  // A piece that is turned wrongly leaves a gap on one side and a stump on another.
  world.navigation->UpdateNavMesh(false);
  std::set<std::pair<int, int>> pieces;
  for (const Ref<Road>& road : world.roadBuilder->Roads()) {
    pieces.emplace(math::RoundToInt(road->GetNode().Position().x),
                   math::RoundToInt(road->GetNode().Position().z));
  }
  for (const auto& [x, z] : pieces) {
    for (const auto& [dx, dz] : {std::pair(1, 0), {-1, 0}, {0, 1}, {0, -1}}) {
      // The probe lies 0.48 from the piece's middle, just short of the joint at 0.5. For a piece
      // at 2,3 and the step 1,0 it looks near 2.48,3 and must find walkable ground exactly when
      // another piece lies at 3,3.
      const auto point = NavMesh::NearestPoint({x + dx * 0.48f, 0, z + dz * 0.48f}, 0.1f);
      EXPECT_EQ(point.has_value(), pieces.contains({x + dx, z + dz}))
          << x << "," << z << " " << dx << "," << dz;
    }
  }
}

TEST_F(CityWorldTest, ModelsOutOfViewAreReused) {
  const Ref<IBuilding> near = Put(kCottage, 10, 10);
  const Ref<IBuilding> far = Put(kCottage, 19, 19);
  RunFrames(2);
  // Kept to show below that the same model moves over to the far cottage, instead of a second one
  // being made.
  const Ref<BuildingVisuals> model = near->GetBuildingVisuals();
  EXPECT_TRUE(model && !far->GetBuildingVisuals());
  world.camera->SetFocus(far->Position(), CityCamera::kDefaultZoom, false);
  RunFrames(2);
  EXPECT_FALSE(near->GetBuildingVisuals());
  EXPECT_EQ(far->GetBuildingVisuals(), model);
  EXPECT_EQ(model->GetNode().Position(), far->Position());
}

TEST_F(CityWorldTest, EveryBuildingHasAModelThatFitsItsLotAndItsArrow) {
  for (const BuildingDefinition& building : Catalogue().AllBuildings()) {
    SCOPED_TRACE(building.BuildingAsset());
    ASSERT_TRUE(GetCity().LoadBuildingVisuals(building));
    const Bounds bounds = art::StillBuildingMesh(building.BuildingAsset()).LocalBounds();
    EXPECT_NEAR(bounds.extents.x, building.Size().x, 0.3f);
    EXPECT_NEAR(bounds.extents.z, building.Size().z, 0.3f);
    EXPECT_LE(bounds.Max().y, building.ArrowHeight());
  }
  EXPECT_EQ(Catalogue().FindBuilding(kCottage)->SpriteAsset().Rasterise(16, 16).Pixel(8, 8).a, 1);
  // On the season's track the building wears a gold-rimmed medal.
  const Color rim = Catalogue().FindBuilding(kCottage)->SpriteSeasonPassAsset().Rasterise(16, 16).Pixel(8, 0);
  // Gold has much red and little blue. The pixel comes from the middle of the picture's edge row,
  // where the rim runs.
  EXPECT_GT(rim.r, 0.8f);
  EXPECT_LT(rim.b, 0.4f);
}

// A season that starts dresses the roads, the ground and the buildings in the materials of its style; the sea
// keeps its colour until the town is built again.
TEST_F(CityWorldTest, ASeasonThatStartsDressesTheRoadsTheGroundAndTheBuildings) {
  PutTownHall();
  world.roadBuilder->BuildAroundBuilding(GetCity().GetPlacesAroundBuilding(*Put(kCottage, 0, 0)));
  // Building models appear as frames run; without these two there might be no building renderers
  // to look at.
  RunFrames(2);
  broker::Publish(GlobalGameMessages::SeasonPassStartMessage{"Winter", true});
  // No frame runs after the message, so the new materials must be in place by the time Publish
  // returns.
  std::vector<Ref<MeshRenderer>> dressed;
  for (const Ref<Road>& road : world.roadBuilder->Roads())
    dressed.push_back(road->GetNode().GetInChildren<MeshRenderer>());
  const size_t roads = dressed.size();
  for (const Ref<Node>& root : scenes::Roots()) {
    if (const Ref<Node> grass = root->FindDescendant("Grass")) dressed.push_back(grass->Get<MeshRenderer>());
    for (const Ref<BuildingVisuals>& building : root->GetAllInChildren<BuildingVisuals>())
      dressed.push_back(building->GetNode().GetInChildren<MeshRenderer>());
  }
  EXPECT_GT(roads, 0u);
  EXPECT_GE(dressed.size(), roads + 2);  // The ground and the town hall at least.
  for (const Ref<MeshRenderer>& renderer : dressed) {
    SCOPED_TRACE(renderer->GetNode().Name());
    EXPECT_TRUE(renderer->GetMaterial().Name().ends_with("_Winter"));
  }
  EXPECT_EQ(world.camera->GetNode().Get<Camera>()->background, art::kSea);
}

TEST_F(CityWorldTest, TheMapFollowsAFingerThenComesToACompleteRestInsideItsBounds) {
  Node::Create("Touches").Add<Touches::TouchManager>();
  CityCamera& camera = *world.camera;
  // A frame passes before each move and before the release, so the touch manager sees the press,
  // the ten steps and the end one after another.
  const auto drag = [this](Vec2 from, Vec2 to) {
    input::feed::Press(0, from);
    for (int step = 1; step <= 10; ++step) {
      RunFrames();
      input::feed::Move(0, math::Lerp(from, to, step / 10.f));
    }
    RunFrames();
    input::feed::Release(0, to);
    RunFrames();
  };
  const Vec3 grabbed = *camera.GroundCast({200, 400});
  drag({200, 400}, {300, 600});
  // The ground that was under the finger at the start must still be under it at the end. After the
  // release the map glides on, hence the next check.
  EXPECT_LT(glm::distance(*camera.GroundCast({300, 600}), grabbed), 0.01f);
  EXPECT_TRUE(camera.IsMoving());

  // Ten drags of 450 pixels pull far past the border. The glide must then die out and leave the
  // centre at the limit, x -15.
  for (int i = 0; i < 10; ++i) drag({50, 400}, {500, 400});
  RunSeconds(4);
  EXPECT_FALSE(camera.IsMoving());
  EXPECT_NEAR(camera.GroundCenter().x, -15, 0.05f);

  input::feed::Wheel(50);
  RunFrames();
  EXPECT_EQ(camera.GetCamera().orthographicSize, Settings().minZoom);
  // With touches locked the drag must change nothing, while a focus set by code still works. The
  // focus height of 9 is dropped, so the centre ends at 3,0,4.
  camera.LockTouches = true;
  camera.SetFocus({3, 9, 4});
  drag({200, 400}, {300, 600});
  RunSeconds(2);
  EXPECT_LT(glm::distance(camera.GroundCenter(), Vec3(3, 0, 4)), 0.01f);
}

// A focus told ahead, as the level-up's glide out to the whole town, tells the camera where it will rest, to
// the bit that its picture drawn ahead needs; the wheel or another focus makes it a guess no more.
TEST_F(CityWorldTest, AFocusToldAheadIsWhereTheCameraComesToRest) {
  CityCamera& camera = *world.camera;
  const Camera& lens = camera.GetCamera();
  camera.SetFocus({3, 0, 4}, 8, false);
  RunFrames();
  camera.ExpectFocus({4, 0, 3}, 20);
  ASSERT_TRUE(lens.headsFor);
  // Copied, as the optional is emptied once the camera arrives.
  const Camera::Rest rest = *lens.headsFor;
  EXPECT_EQ(rest.orthographicSize, 20);
  RunSeconds(1);
  EXPECT_TRUE(lens.headsFor) << "told ahead, it waits for the glide";
  camera.SetFocus({4, 0, 3}, 20);
  RunSeconds(3);
  EXPECT_FALSE(lens.headsFor) << "forgotten once there";
  EXPECT_EQ(lens.orthographicSize, 20);
  EXPECT_LT(glm::distance(camera.GetNode().Position(), rest.position), 1e-3f);

  const std::vector<std::pair<const char*, std::function<void()>>> elsewhere{
      {"another focus", [&] { camera.SetFocus({-2, 0, 1}, 11); }},
      {"the wheel", [&] { input::feed::Wheel(1); }},
  };
  for (const auto& [what, move] : elsewhere) {
    // Told again for each case, since the case before has cleared it.
    camera.ExpectFocus({3, 0, 4}, 8);
    move();
    RunFrames();
    EXPECT_FALSE(lens.headsFor) << what;
  }
}

// The home view frames a grown town whole: each place lies inside the 9:16 picture at the zoom it asks for.
TEST_F(CityWorldTest, TheHomeViewZoomsOutToShowAGrownTown) {
  CityCamera& camera = *world.camera;
  const Vec3 focus{18, 0, 18};
  // A single place in the middle needs no extra room, so the default zoom is kept.
  EXPECT_EQ(camera.ZoomThatShows(focus, {focus}), Settings().defaultZoom);
  const std::vector<Vec3> town = {focus, {10, 0, 24}, {26, 0, 12}, {14, 0, 14}};
  const float zoom = camera.ZoomThatShows(focus, town);
  EXPECT_GT(zoom, Settings().defaultZoom);
  EXPECT_LE(zoom, Settings().maxZoom);
  // Offsets are measured along the camera's right, as the view is turned against the grid. The
  // zoom times the aspect is half the picture's width.
  const Vec3 right = camera.GetNode().Right();
  for (const Vec3& place : town)
    EXPECT_LT(std::abs(glm::dot(place - focus, right)), zoom * display::kWidestAspect) << place.x;
}

TEST_F(CityWorldTest, TwoFingersZoomAndABuildingHeldAtTheEdgeScrollsTheMap) {
  Node::Create("Touches").Add<Touches::TouchManager>();
  CityCamera& camera = *world.camera;
  RunFrames();
  const float zoom = camera.GetCamera().orthographicSize;
  // The fingers start 100 pixels apart and end 260 apart. Spreading them lowers the orthographic
  // size, which brings the map closer.
  input::feed::Press(0, {220, 480});
  input::feed::Press(1, {320, 480});
  for (int step = 1; step <= 10; ++step) {
    RunFrames();
    input::feed::Move(0, {220.f - 8 * step, 480});
    input::feed::Move(1, {320.f + 8 * step, 480});
  }
  RunFrames();
  input::feed::Release(0, {140, 480});
  input::feed::Release(1, {400, 480});
  RunFrames();
  EXPECT_LT(camera.GetCamera().orthographicSize, zoom);

  // Lets any glide left over from the pinch end, so that the distance measured next comes from the
  // edge scroll.
  RunSeconds(3);
  const Vec3 before = camera.GroundCenter();
  const Vec2 rightEdge(display::Size().x - 50, display::Size().y / 2);
  // The call is repeated before each frame. Scrolling towards the right edge raises x and z alike,
  // because the view is turned against the grid.
  for (int frame = 0; frame < 30; ++frame) {
    camera.MovingOutOfScreen(rightEdge);
    RunFrames();
  }
  const Vec3 moved = camera.GroundCenter() - before;
  EXPECT_NEAR(moved.x, Settings().damping * 0.5f, 0.2f);
  EXPECT_NEAR(moved.z, Settings().damping * 0.5f, 0.2f);
}

TEST_F(CityWorldTest, ARewardByRuleStandsAwayFromTheTownInItsDirection) {
  PutTownHall();
  MapRewards rewards(world.city);
  // A null reward becomes an empty optional, so a search that finds no place fails the comparison
  // instead of crashing on PivotTile.
  const auto place = [&](Vec3Int direction) {
    const Ref<MapReward> reward = rewards.AddReward(
        {.Template = MapRewardCurrency::kTemplate, .rule = {.distance = 3, .direction = direction}});
    return reward ? std::optional(reward->PivotTile) : std::nullopt;
  };
  // The town hall takes cells 9 and 10; its ring is one cell wide, and a reward of ring 3 keeps two off it.
  EXPECT_EQ(place({1, 0, 0}), Vec3Int(13, 0, 10));
  // Cell 9 less 3 gives z 6, with 7 and 8 left between, just as 10 plus 3 gave x 13.
  EXPECT_EQ(place({0, 0, -1}), Vec3Int(10, 0, 6));
  place({1, 0, 1});  // A diagonal gives no step to search along, and must still end.
}

TEST_F(CityWorldTest, CitizensArriveMoveInAndWalkTheRoads) {
  PutTownHall();
  const Ref<IBuilding> house = Put(kCottage, 8, 9);
  const Ref<IBuilding> park = Put(kFountain, 11, 9);
  // Roads come first, as the nav mesh that the citizens walk on is made from them.
  world.roadBuilder->Build();
  world.navigation->UpdateNavMesh(true);
  CitizensManager manager(world.city, state, Data::CityMetaSettings::Get(), world.charactersController);
  // The ASSERT leaves just this lambda, so a task that never ends is reported and the test goes
  // on. A temporary task passed in lives until the call returns, so it is not destroyed half way.
  const auto run = [this](const Task<>& task) { ASSERT_TRUE(RunUntil([&] { return task.IsDone(); })); };

  run(manager.AddPeopleIntoTown(true));
  const int arrived = state.People();
  ASSERT_GE(arrived, 3);
  // Neither a second arrival nor a move into a fountain, which houses no one, may change the
  // number waiting at the hall.
  run(manager.AddPeopleIntoTown(true));
  run(manager.MoveCharactersToHouse(park));
  EXPECT_EQ(world.charactersController->TownhallCharactersCount(), arrived);

  run(manager.MoveCharactersToHouse(house));
  // People counts those without a home, so the cottage's two residents leave that number. Their
  // characters stay under the root, where the total is still the number that arrived.
  EXPECT_EQ(state.People(), arrived - 2);
  EXPECT_EQ(world.charactersController->WalkingCharactersCount(), 2);
  const auto citizens = GetCity().CharactersRoot().GetAllInChildren<Character>();
  EXPECT_EQ(std::ssize(citizens), arrived);
  // Residents and those still waiting are held to the same rule: each must get more than 0.3 away
  // from where it stood, and must later come to a stop.
  for (const Ref<Character>& citizen : citizens) {
    const Vec3 start = citizen->GetNode().Position();
    EXPECT_TRUE(RunUntil([&] { return glm::distance(citizen->GetNode().Position(), start) > 0.3f; }, 30));
    EXPECT_TRUE(RunUntil([&] { return citizen->State() == Character::CharacterState::Idle; }, 60));
  }
}

}  // namespace
}  // namespace CityBuilder
