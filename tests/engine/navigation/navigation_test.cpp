/*
 * Builds navigation meshes over a flat ground with box houses and checks which points they cover
 * and how agents walk on them. NavSource nodes describe the ground and the obstacles; Collect
 * gathers them, and the mesh is built from the result at once or over several frames. NearestPoint
 * is asked of NavMesh as a whole, while agents find the mesh by themselves as frames run. A house
 * therefore changes nothing until the sources are collected and built again.
 */
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh.h"
#include "support/engine_test.h"

namespace {

// A field of 20 by 20 around the origin, not built yet.
class NavigationTest : public EngineTest {
 protected:
  NavigationTest() {
    Node::Create("Ground").Add<NavSource>(NavSource::Kind::Ground, Bounds{Vec3(0), {10, 0, 10}});
  }

  // The bounds are a unit box standing on y = 0, so the scale is the house's full size and the
  // position the middle of its base: {4, 3, 4} at {3, 0, 3} covers 1 to 5 in x and z.
  static Node& House(Vec3 position, Vec3 size) {
    Node& house = Node::Create("House").SetPosition(position).SetLocalScale(size);
    house.Add<NavSource>(NavSource::Kind::Obstacle, Bounds{{0, 0.5f, 0}, Vec3(0.5f)});
    return house;
  }

  static NavAgent& Walker(Vec3 position) {
    NavAgent& agent = Node::Create("Walker").SetPosition(position).Add<NavAgent>();
    agent.speed = 3;
    return agent;
  }

  static bool HasArrived(const NavAgent& agent) {
    return agent.RemainingDistance() <= agent.stoppingDistance;
  }
  static float Distance(const NavAgent& agent, Vec3 point) {
    return glm::distance(agent.GetNode().Position(), point);
  }

  // Reaches 40 each way from the origin, well past the ground, so it cuts nothing off.
  const Bounds volume{Vec3(0), {40, 10, 40}};
  // Optional so that a test can destroy the mesh while its agents live on.
  std::optional<NavMesh> mesh{std::in_place};
};

TEST_F(NavigationTest, TheMeshCoversTheGroundInsideTheVolumeButNoHouse) {
  Node& house = House({3, 0, 3}, {4, 3, 4});
  mesh->Build(NavSource::Collect(), Bounds::FromCorners({-5, -10, -40}, {40, 10, 40}));
  EXPECT_TRUE(NavMesh::NearestPoint({-2, 0, -7}, 0.05f));
  // The point lies on the ground but 2 outside the volume's edge at x = -5, more than the radius
  // of 1.
  EXPECT_FALSE(NavMesh::NearestPoint({-7, 0, 0}, 1));
  // The house reaches 2 from its middle, so a search of 1.9 stays inside it.
  EXPECT_FALSE(NavMesh::NearestPoint({3, 0, 3}, 1.9f));
  // The wall is at x = 5, and the mesh keeps about 0.1 away from it.
  EXPECT_NEAR(NavMesh::NearestPoint({4, 0, 3}, 5).value().x, 5.1f, 0.15f);

  house.SetActive(false);
  mesh->Build(NavSource::Collect(), volume);
  EXPECT_TRUE(NavMesh::NearestPoint({3, 0, 3}, 0.05f));
  // Building from no sources empties the mesh: even a radius of 50 finds nothing.
  mesh->Build({}, volume);
  EXPECT_FALSE(NavMesh::NearestPoint({3, 0, 3}, 50));
}

TEST_F(NavigationTest, AnAgentWalksAroundAHouseFacingItsWay) {
  House(Vec3(0), {4, 3, 8});
  mesh->Build(NavSource::Collect(), volume);
  NavAgent& agent = Walker({-8, 0, 0});
  ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
  // Without this the wait below could end before the agent had taken a step.
  EXPECT_FALSE(HasArrived(agent));
  ASSERT_TRUE(RunUntil([&] {
    // The house is symmetric about the origin, so folding the position into one quarter leaves a
    // single test: outside means beyond 2 in x or beyond 4 in z.
    const Vec3 at = glm::abs(agent.GetNode().Position());
    EXPECT_TRUE(at.x > 2 || at.z > 4);
    return HasArrived(agent);
  }));
  EXPECT_LT(Distance(agent, {8, 0, 0}), 0.2f);
  EXPECT_GT(agent.GetNode().Forward().x, 0.5f);
}

TEST_F(NavigationTest, AnAgentOffTheMeshWaitsForOneAndOutlivesIt) {
  NavAgent& agent = Walker({1, 0, 1});
  RunFrames(2);
  EXPECT_FALSE(agent.IsOnNavMesh());
  EXPECT_FALSE(agent.SetDestination(Vec3(0)));
  mesh->BuildOverFrames(NavSource::Collect(), volume);
  EXPECT_TRUE(mesh->IsBuilding());
  // Nothing is called on the agent: it has to find the new mesh by itself.
  ASSERT_TRUE(RunUntil([&] { return agent.IsOnNavMesh(); }));

  // While this is off, the node belongs to the test, and the agent must not move it by even a
  // rounding error.
  agent.updatePosition = false;
  agent.GetNode().SetPosition({-4, 0, -4});
  RunFrames(20);
  EXPECT_EQ(Distance(agent, {-4, 0, -4}), 0);
  agent.updatePosition = true;
  RunFrames(2);
  // Switched on again, the agent takes up from where the node stands now, not from where it last
  // walked.
  EXPECT_LT(Distance(agent, {-4, 0, -4}), 0.1f);

  mesh.reset();
  RunFrames(2);
  EXPECT_FALSE(agent.IsOnNavMesh());
}

// Tiles are built on threads beside the frames: a rebuild that comes while some are under way takes them in
// first, so that none of them lands later over what the rebuild made.
TEST_F(NavigationTest, ARebuildWhileTilesAreUnderWayKeepsTheNewerTiles) {
  mesh->BuildOverFrames(NavSource::Collect(), volume);
  RunFrames(1);
  ASSERT_TRUE(mesh->IsBuilding());
  House(Vec3(0), {6, 3, 6});
  mesh->Build(NavSource::Collect(), volume);
  EXPECT_FALSE(mesh->IsBuilding());
  // Gives a tile left over from the first build the time to land, which would fill the hole again.
  RunFrames(5);
  EXPECT_FALSE(NavMesh::NearestPoint(Vec3(0), 2.5f)) << "the house is cut out";
  EXPECT_TRUE(NavMesh::NearestPoint({-7, 0, -7}, 0.05f));
}

TEST_F(NavigationTest, ACrowdArrivesThoughAHouseIsBuiltOnTopOfIt) {
  mesh->Build(NavSource::Collect(), volume);
  std::vector<std::pair<Ref<NavAgent>, Vec3>> walks;
  for (int i = 0; i < 300; ++i) {
    // Thirty rows of ten, from -9 to -4.5 in x and from -9 to 8.4 in z. Dividing i by 10 drops the
    // remainder, which gives the row.
    const Vec3 start(-9 + i % 10 * 0.5f, 0, -9 + i / 10 * 0.6f);
    walks.emplace_back(Walker(start), start + Vec3(13, 0, 0));
    walks.back().first->SetDestination(walks.back().second);
  }
  RunSeconds(1.5);
  // Covers -4.5 to 0.5 in x. After 1.5 seconds at a speed of 3 the walkers are up to 4.5 further
  // on, so some stand where the house appears.
  House({-2, 0, 0}, {5, 3, 5});
  mesh->BuildOverFrames(NavSource::Collect(), volume);
  EXPECT_TRUE(RunUntil(
      [&] { return std::ranges::all_of(walks, [](const auto& walk) { return HasArrived(*walk.first); }); },
      20));
  for (const auto& [agent, goal] : walks) EXPECT_LT(Distance(*agent, goal), 1.5f);
}

}  // namespace
