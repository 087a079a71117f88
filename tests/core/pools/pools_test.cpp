/*
 * Checks that pooled scene objects and components are handed out again, and that a return made
 * twice or cancelled does no harm later. The cases drive the pools directly and let engine frames
 * or seconds pass between a release and its check.
 */
#include "core/pools/component_pool.h"
#include "core/pools/scene_object_pool.h"
#include "support/engine_test.h"

namespace {

using Pools = EngineTest;

struct Spark : Component {
  void Build(Node&) {}
};

TEST_F(Pools, TakingEverythingBackCallsADelayedReturnOff) {
  templates::Register<Spark>("Spark");
  SceneObjectPool::ObjectPoolsContainer pools;
  pools.CreateObjectPool("Spark", 1, Node::Create("Pools"));
  const Task<Ref<Node>> spawn = pools.SpawnSceneObject("Spark", {1, 2, 3});
  ASSERT_TRUE(RunUntil([&] { return spawn.IsDone(); }));
  const Ref<Node> spark = spawn.Result();
  EXPECT_EQ(spark->Position(), Vec3(1, 2, 3));

  pools.ReleaseSceneObject(spark, 2);
  RunSeconds(1);
  EXPECT_TRUE(spark->IsActive());
  pools.ReleaseAllIntances();
  EXPECT_FALSE(spark->IsActive());
  EXPECT_EQ(pools.SpawnSceneObject("Spark", {}).Result(), spark);
  // The return asked for above was due one second into this wait. Had it survived, it would have
  // switched off the node just handed out again.
  RunSeconds(2);
  EXPECT_TRUE(spark->IsActive());
}

TEST_F(Pools, ComponentsAreReusedOnlyWithPoolingOn) {
  templates::Register<Spark>("Spark");
  Node& parent = Node::Create("Parked");
  for (const bool usePool : {true, false}) {
    pool::ComponentPool<Spark> pool(std::string("Spark"), parent, usePool);
    const Ref<Spark> spark = pool.GetObject(parent);
    pool.ReleaseObject(spark);
    // The second release is deliberate: one component must be counted once, so one is available
    // and not two.
    pool.ReleaseObject(spark);
    RunFrames();
    EXPECT_EQ(pool.AvailableCount(), usePool ? 1 : 0);
    EXPECT_EQ(pool.GetObject(parent) == spark, usePool);
  }
}

}  // namespace
