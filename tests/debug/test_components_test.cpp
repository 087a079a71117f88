/*
 * Checks two small components by their visible effect: one that turns a body by the arrow keys and
 * colours it, and one that shows a camera's picture at reduced size. The first is driven through
 * the input feed and read back from the body and its renderer, the second by comparing pixels
 * before and after it is added.
 */
#include "debug/test_components.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/system/window.h"
#include "support/engine_test.h"

namespace {

class RotationTest : public EngineTest {
 protected:
  RotationTest() {
    // Without gravity nothing sets the body moving, so it can fall asleep before the first key is
    // pressed.
    physics::GetSettings().gravity = Vec3(0);
    Node& node = Node::Create("Turning");
    node.AddChild("Collider").Add<SphereCollider>();
    body = node.Add<RigidBody>();
    renderer = node.Add<MeshRenderer>();
    renderer->SetMesh(Mesh::Quad());
    node.Add<Rotation>();
  }

  Ref<RigidBody> body;
  Ref<MeshRenderer> renderer;
};

// The later of two keys held wins, and the turn grows with the time since the start.
TEST_F(RotationTest, TheArrowKeysTurnTheBodyFasterAsTimeGoesOnAndItsColourSaysWhetherItSleeps) {
  ASSERT_TRUE(RunUntil([&] { return body->IsSleeping(); }, 3));
  RunFrames(2);
  EXPECT_EQ(renderer->GetColor(), Color(1, 0, 0, 1));

  input::feed::KeyDown(KeyCode::Up);
  input::feed::KeyDown(KeyCode::Right);
  RunFrames(3);
  const Vec3 early = body->AngularVelocity();
  EXPECT_NEAR(early.x, 0, 1e-4f);
  EXPECT_LT(early.z, 0);
  RunSeconds(0.5);
  // The turn is negative, so faster means a smaller number: from -1.0 it has to drop below -1.2.
  EXPECT_LT(body->AngularVelocity().z, early.z * 1.2f);
  EXPECT_EQ(renderer->GetColor(), Color(0, 1, 0, 1));

  // Up is still held, so letting go of Right hands the turn over to the x axis.
  input::feed::KeyUp(KeyCode::Right);
  RunFrames(3);
  EXPECT_GT(body->AngularVelocity().x, 0);
  EXPECT_NEAR(body->AngularVelocity().z, 0, 1e-3f);
}

// A base class, so that the window outlives the engine.
struct WithWindow {
  Window window{Window::Kind::Offscreen, {540, 960}};
};

// Bases are built from left to right and destroyed in reverse, so WithWindow has to stay first.
class TestPostProcessTest : public WithWindow, public EngineTest {};

// A line one pixel wide fades and widens once the picture has passed through a quarter of its size.
TEST_F(TestPostProcessTest, TheCameraShowsItsPictureAtAQuarterOfItsSize) {
  Camera& camera = Node::Create("Camera").Add<Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 50;
  camera.GetNode().SetPosition({0, 0, -10});
  // An orthographic size of 50 spans 100 units, one for each pixel of the 100 pixel picture, so a
  // quad from x 0 to 1 fills a single column beside the middle.
  MeshRenderer& line = MeshRenderer::AddChild(Node::Create("World"), "Line", Mesh::Quad(), Material::Unlit());
  line.GetNode().SetPosition({0.5f, 0, 0}).SetLocalScale({1, 100, 1});
  line.SetColor(Color(1, 1, 1, 1));
  // Renders anew on every call, so the same function serves before and after the component is
  // added.
  const auto brightness = [&](int x) { return camera.RenderToTexture(100, 100).ReadPixels().Pixel(x, 50).r; };
  const float sharpPeak = std::max(brightness(50), brightness(51));
  const float sharpBeside = brightness(53);

  camera.GetNode().Add<TestPostProcess>();
  const float softPeak = std::max(brightness(50), brightness(51));
  const float softBeside = brightness(53);
  EXPECT_GT(sharpPeak, 0.9f);
  EXPECT_LT(sharpBeside, 0.05f);
  EXPECT_LT(softPeak, sharpPeak - 0.2f);
  EXPECT_GT(softBeside, 0.05f);
}

}  // namespace
