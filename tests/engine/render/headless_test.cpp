/*
 * Checks text layout, picture rasterising, mesh volumes, camera conversions, culling and particles
 * by their numbers, with no graphics context. The SVG and mesh tests run without the engine
 * fixture. The others use it, and those that depend on time step it with RunFrames or RunSeconds
 * before they read a result. Where a value can be reached by two routes, such as a camera helper
 * and the camera's matrices, the test takes both and compares them.
 */
#include <thread>

#include "engine/base/platform.h"
#include "engine/render/camera.h"
#include "engine/render/culling_group.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/particle_system.h"
#include "engine/render/render.h"
#include "engine/render/text_layout.h"
#include "support/engine_test.h"

namespace {

using HeadlessRenderTest = EngineTest;

// A width of 0 sets no limit, so only line feeds break the text there, and an empty line still
// counts. Spaces yield no glyph: "one two" has 6. At size 40 a limit of 85 holds two full-width
// characters of 40 each, so five of them need three lines. Bytes that are not valid UTF-8 yield
// one glyph each instead of ending the layout.
TEST_F(HeadlessRenderTest, TextBreaksWhereItsLanguageAllows) {
  const struct {
    const char* text;
    float width;
    int lines;
    size_t glyphs;
  } cases[] = {
      {"one two", 0, 1, 6},
      {"one two", 100, 2, 6},
      {"one\n\ntwo", 0, 3, 6},
      {"一二三四五", 85, 3, 5},
      {"一二。三四", 85, 3, 5},  // The full stop takes 二 down with it.
      {"<color=#ff0000>a</color><sprite=emoji:🎁>⭐️", 0, 1, 3},
      {"a<b <sprite=7>", 0, 1, 3},
      {"\xff\xe4", 0, 1, 2},
  };
  for (const auto& [text, width, lines, glyphs] : cases) {
    const TextLayout layout = render::LayOutText(text, {.size = 40}, {width, 0});
    EXPECT_EQ(layout.lineCount, lines) << text;
    EXPECT_EQ(layout.glyphs.size(), glyphs) << text;
  }
}

TEST_F(HeadlessRenderTest, TextShrinksToFitAndSaysWhenItCannot) {
  const TextFormat format{.size = 80, .minSize = 30};
  const TextLayout shrunk = render::LayOutText("Congratulations", format, {400, 300});
  EXPECT_TRUE(shrunk.fits);
  EXPECT_EQ(shrunk.lineCount, 1) << "shrinking comes before splitting a word";
  // The text should fill the width of 400 almost wholly, so a shrink that goes further than it
  // must also fails here.
  EXPECT_NEAR(shrunk.size.x, 395, 5);
  EXPECT_FALSE(render::LayOutText("Congratulations", format, {100, 40}).fits);
  // The measured size is always enough.
  const Vec2 wanted = render::MeasureText("Well done", format);
  // Feeding the measured size back as the box must not trigger a shrink, which a size rounded down
  // even slightly would do.
  EXPECT_EQ(render::LayOutText("Well done", format, wanted).fontSize, 80);
}

// A painter lays out and paints on whatever thread runs it, with fonts of that thread's own, and must come to
// what the main thread would.
TEST_F(HeadlessRenderTest, TextLaysOutAndPaintsOnAnyThreadAsOnTheMainOne) {
  const TextFormat format{.size = 40};
  for (const char* text : {"2", "4AK", "512Qt", "一二三", "?\xff"}) {
    const TextLayout main = render::LayOutText(text, format, {0, 0});
    TextLayout other;
    Bitmap painted;
    // The painter is both built and called on the worker. The join comes before anything reads
    // other or painted, so the captures by reference need no lock.
    std::thread([&] {
      other = render::LayOutTextOnThisThread(text, format, {0, 0});
      painted = render::TextDistanceFieldPainter(text, 90, 192, 128)();
    }).join();
    // An assertion that ends the test, because the loop below indexes other.glyphs by the length
    // of main.glyphs.
    ASSERT_EQ(other.glyphs.size(), main.glyphs.size()) << text;
    for (size_t i = 0; i < main.glyphs.size(); ++i) {
      EXPECT_EQ(other.glyphs[i].id, main.glyphs[i].id) << text;
      EXPECT_EQ(other.glyphs[i].pen, main.glyphs[i].pen) << text;
    }
    EXPECT_EQ(other.size, main.size) << text;
    EXPECT_EQ(painted.pixels, render::TextDistanceField(text, 90, 192, 128).pixels) << text;
  }
}

TEST_F(HeadlessRenderTest, PicturesNeedNoContext) {
  EXPECT_FALSE(Sprite::Find("no/such"));
  const Bitmap dot = Sprite::Find("particles/dot").Rasterise(20, 20);
  EXPECT_EQ(dot.Pixel(10, 10), Color::White());
  // The dot is round, so the corner of its 20 by 20 square stays fully transparent while the
  // centre is solid white.
  EXPECT_EQ(dot.Pixel(0, 0).a, 0);
  EXPECT_EQ(Bitmap::DecodePng(dot.EncodePng())->pixels, dot.pixels);
  EXPECT_FALSE(Bitmap::DecodePng("not a picture"));
  EXPECT_EQ(Node::Create("Camera").Add<Camera>().RenderToTexture(8, 4).ReadPixels().width, 8);
  EXPECT_FALSE(render::SaveScreenshot(DataFolder() / "shot.png"));
}

// SVG allows a gradient's box coordinates as fractions or as percentages; both must paint the same shading.
TEST(SvgTest, GradientsShadeWhetherTheirBoxIsGivenInFractionsOrPercentages) {
  // Takes only the opening tag of a gradient, which must carry the id g that the rectangle's fill
  // refers to. The stops and the closing tag are added here, and the letter after the opening
  // bracket tells a linear gradient from a radial one.
  const auto painted = [](const std::string& gradient) {
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><defs>" + gradient +
                            "<stop offset='0' stop-color='#fff'/><stop offset='1' stop-color='#000'/>" +
                            (gradient[1] == 'l' ? "</linearGradient>" : "</radialGradient>") +
                            "</defs><rect width='10' height='10' fill='url(#g)'/></svg>";
    return Bitmap::DecodeSvg(svg, 20, 20).value();
  };
  for (const auto& [fractions, percentages] : {
           std::pair{"<linearGradient id='g' x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">",
                     "<linearGradient id='g' x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\">"},
           std::pair{"<radialGradient id='g' cx=\"0.38\" cy=\"0.32\" r=\"0.75\">",
                     "<radialGradient id='g' cx=\"38%\" cy=\"32%\" r=\"75%\">"},
       }) {
    const Bitmap byFractions = painted(fractions), byPercentages = painted(percentages);
    // Equality alone would also hold if both gradients were painted flat, so this first asks for
    // real shading. In the linear case white runs to black down 20 rows: row 3 is about 0.83 and
    // row 18 about 0.08, well over the margin of 0.3.
    EXPECT_GT(byFractions.Pixel(5, 3).r, byFractions.Pixel(18, 18).r + 0.3f) << fractions;
    EXPECT_EQ(byFractions.pixels, byPercentages.pixels) << fractions;
  }
}

// A hole, or a face turned inwards, would change the volume.
TEST(MeshBuilderTest, SolidsAreClosedAndFaceOutwards) {
  constexpr float pi = math::Pi;
  // With 64 segments a polygon has about 0.16 per cent less area than its circle, which leaves
  // curved solids inside the tolerance of 1 per cent.
  const auto fine = [] { return MeshBuilder().Segments(64); };
  const std::vector<Vec2> clockwiseL = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
  // The volumes come from plain geometry. The rounded box is a core of 1, six slabs of 0.5, twelve
  // quarter cylinders that sum to 3 * pi / 4, and eight corners that form one sphere of pi / 6.
  // The capsule's height of 4 includes its caps, leaving a cylinder of length 2. The box scaled by
  // -1 and the clockwise outline must still come out facing outwards, or their volumes would be
  // negative.
  const std::pair<Mesh, float> cases[] = {
      {fine().Box({1, 2, 3}, {.scale = {-1, 1, 1}}).Build(), 6},
      {fine().RoundedBox({2, 2, 2}, 0.5f).Build(), 4 + 3 * pi / 4 + pi / 6},
      {fine().Faceted().Sphere(1).Build(), 4 * pi / 3},
      {fine().Cone(1, 3).Build(), pi},
      {fine().Rod({1, 0, 0}, {1, 3, 4}, 1).Build(), 5 * pi},
      {fine().Capsule(1, 4).Build(), 2 * pi + 4 * pi / 3},
      {fine().Torus(2, 0.5f).Build(), pi * pi},
      {fine().Roof({2, 1, 3}).Build(), 3},
      {fine().Pyramid({2, 3, 2}).Build(), 4},
      {fine().Extrude(clockwiseL, 2, 0.05f).Build(), 6},
  };
  for (const auto& [mesh, expected] : cases) {
    // A triangle whose plane passes through the origin adds no volume, so a hole there would go
    // unseen. Adding 1 on each axis moves the solid without changing the volume of a closed one.
    const auto corner = [&](size_t i) { return mesh.Vertices()[mesh.Indices()[i]].position + 1.f; };
    float volume = 0;
    for (size_t i = 0; i < mesh.Indices().size(); i += 3) {
      // Signed volume of the tetrahedron between the origin and one triangle. Over a closed
      // surface the parts outside the solid cancel.
      volume += glm::dot(corner(i), glm::cross(corner(i + 1), corner(i + 2))) / 6;
    }
    EXPECT_NEAR(volume, expected, expected * 0.01f);
  }
}

TEST_F(HeadlessRenderTest, CameraConversionsAgreeAndIgnoreTheShake) {
  auto& camera = Node::Create("Camera").Add<Camera>();
  camera.GetNode().SetPose({1, 8, -6}, math::Euler(40, 20, 0));
  const Vec3 point(3, 1, 2);
  for (bool orthographic : {false, true}) {
    camera.orthographic = orthographic;
    const Vec3 screen = camera.WorldToScreen(point);
    const Vec4 clip = camera.ProjectionMatrix(camera.Aspect()) * camera.ViewMatrix() * Vec4(point, 1);
    // Dividing by w gives -1 to 1 on both axes, which is moved to 0 to 1 and then scaled to
    // pixels, so a clip position of 0 lands in the middle of the display.
    EXPECT_LT(glm::distance((Vec2(clip) / clip.w + 1.f) / 2.f * display::Size(), Vec2(screen)), 0.01f);
    EXPECT_LT(glm::distance(camera.ScreenToWorld(screen), point), 1e-4f);
    const Ray ray = camera.ScreenToRay(screen);
    // This holds only if the ray passes through the point and its direction has unit length, since
    // the distance is used directly as the parameter.
    EXPECT_LT(glm::distance(ray.At(glm::distance(ray.origin, point)), point), 1e-3f);

    camera.Shake(1, 0.1f);
    RunFrames(3);
    EXPECT_NE(camera.ShakeOffset(), Vec2(0));
    EXPECT_EQ(camera.WorldToScreen(point), screen);
    // Outlasts the shake, so the second projection starts with the camera at rest.
    RunSeconds(0.3);
    EXPECT_EQ(camera.ShakeOffset(), Vec2(0));
  }
}

TEST_F(HeadlessRenderTest, ACameraFramedForAShapeKeepsItsWidthOnATallerScreen) {
  auto& camera = Node::Create("Camera").Add<Camera>();
  camera.GetNode().SetPose({0, 5, -30}, math::Euler(10, 0, 0));
  camera.fitAspect = 9.f / 16;
  for (bool orthographic : {false, true}) {
    camera.orthographic = orthographic;
    // 540 by 960 is exactly 9 to 16, so the edge is taken where window and fitAspect agree. The
    // second pass has to set it again because the first one leaves the window at 1280 by 720.
    display::SetWindowPixels({540, 960});
    const Vec3 rightEdge = camera.ViewportToWorld({1, 0.3f, 30});
    for (Vec2Int window : {Vec2Int(360, 1000), Vec2Int(1080, 2400), Vec2Int(1280, 720)}) {
      display::SetWindowPixels(window);
      const Vec3 viewport = camera.WorldToViewport(rightEdge);
      EXPECT_NEAR(viewport.x, 1, 1e-4f) << window.x << "x" << window.y;
      const Vec4 clip = camera.ProjectionMatrix(camera.Aspect()) * camera.ViewMatrix() * Vec4(rightEdge, 1);
      EXPECT_LT(glm::distance((Vec2(clip) / clip.w + 1.f) / 2.f, Vec2(viewport)), 1e-4f);
    }
  }
}

TEST_F(HeadlessRenderTest, CullingReportsTheFirstTestAndThenChanges) {
  auto& camera = Node::Create("Camera").Add<Camera>();
  std::vector<bool> reports;
  // Declared before it is filled so that the callback can refer to the group it belongs to.
  std::optional<CullingGroup> group;
  group.emplace(camera, Vec3(0, 0, -5), 1, [&](bool visible) {
    if (visible) group.reset();
    reports.push_back(visible);
  });
  RunFrames(3);
  // The camera looks along +z: from the origin the sphere at z = -5 lies behind it, and from z =
  // -10 it lies 5 ahead.
  camera.GetNode().SetPosition({0, 0, -10});
  RunFrames(3);
  // The sphere is behind the camera again, but the callback has ended the group, so no third
  // report arrives.
  camera.GetNode().SetPosition({0, 0, 0});
  RunFrames(3);
  EXPECT_EQ(reports, (std::vector{false, true}));
}

TEST_F(HeadlessRenderTest, ParticlesPlayOutWithTheirChildren) {
  auto& burst =
      ParticleSystem::AddChild(Node::Create("Effect"), "Burst",
                               {.duration = 0.5f, .playOnActivate = false, .bursts = {{5}, {3, 0.5f}}});
  auto& stream = ParticleSystem::AddChild(burst.GetNode(), "Stream",
                                          {.loop = true, .playOnActivate = false, .rate = 10, .lifetime = 2});
  RunFrames(2);
  EXPECT_FALSE(burst.IsPlaying());
  burst.Play();
  RunSeconds(0.75);
  // The second burst falls exactly at the end of the 0.5 second duration and must still be
  // emitted: 5 + 3 = 8. The stream, started by its parent's Play, has reached 7.5 and shows 7
  // whole particles.
  EXPECT_EQ(burst.ParticleCount(), 8);
  EXPECT_EQ(stream.ParticleCount(), 7);
  RunSeconds(1);
  EXPECT_FALSE(burst.IsPlaying());
  // The burst has already finished, yet Stop must still reach the looping child. That child counts
  // as playing until its last particles, with a lifetime of 2 seconds, are gone.
  burst.Stop();
  EXPECT_TRUE(stream.IsPlaying());
  RunSeconds(2.1);
  EXPECT_FALSE(stream.IsPlaying());
}

}  // namespace
