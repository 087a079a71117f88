#include <unistd.h>

#include <cstdlib>
#include <future>
#include <latch>
#include <optional>
#include <thread>
#include "engine/render/camera.h"

#include "engine/base/global.h"
#include "engine/render/gpu/atlas.h"
#include "engine/render/gpu/baker.h"
#include "engine/render/gpu/batch.h"
#include "engine/render/gpu/device.h"
#include "engine/render/gpu/kept_frame.h"
#include "engine/render/gpu/shader_variant.h"
#include "engine/render/gpu/shader_warmup.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/painter.h"
#include "engine/render/render.h"
#include "engine/system/files.h"
#include "engine/system/window.h"
#include "support/engine_test.h"

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Stands in for a canvas.
struct Sketch : Drawable {
  void Draw(Painter& painter) const override { paint(painter); }
  bool DrawsDescendants() const override { return true; }

  std::function<void(Painter&)> paint;
};

// A base class, so that the window outlives the engine.
struct WithWindow {
  Window window{Window::Kind::Offscreen, {540, 960}};
};

// A camera that shows x and y from -5 to 5 in a square picture.
// A square of many small triangles, as many as a town's buildings, facing the camera.
Mesh FineSquare(int cells) {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  for (int y = 0; y <= cells; ++y) {
    for (int x = 0; x <= cells; ++x) {
      vertices.push_back(
          {.position = {float(x) / cells - 0.5f, float(y) / cells - 0.5f, 0}, .normal = {0, 0, -1}});
    }
  }
  for (int y = 0; y < cells; ++y) {
    for (int x = 0; x < cells; ++x) {
      const uint32_t corner = y * (cells + 1) + x;
      const uint32_t above = corner + cells + 1;
      indices.insert(indices.end(), {corner, above, above + 1, corner, above + 1, corner + 1});
    }
  }
  return Mesh(std::move(vertices), std::move(indices));
}

class DrawingTest : public WithWindow, public EngineTest {
 protected:
  DrawingTest() {
    camera.orthographic = true;
    camera.GetNode().SetPosition({0, 0, -10});
  }

  MeshRenderer& AddQuad(Vec3 position, float size, Color color, Material material = Material::Unlit()) {
    auto& quad = MeshRenderer::AddChild(world, "Quad", Mesh::Quad(), material);
    quad.GetNode().SetPosition(position).SetLocalScale(size);
    quad.SetColor(color);
    return quad;
  }

  // A square of many triangles, cells by cells, standing still in the world: more than a hidden frame keeps.
  MeshRenderer& AddFineSquare(const char* name, Vec3 position, float size, Color color, int cells = 48) {
    auto& square = MeshRenderer::AddChild(world, name, FineSquare(cells), Material::Unlit());
    square.GetNode().SetPosition(position).SetLocalScale(size);
    square.SetColor(color);
    return square;
  }

  // The green ground behind what a test draws.
  MeshRenderer& AddGround(float size) { return AddFineSquare("Ground", {0, 0, 1}, size, kGreen); }

  // A loading cover of its background alone, over the world's camera.
  static Camera& AddCover() {
    Camera& cover = Node::Create("Cover").Add<Camera>();
    cover.depth = 1;
    cover.covers = true;
    cover.layerMask = 0;
    return cover;
  }

  Sketch& AddSketch(std::function<void(Painter&)> paint) {
    auto& sketch = world.AddChild("Sketch").Add<Sketch>();
    sketch.paint = std::move(paint);
    return sketch;
  }

  std::string ColorAt(float x, float y) {
    return camera.RenderToTexture(100, 100).ReadPixels().Pixel(50 + x * 10, 50 - y * 10).ToHex();
  }

  // What the window shows at a point of the world.
  std::string ShownAt(Vec3 point) {
    const Bitmap picture = render::Surface::WholeWindow().Read();
    const Vec3 screen = camera.WorldToScreen(point);
    return picture.Pixel(int(screen.x), picture.height - 1 - int(screen.y)).ToHex();
  }

  int DrawCalls() {
    render::DrawFrame();
    return render::DrawCallCount();
  }

  // The letters that the start waits for, painted before it: it then draws no way ahead while it waits.
  static void PaintLettersBeforeTheStart() {
    Global<render::Atlas>().PrepareCommonLetters();
    while (Global<render::Baker>().IsBusy()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  // As the start does where the driver's disk cache is empty, or where it has drawn them all while it waited.
  static bool EveryListedWayDrawn() {
    return std::ranges::all_of(
        render::ParseShaderVariants(files::ReadAsset("shaders/variants.txt").value_or("")),
        [](const render::ShaderVariant& way) { return Global<render::BatchDrawer>().HasDrawn(way); });
  }

  // Letters and large pictures are painted away from the frames, which draw them clear until then.
  void DrawUntilPainted() {
    do {
      render::DrawFrame();
    } while (render::ArtPending());
    render::DrawFrame();
  }

  Node& world = Node::Create("World");
  Camera& camera = Node::Create("Camera").Add<Camera>();
};

TEST_F(DrawingTest, EveryShippedShaderCompiles) {
  for (const std::string& asset : files::ListAssets("shaders", ".glsl")) {
    const std::string name = std::filesystem::relative(asset, "shaders").replace_extension();
    if (name.starts_with("include/") || name.starts_with("painter/")) continue;
    AddQuad({0, 0, 0}, 1, kRed, Material(name));
  }
  EXPECT_GT(DrawCalls(), 0);
}

// Under a cover, a frame may leave out what would make the driver compile too much at once, and a scene
// built in it waits for the next frame whole; the cover is whole in every frame, and the art is pending
// until the picture under it has nothing left out.
TEST_F(DrawingTest, WhatACoverHidesIsWholeOnceNoArtIsPending) {
  for (const std::string& asset : files::ListAssets("shaders", ".glsl")) {
    const std::string name = std::filesystem::relative(asset, "shaders").replace_extension();
    if (!name.starts_with("include/") && !name.starts_with("painter/"))
      AddQuad({0, 0, 0}, 1, kRed, Material(name));
  }
  AddQuad({0, 0, -1}, 2, kRed);
  Camera& cover = Node::Create("Cover").Add<Camera>();
  cover.depth = 1;
  cover.background = kGreen;
  cover.covers = true;
  cover.layerMask = 0;  // Its background alone.
  const auto centre = [] { return render::Surface::WholeWindow().Read().Pixel(270, 480).ToHex(); };
  render::DrawFrame();
  EXPECT_EQ(render::DrawCallCount(), 0) << "the frame that built the scene has no time for its first picture";
  EXPECT_EQ(centre(), "#00ff00");
  EXPECT_TRUE(render::ArtPending());
  // The letters that most texts use are painted meanwhile, which on a busy machine takes a while.
  int frames = 0;
  do {
    RunFrames();
    render::DrawFrame();
    ASSERT_EQ(centre(), "#00ff00");
  } while (render::ArtPending() && ++frames < 1000);
  EXPECT_FALSE(render::ArtPending());
  cover.GetNode().SetActive(false);
  render::DrawFrame();
  EXPECT_EQ(centre(), "#ff0000");
  EXPECT_FALSE(render::ArtPending());
}

TEST_F(DrawingTest, RenderersOfOneMeshAndMaterialAreOneCallWithTheirOwnColours) {
  AddQuad({-2, 0, 0}, 1, kRed);
  AddQuad({2, 0, 0}, 1, kGreen);
  ShaderValues blue;
  blue.SetColor("_Color", kBlue);
  render::DrawMesh(Mesh::Quad(), glm::translate(Mat4(1), {0, 3, 0}), Material::Unlit(), 0, &blue);

  EXPECT_EQ(DrawCalls(), 1);
  EXPECT_EQ(ColorAt(-2, 0), "#ff0000");
  EXPECT_EQ(ColorAt(2, 0), "#00ff00");
  EXPECT_EQ(ColorAt(0, 3), "#0000ff");
  RunFrames();
  EXPECT_EQ(ColorAt(0, 3), "#000000") << "a direct draw lasts one frame";

  auto& cube = MeshRenderer::AddChild(world, "Cube", Mesh::Cube(), Material::Unlit());
  cube.GetNode().SetPosition({0, -3, 0});
  cube.SetColor(kBlue);
  EXPECT_EQ(DrawCalls(), 2) << "another mesh of the same material is a call of its own";
  EXPECT_EQ(ColorAt(0, -3), "#0000ff");
  EXPECT_EQ(ColorAt(2, 0), "#00ff00");
}

// A driver may lay out the vertex buffers of an array that is pointed anew again and again otherwise than
// those of one pointed once, and build its vertex shaders anew for that, however often it drew them before
// (Mesa does from the fifth change): a mesh drawn with materials whose instances differ keeps an array for
// each.
TEST_F(DrawingTest, AMeshDrawnWithInstancesOfTwoLayoutsKeepsAnArrayForEach) {
  const render::MeshData& quad = Mesh::Quad().Data();
  const Mesh mesh(quad.vertices, quad.indices);
  ShaderValues red;
  red.SetColor("_Color", kRed);
  for (int frame = 0; frame < 8; ++frame) {
    render::DrawMesh(mesh, glm::translate(Mat4(1), {-2, 0, 0}), Material::Unlit(), 0, &red);
    render::DrawMesh(mesh, glm::translate(Mat4(1), {2, 0, 0}), Material::Lit(), 0, &red);
    EXPECT_EQ(ColorAt(-2, 0), "#ff0000") << frame;
    EXPECT_NE(ColorAt(2, 0), "#ff0000") << frame << ": the lit quad is shaded by its own program";
  }
  EXPECT_EQ(mesh.Data().vertexArrays.size(), 2u) << "the lit material's instances carry more properties";
}

TEST_F(DrawingTest, OrderLayersAndMirroringDecideWhatShows) {
  auto& near = AddQuad({0, 0, -1}, 2, kRed, Material::Transparent());
  auto& far = AddQuad({0, 0, 1}, 2, kGreen, Material::Transparent());
  EXPECT_EQ(ColorAt(0, 0), "#ff0000");
  far.SetSortingOrder(1);
  EXPECT_EQ(ColorAt(0, 0), "#00ff00");
  far.GetNode().SetLayer(3);
  camera.layerMask = ~LayerBit(3);
  near.GetNode().SetLocalScale({-2, 2, 2});
  EXPECT_EQ(ColorAt(0, 0), "#ff0000");
  near.SetEnabled(false);
  EXPECT_EQ(ColorAt(0, 0), "#000000");
}

TEST_F(DrawingTest, AStencilMasksALaterMaterial) {
  const Material mask("unlit");
  mask.State() = {.depthWrite = false, .colorWrite = false, .stencil = StencilMode::Write};
  const Material masked("unlit");
  masked.State() = {.queue = 1, .stencil = StencilMode::DrawWhereEqual};
  AddQuad({0, 0, 0}, 8, kGreen, masked);
  AddQuad({0, 0, 0}, 2, kRed, mask);
  EXPECT_EQ(ColorAt(0, 0), "#00ff00");
  EXPECT_EQ(ColorAt(3, 0), "#000000");
}

TEST_F(DrawingTest, BatchingNeverChangesWhatCoversWhat) {
  const TextLayout label = render::LayOutText("Go", {.size = 0.5f}, {1, 0.8f});
  Sketch& sketch = AddSketch([&](Painter& painter) {
    for (float y = -4; y < 4; ++y) {
      painter.DrawBox({-1, y, 1, 0.8f}, {.radius = 0.2f, .gloss = 0.3f});
      painter.DrawText({-1, y}, label, {});
    }
  });
  DrawUntilPainted();
  EXPECT_EQ(DrawCalls(), 2);

  sketch.paint = [](Painter& painter) {
    painter.DrawBox({-4, -4, 3, 3}, {.color = kRed});
    painter.DrawRect({-3, -3, 6, 6}, kGreen);
    painter.DrawBox({1, 1, 3, 3}, {.color = kBlue});
  };
  EXPECT_EQ(ColorAt(-2, -2), "#00ff00");
  EXPECT_EQ(ColorAt(2, 2), "#0000ff");
}

// Letters are painted on the art threads; one that shows before it is there is made at once instead, so that
// a popup with a letter that no text had before shows whole from its first frame.
TEST_F(DrawingTest, ALetterThatShowsIsThereInTheFirstFrameThatDrawsIt) {
  const TextLayout letter = render::LayOutText("é", {.size = 8}, {10, 10});
  AddSketch([&](Painter& painter) { painter.DrawText({-4, -4}, letter, {.color = kGreen}); });
  const Bitmap picture = camera.RenderToTexture(100, 100).ReadPixels();
  int lit = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) lit += picture.Pixel(x, y).g > 0.5f;
  }
  EXPECT_GT(lit, 200);
}

// Vector art that grows, as a popup's icons do while it springs in, shows at the size it had until the
// painter has made the new one, rather than making each size in the frame that first asks for it.
TEST_F(DrawingTest, GrowingArtShowsItsLastSizeUntilTheNewOneIsPainted) {
  render::Atlas& atlas = Global<render::Atlas>();
  const Sprite coin = Sprite::Find("icons/coin");  // 128 pixels square
  ASSERT_GT(atlas.Find(coin, 0.125f).uv.width, 0)
      << "with nothing else to show, the first size is made at once";
  atlas.StartFrame();
  const Rect small = atlas.Find(coin, 0.125f).uv;

  EXPECT_EQ(atlas.Find(coin, 0.5f).uv, small) << "a frame with time to spare still leaves it to the painter";
  Rect grown = small;
  for (int frame = 0; frame < 1000 && grown == small; ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    atlas.StartFrame();
    grown = atlas.Find(coin, 0.5f).uv;
  }
  // In texels, as the new size may still be on the page of the frame that took it from the painter.
  const auto texels = [&](float scale) {
    const render::Atlas::Region region = atlas.Find(coin, scale);
    return region.uv.width * float(region.texture.Width());
  };
  EXPECT_NEAR(texels(0.5f) / texels(0.125f), 4, 0.01f);
  atlas.StartFrame();
  EXPECT_EQ(atlas.Find(coin, 0.125f).uv, small) << "each size is kept";
}

// A driver that writes into a page which draws read waits for those draws, so what a frame paints has a
// page of its own until the next frame, which moves it among the others: it looks the same on both.
TEST_F(DrawingTest, ArtLooksTheSameInTheFrameThatPaintedItAndAfter) {
  const Sprite coin = Sprite::Find("icons/coin");
  AddSketch([&](Painter& painter) { painter.DrawSprite({-4, -4, 7, 7}, coin, Color::White()); });
  render::Atlas& atlas = Global<render::Atlas>();
  atlas.StartFrame();
  const Bitmap first = camera.RenderToTexture(100, 100).ReadPixels();
  const Texture paintedOn = atlas.Find(coin, 1).texture;
  atlas.StartFrame();
  EXPECT_NE(atlas.Find(coin, 1).texture, paintedOn) << "moved among the others";
  const Bitmap after = camera.RenderToTexture(100, 100).ReadPixels();
  EXPECT_EQ(first.pixels, after.pixels);
  int lit = 0;
  for (int y = 0; y < after.height; ++y) {
    for (int x = 0; x < after.width; ++x) lit += after.Pixel(x, y).r > 0.5f;
  }
  EXPECT_GT(lit, 1000) << "drawn both times";
}

// Once the first page is full, what follows goes to a page a quarter of its size, which the frame that needs
// it makes in sight, and is found there where it lies.
TEST_F(DrawingTest, ArtBeyondTheFirstPageGoesToASmallerPage) {
  render::Atlas& atlas = Global<render::Atlas>();
  const Texture first = atlas.MakeFirstPage();
  // In texels of its page.
  const auto texels = [](const render::Atlas::Region& region) {
    return Vec2(region.uv.width * float(region.texture.Width()),
                region.uv.height * float(region.texture.Height()));
  };
  std::optional<Vec2> onFirst;
  std::optional<render::Atlas::Region> later;
  for (char32_t code = U'\U0001F300'; code < U'\U0001F700' && !later; ++code) {
    const std::string utf8{char(0xf0 | code >> 18), char(0x80 | (code >> 12 & 0x3f)),
                           char(0x80 | (code >> 6 & 0x3f)), char(0x80 | (code & 0x3f))};
    const Sprite emoji = Sprite::Find("emoji:" + utf8);
    if (!emoji) continue;
    atlas.Find(emoji, 1);
    atlas.StartFrame();  // From the frame's own page to the atlas's.
    const render::Atlas::Region region = atlas.Find(emoji, 1);
    if (region.texture == first) {
      onFirst = texels(region);
    } else {
      later = region;
    }
  }
  ASSERT_TRUE(onFirst && later) << "the first page took in every emoji, or none";
  EXPECT_EQ(later->texture.Width(), 1024);
  EXPECT_EQ(later->texture.Height(), 1024);
  // The emoji are all of one size.
  EXPECT_NEAR(texels(*later).x, onFirst->x, 0.01f);
  EXPECT_NEAR(texels(*later).y, onFirst->y, 0.01f);
}

// The few letters beyond the common ones that a language's texts use are painted ahead of the frames that
// show them; a script of thousands is left to those frames, which would otherwise keep covers waiting.
TEST_F(DrawingTest, TheFewUncommonLettersOfATextArePaintedAhead) {
  DrawUntilPainted();
  const render::Atlas& atlas = Global<render::Atlas>();
  ASSERT_FALSE(atlas.IsLetterMadeOrOnItsWay(U'\u00e9'));
  render::PrepareLetters("Caf\u00e9 and na\u00efve");
  // The baker may have painted them already: what counts is that they were started before any frame.
  EXPECT_TRUE(atlas.IsLetterMadeOrOnItsWay(U'\u00e9'));
  EXPECT_TRUE(atlas.IsLetterMadeOrOnItsWay(U'\u00ef'));
  DrawUntilPainted();

  std::string many;
  for (char32_t code = U'\u4e00'; code < U'\u4e00' + 100; ++code) {
    many += std::string{char(0xe0 | code >> 12), char(0x80 | (code >> 6 & 0x3f)), char(0x80 | (code & 0x3f))};
  }
  render::PrepareLetters(many);
  EXPECT_FALSE(atlas.IsLetterMadeOrOnItsWay(U'\u4e00'));
  EXPECT_FALSE(render::ArtPending());
}

TEST_F(DrawingTest, AMeshInACanvasLiesBetweenItsGraphicsAndObeysItsClip) {
  AddQuad({0, 0, -5}, 10, Color::White());
  auto& mesh = AddQuad({0, 0, 0}, 8, kGreen);
  Sketch& sketch = AddSketch([&](Painter& painter) {
    painter.DrawRect({-5, -5, 10, 10}, kRed);
    painter.PushClip({-5, -5, 10, 7});
    painter.DrawRenderer(mesh);
    painter.PopClip();
    painter.DrawRect({1, -5, 4, 10}, kBlue);
  });
  mesh.GetNode().SetParent(sketch.GetNode());
  EXPECT_EQ(ColorAt(0, 0), "#00ff00");
  EXPECT_EQ(ColorAt(0, 3), "#ff0000");
  EXPECT_EQ(ColorAt(2, 0), "#0000ff");
}

// Which meshes a canvas holds is kept between frames: it must follow every move into or out of one, and a
// canvas that comes later above a mesh.
TEST_F(DrawingTest, AMeshMovedIntoACanvasIsLeftToItFromTheNextFrameOn) {
  auto& mesh = AddQuad({0, 0, 0}, 8, kGreen);
  Sketch& sketch = AddSketch([](Painter&) {});
  EXPECT_EQ(ColorAt(0, 0), "#00ff00");
  mesh.GetNode().SetParent(sketch.GetNode());
  EXPECT_EQ(ColorAt(0, 0), "#000000");
  mesh.GetNode().SetParent(world);
  EXPECT_EQ(ColorAt(0, 0), "#00ff00");
  world.Add<Sketch>().paint = [](Painter&) {};
  EXPECT_EQ(ColorAt(0, 0), "#000000");
}

TEST_F(DrawingTest, AnImageEffectBlursThePictureAndKeepsItUpright) {
  AddQuad({0, 5, 0}, 10, Color::White());
  const Material blur("blur");
  camera.imageEffect = [&](const Texture& from, const Texture& to) { render::Blit(from, to, blur); };
  EXPECT_EQ(ColorAt(0, 3), "#ffffff");
  EXPECT_NE(ColorAt(0, -0.05f), "#000000");
  blur.Values().SetFloat("_BlurValue", 0);
  EXPECT_EQ(ColorAt(0, -0.05f), "#000000");
}

// What an orthographic camera of a fixed rotation culls, it never shows: a mesh without those triangles draws
// the same picture, also stretched as far as the mesh was told.
TEST_F(DrawingTest, AMeshSeenAlongAViewDrawsTheSamePictureWithFewerTriangles) {
  const Quat turn = math::Euler(36, -45, 0);
  camera.GetNode().SetRotation(turn).SetPosition(turn * Vec3(0, 0, -10));
  camera.orthographicSize = 2;
  MeshBuilder model;
  model.Segments(10).Paint(kRed, kGreen).Box({1.2f, 0.8f, 1}, {{-0.6f, 0, 0.3f}});
  model.Paint(kBlue).Roof({1.3f, 0.5f, 1.1f}, {{-0.6f, 0.65f, 0.3f}});
  model.Paint(kGreen, kBlue)
      .Lathe({{0.2f, 0.5f}, {0.5f, 0.7f}, {0.45f, 1.1f}, {0, 1.3f}}, {{0.7f, -0.5f, 0}});
  model.Paint(kRed).Cylinder(0.3f, 0.9f, {{0.2f, -0.2f, -0.8f}, {20, 30, 0}});
  model.Paint(kBlue).Quad({0.5f, 0.5f}, {{-0.2f, -0.5f, -1}, {0, 180, 0}});
  const Vec3 view = turn * axis::Forward;
  const std::array<Vec3, 2> stretches{view * Vec3(1, 0.5f, 1), view * Vec3(1, 2, 1)};
  const Mesh whole = model.Build();
  const Mesh seen = model.BuildSeenAlong(stretches, 0.01f);
  EXPECT_LT(seen.Indices().size(), whole.Indices().size() * 3 / 5);
  EXPECT_LT(seen.Vertices().size(), whole.Vertices().size() * 3 / 4);

  auto& renderer = MeshRenderer::AddChild(world, "Model", whole, Material::Matte());
  for (const Vec3& scale : {Vec3(1), Vec3(1, 2, 1), Vec3(1.5f, 0.75f, 1.5f)}) {
    renderer.GetNode().SetLocalScale(scale);
    renderer.SetMesh(whole);
    const Bitmap expected = camera.RenderToTexture(200, 200).ReadPixels();
    renderer.SetMesh(seen);
    EXPECT_EQ(camera.RenderToTexture(200, 200).ReadPixels().pixels, expected.pixels) << scale.y;
  }
}

TEST_F(DrawingTest, ABrokenShaderIsOneFaultAndTheRestStillDraws) {
  AddQuad({-2, 0, 0}, 1, kRed, Material("no_such_shader"));
  AddQuad({2, 0, 0}, 1, kGreen);
  DrawCalls();
  EXPECT_EQ(ColorAt(2, 0), "#00ff00");
  EXPECT_EQ(logging::FaultCount(), 1);
  logging::ForgetFaults();
}

// Opaque meshes that stood still are copied back with their depth rather than drawn again, and what moves
// is drawn over them, in front of them or behind them.
TEST_F(DrawingTest, WhatStandsStillIsCopiedBackWithItsDepth) {
  auto& ground = AddGround(8);
  auto& mover = AddQuad({-2, 0, 0}, 1, kRed);
  const auto callsFor = [&](Vec2 probe, const char* color) {
    const int before = render::DrawCallCount();
    EXPECT_EQ(ColorAt(probe.x, probe.y), color);
    return render::DrawCallCount() - before;
  };
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(ColorAt(-2, 0), "#ff0000");
  EXPECT_EQ(callsFor({3, 3}, "#00ff00"), 0) << "all of it was copied back";

  const struct {
    float depth;
    Vec2 probe;
    const char* color;
  } moves[] = {
      {0, {2, 0}, "#ff0000"},   // In front, it shows,
      {0, {-2, 0}, "#00ff00"},  // and leaves the ground whole where it was.
      {2, {2, 0}, "#00ff00"},   // Behind, the ground's copied depth hides it.
  };
  for (const auto& move : moves) {
    for (int frame = 0; frame < 4; ++frame) {
      mover.GetNode().SetPosition({2 + frame * 0.01f, 0, move.depth});
      const int calls = callsFor(move.probe, move.color);
      if (frame >= 2) EXPECT_EQ(calls, 1) << "only what moves is drawn";
    }
  }
  ground.SetColor(kBlue);
  EXPECT_EQ(ColorAt(3, 3), "#0000ff");
}

// Once nothing is lively, a frame draws again only where something changed since the last one, over what the
// window kept, and shows what drawing everything shows: a quad that moves, a box that changes its colour and
// one that moves, over a copied ground. A window that lost its pixels between two frames is drawn whole.
TEST_F(DrawingTest, ACalmFrameDrawsOnlyWhatChangedAndShowsWhatDrawingEverythingShows) {
  AddGround(8);
  auto& mover = AddQuad({-2, 0, 0}, 1, kRed);
  Color boxColor = kBlue;
  float boxX = -4;
  AddSketch([&](Painter& painter) {
    painter.DrawBox({boxX, 3, 1, 1}, {.color = boxColor, .radius = 0.2f});
    painter.DrawBox({2, -4, 1, 1}, {.color = kRed});
  });
  const Vec2Int window = display::WindowPixels();
  const auto shown = [] {
    Bitmap picture = render::Surface::WholeWindow().Read();
    for (size_t alpha = 3; alpha < picture.pixels.size(); alpha += 4) picture.pixels[alpha] = 255;
    return picture.pixels;
  };
  const render::KeptFrame& kept = Global<render::KeptFrame>();
  DrawUntilPainted();
  const auto calm = [&] {
    RunSeconds(1);
    render::DrawFrame();
    EXPECT_FALSE(kept.Redrawn()) << "the first calm frame draws everything";
  };
  // The copied ground is mended where the quad stood once it first moves, which changes all of it.
  mover.GetNode().SetPosition({-2.5f, 0, 0});
  calm();
  for (int frame = 0; frame < 6; ++frame) {
    mover.GetNode().SetPosition({-2 + float(frame) * 0.3f, 0, 0});
    if (frame == 2) boxColor = kGreen;
    if (frame == 4) boxX = -3.5f;
    render::DrawFrame();
    ASSERT_TRUE(kept.Redrawn()) << frame;
    float pixels = 0;
    for (const Rect& part : *kept.Redrawn()) pixels += part.width * part.height;
    EXPECT_LT(pixels, 0.1f * float(window.x * window.y)) << frame;
    const auto partly = shown();
    // The same frame drawn whole, as a lively one is.
    frame::MarkLively();
    render::DrawFrame();
    EXPECT_EQ(partly, shown()) << frame;
    calm();
  }
  render::DrawFrame();
  EXPECT_TRUE(kept.Redrawn() && kept.Redrawn()->empty()) << "nothing changed";

  // From then on the frames are drawn into a picture of their own, and copied into the window.
  render::Surface::WholeWindow().Clear(kBlue);
  for (int frame = 0; frame < 3; ++frame) {
    mover.GetNode().SetPosition({1 + float(frame) * 0.3f, 0, 0});
    render::DrawFrame();
    EXPECT_FALSE(kept.Redrawn()) << "into the picture whole, as it holds no frame yet";
    mover.GetNode().SetPosition({1.1f + float(frame) * 0.3f, 0, 0});
    render::DrawFrame();
    EXPECT_TRUE(kept.Redrawn()) << frame;
    const auto partly = shown();
    render::Surface::WholeWindow().Clear(kBlue);
    frame::MarkLively();
    render::DrawFrame();
    EXPECT_EQ(partly, shown()) << frame;
    calm();
  }
}

// A mesh that stands still while its material is swapped, or while its material's own values change in
// place, as a piece that is highlighted or a building that greys out, shows the look it was drawn with in
// every frame, before and after its picture is kept.
TEST_F(DrawingTest, AStillMeshShowsEachMaterialItIsGiven) {
  const Material own = Material::Unlit().Clone();
  const Material other = Material::Unlit().Clone();
  const Material lit = Material::Lit().Clone();
  auto& ground = MeshRenderer::AddChild(world, "Ground", FineSquare(48), own);
  ground.GetNode().SetPosition({0, 0, 1}).SetLocalScale(8);
  const struct {
    Material material;
    Color color;
    const char* seen;
  } looks[] = {
      {own, kRed, "#ff0000"},     // Kept,
      {own, kGreen, "#00ff00"},   // its colour changed in place,
      {other, kBlue, "#0000ff"},  // another material of the same shader,
      {lit, kRed, "#ff1111"},     // one of another shader,
      {own, kRed, "#ff0000"},     // and back.
  };
  const int made = render::StillPicturesMade();
  for (const auto& look : looks) {
    ground.SetMaterial(look.material);
    look.material.Values().SetColor("_Color", look.color);
    for (int frame = 0; frame < 4; ++frame) {
      EXPECT_EQ(ColorAt(0, 0), look.seen) << look.material.Name() << " frame " << frame;
      RunFrames();
    }
  }
  EXPECT_GT(render::StillPicturesMade(), made) << "each look stood long enough to be kept";
}

// A perspective camera's depth has no meaning at its own position, where an orthographic one's copy finds
// how far a move took it: its picture comes back as it was kept.
TEST_F(DrawingTest, APerspectiveViewsStillPictureIsCopiedBackAsItWasKept) {
  camera.orthographic = false;
  AddGround(8);
  AddQuad({0, 0, 0}, 1, kRed);
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(ColorAt(0, 0), "#ff0000");
  const int before = render::DrawCallCount();
  EXPECT_EQ(ColorAt(0, 0), "#ff0000");
  EXPECT_EQ(render::DrawCallCount() - before, 0) << "all of it was copied back";
  // Drawn over the copy, it shows in front of the ground and behind the red.
  AddFineSquare("Later", {0, 0, 0.5f}, 3, kBlue, 2);
  EXPECT_EQ(ColorAt(0, 0), "#ff0000");
  EXPECT_EQ(ColorAt(0.9f, 0), "#0000ff");
  EXPECT_EQ(ColorAt(2, 2), "#00ff00");
}

// A finger dragging the map stops for a frame now and then between two moves: the still picture waits for the
// view to rest before it is made, rather than being made at every pause, and then shows where the view came
// to rest.
TEST_F(DrawingTest, AViewThatPausesBetweenMovesIsKeptOnlyOnceItRests) {
  AddGround(8);
  AddQuad({0, 0, 0}, 1, kRed);
  for (int frame = 0; frame < 3; ++frame) DrawCalls();
  const int made = render::StillPicturesMade();
  for (int frame = 1; frame <= 24; ++frame) {
    if (frame % 3 == 1) camera.GetNode().SetPosition({frame * 0.05f, 0, -10});
    EXPECT_GT(DrawCalls(), 0) << "frame " << frame;
  }
  EXPECT_EQ(render::StillPicturesMade(), made) << "none while the view moves with pauses";

  int frames = 0;
  while (DrawCalls() > 0 && frames < 20) ++frames;
  EXPECT_EQ(render::StillPicturesMade(), made + 1);
  EXPECT_LE(frames, 12) << "kept a sixth of a second after the view came to rest";
  render::DrawFrame();
  EXPECT_EQ(render::DrawCallCount(), 0);
  const Bitmap picture = render::Surface::WholeWindow().Read();
  const auto at = [&](Vec3 point) {
    const Vec3 screen = camera.WorldToScreen(point);
    return picture.Pixel(int(screen.x), picture.height - 1 - int(screen.y)).ToHex();
  };
  EXPECT_EQ(at({0, 0, 0}), "#ff0000");
  EXPECT_EQ(at({1.5f, 0, 0}), "#00ff00");
}

// A camera that pans keeps a picture reaching beyond its view, and a move within that reach copies it back
// shifted: what was placed or moved meanwhile shows where it now is, and leaves the ground whole where it
// was. Beyond the reach, what the picture lacks is drawn.
TEST_F(DrawingTest, APanningViewCopiesItsPictureShiftedWithWhatChanged) {
  camera.pans = true;
  AddGround(30);
  AddQuad({1, 1, 0}, 1, kRed);
  auto& moved = AddQuad({-1, -1, 0}, 1, kBlue);
  for (int frame = 0; frame < 60; ++frame) DrawCalls();  // The rest keeps the picture and fills its margin.
  ASSERT_EQ(DrawCalls(), 0);
  const int made = render::StillPicturesMade();
  for (int frame = 1; frame <= 10; ++frame) {
    camera.GetNode().SetPosition({frame * 0.1f, frame * 0.07f, -10});
    if (frame == 4) AddQuad({0, -2, 0}, 1, kRed);
    if (frame == 7) moved.GetNode().SetPosition({-1, 1.5f, 0});
    const int calls = DrawCalls();
    if (frame < 4) EXPECT_EQ(calls, 0) << "frame " << frame << " only copies";
    EXPECT_EQ(ShownAt({1, 1, 0}), "#ff0000") << "frame " << frame;
    EXPECT_EQ(ShownAt({1.6f, 1, 0}), "#00ff00") << "frame " << frame;
    if (frame >= 4)
      EXPECT_EQ(ShownAt({0, -2, 0}), "#ff0000") << "frame " << frame << ": the one placed shows";
    EXPECT_EQ(ShownAt({-1, -1, 0}), frame < 7 ? "#0000ff" : "#00ff00") << "frame " << frame;
    if (frame >= 7) EXPECT_EQ(ShownAt({-1, 1.5f, 0}), "#0000ff") << "frame " << frame;
  }
  EXPECT_EQ(render::StillPicturesMade(), made) << "no picture made anew within the reach";

  camera.GetNode().SetPosition({3.5f, 0, -10});
  EXPECT_GT(DrawCalls(), 1);
  EXPECT_EQ(ShownAt({3.5f, 0, 0}), "#00ff00");
  EXPECT_EQ(ShownAt({1, 1, 0}), "#ff0000");
}

// What has gone from the picture is drawn anew where it was, in one pass for parts that lay together, as a
// building's do.
TEST_F(DrawingTest, PartsGoneTogetherAreMendedInOnePass) {
  camera.pans = true;
  AddGround(30);
  auto& wall = AddQuad({1, 1, 0}, 1, kRed);
  auto& roof = AddQuad({1.2f, 1.3f, 0}, 1, kRed);
  for (int frame = 0; frame < 60; ++frame) DrawCalls();
  ASSERT_EQ(DrawCalls(), 0);
  wall.GetNode().SetPosition({40, 1, 0});  // Far beyond the picture.
  roof.GetNode().SetPosition({40, 1.3f, 0});
  EXPECT_EQ(DrawCalls(), 1) << "the ground, once, where both were";
  for (const Vec3& point : {Vec3(1, 1, 0), Vec3(1.2f, 1.3f, 0), Vec3(1.5f, 1.6f, 0)})
    EXPECT_EQ(ShownAt(point), "#00ff00");
}

// A view that zooms out within its picture, as the town's camera gliding back from a building, copies the
// picture smaller with what moved drawn over it; once it rests it draws a picture of its own ahead, a part a
// frame, and takes it when it is whole, so that no frame in sight draws everything. One that zooms in by a
// notch of the wheel copies it larger until then, and one that zooms in far at once draws what the picture
// holds anew, where the picture would show blurred.
TEST_F(DrawingTest, AViewThatZoomsCopiesItsPictureAndDrawsItsOwnAhead) {
  camera.pans = true;
  AddGround(30);
  AddQuad({1, 1, 0}, 1, kRed);
  auto& moved = AddQuad({-2, -1, 0}, 1, kBlue);
  camera.orthographicSize = 4;
  for (int frame = 0; frame < 60; ++frame) DrawCalls();
  ASSERT_EQ(DrawCalls(), 0);
  const int made = render::StillPicturesMade();
  for (int frame = 1; frame <= 8; ++frame) {
    camera.orthographicSize = 4 + frame * 0.15f;
    camera.GetNode().SetPosition({frame * 0.02f, 0, -10});
    if (frame == 5) moved.GetNode().SetPosition({-2, 1.5f, 0});
    const int calls = DrawCalls();
    if (frame < 5) EXPECT_EQ(calls, 0) << "frame " << frame << " only copies";
    EXPECT_EQ(ShownAt({1, 1, 0}), "#ff0000") << "frame " << frame;
    EXPECT_EQ(ShownAt({1.8f, 1, 0}), "#00ff00") << "frame " << frame;
    EXPECT_EQ(ShownAt({-2, -1, 0}), frame < 5 ? "#0000ff" : "#00ff00") << "frame " << frame;
    if (frame >= 5) EXPECT_EQ(ShownAt({-2, 1.5f, 0}), "#0000ff") << "frame " << frame << ": what moved shows";
  }
  const auto rest = [&](const char* after) {
    for (int frame = 0; frame < 30; ++frame) {
      EXPECT_LE(DrawCalls(), 3) << after << ", frame " << frame << " draws a part ahead at most";
      EXPECT_EQ(ShownAt({1, 1, 0}), "#ff0000") << after << ", frame " << frame;
      EXPECT_EQ(ShownAt({1.8f, 1, 0}), "#00ff00") << after << ", frame " << frame;
    }
    EXPECT_EQ(DrawCalls(), 0) << after << ": the view's own picture is copied";
  };
  rest("at rest");
  EXPECT_EQ(render::StillPicturesMade(), made) << "no frame in sight made a picture";

  camera.orthographicSize *= 0.9f;
  EXPECT_EQ(DrawCalls(), 0) << "a notch of the wheel copies the picture larger";
  EXPECT_EQ(ShownAt({1, 1, 0}), "#ff0000");
  EXPECT_EQ(ShownAt({1.8f, 1, 0}), "#00ff00");
  rest("after a notch");
  EXPECT_EQ(render::StillPicturesMade(), made);

  camera.orthographicSize = 1.8f;
  EXPECT_GT(DrawCalls(), 1) << "a view that zooms in far at once draws what the picture holds";
  EXPECT_EQ(ShownAt({1, 1, 0}), "#ff0000");
}

// Two fingers that go on pinching in zoom past what the picture may show larger before the view rests: from
// that frame on, a picture of the view there is drawn ahead, a band a frame, while the frames copy the one
// before larger, and taken once it is whole; no frame in sight draws everything. Its margin fills in at the
// rest, for a turn back out.
TEST_F(DrawingTest, APinchThatGoesOnZoomingInDrawsAPictureAheadOnTheWay) {
  camera.pans = true;
  AddGround(30);
  AddQuad({1, 1, 0}, 1, kRed);
  AddQuad({2.1f, 0, 0}, 0.2f, kBlue);  // Beyond the view at the closest zoom, within it once turned out.
  camera.orthographicSize = 5;
  for (int frame = 0; frame < 60; ++frame) DrawCalls();
  ASSERT_EQ(DrawCalls(), 0);
  const int made = render::StillPicturesMade();
  int drawingAhead = 0;
  for (int frame = 1; frame <= 12; ++frame) {
    camera.orthographicSize = 5 - frame * 0.1f;
    const int calls = DrawCalls();
    EXPECT_LE(calls, 3) << "frame " << frame << " copies, and draws a band ahead at most";
    drawingAhead += calls > 0;
    EXPECT_EQ(ShownAt({1, 1, 0}), "#ff0000") << "frame " << frame;
    EXPECT_EQ(ShownAt({1.6f, 1, 0}), "#00ff00") << "frame " << frame;
  }
  EXPECT_GT(drawingAhead, 0) << "drawn ahead before the view rested";
  for (int frame = 0; frame < 30; ++frame) EXPECT_LE(DrawCalls(), 3) << "at rest, frame " << frame;
  EXPECT_EQ(DrawCalls(), 0) << "the view's own picture is copied";
  EXPECT_EQ(render::StillPicturesMade(), made) << "no frame in sight made a picture";

  camera.orthographicSize = 4.5f;
  EXPECT_EQ(DrawCalls(), 0) << "the margin filled in at the rest";
  EXPECT_EQ(ShownAt({2.1f, 0, 0}), "#0000ff");
  EXPECT_EQ(ShownAt({1, 1, 0}), "#ff0000");
  EXPECT_EQ(ShownAt({-2.1f, 0, 0}), "#00ff00");
}

// A picture drawn ahead holds the view and a ring around it, and its margin fills in later: a view that zooms
// out past the ring as soon as it takes the picture draws what it lacks into it, and the frames after show
// it.
TEST_F(DrawingTest, AZoomOutPastAPictureDrawnAheadShowsWhatItLacked) {
  camera.pans = true;
  AddGround(30);
  AddQuad({1, 1, 0}, 1, kRed);
  AddQuad({2.7f, 0, 0}, 0.15f, kBlue);  // Beyond the ring of the picture drawn ahead.
  AddQuad({0, -4.6f, 0}, 0.3f, kBlue);
  camera.orthographicSize = 4;
  for (int frame = 0; frame < 60; ++frame) DrawCalls();
  ASSERT_EQ(DrawCalls(), 0);
  camera.orthographicSize = 3.6f;  // A notch in, drawn ahead a band a frame once it rests.
  int bands = 0;
  for (int frame = 0; frame < 30 && bands < 8; ++frame) bands += DrawCalls() > 0;
  ASSERT_EQ(bands, 8);
  camera.orthographicSize = 5;
  for (int frame = 0; frame < 3; ++frame) {
    DrawCalls();
    EXPECT_EQ(ShownAt({2.7f, 0, 0}), "#0000ff") << "frame " << frame;
    EXPECT_EQ(ShownAt({0, -4.6f, 0}), "#0000ff") << "frame " << frame;
    EXPECT_EQ(ShownAt({1, 1, 0}), "#ff0000") << "frame " << frame;
    EXPECT_EQ(ShownAt({-2.7f, 0, 0}), "#00ff00") << "frame " << frame;
  }
}

// A camera told where it is headed, as the town's that glides out to the whole town after a level-up, has the
// picture of the view there drawn under the cover with its own: the way there copies the one and then the
// other, and the rest at its end copies its own, so that no frame in sight draws what stands still.
TEST_F(DrawingTest, AViewHeadedForARestCopiesAPictureOfItDrawnUnderTheCover) {
  camera.pans = true;
  AddGround(30);
  AddQuad({1, 1, 0}, 1, kRed);
  // Beyond the close-up's picture and its margin.
  const Vec3 far{1.2f, 4.2f, 0};
  AddQuad(far, 1, kBlue);
  camera.orthographicSize = 2;
  const Vec3 rest{0.3f, 0.2f, -10};
  camera.headsFor = Camera::Rest{rest, 5};
  Camera& cover = AddCover();
  for (int frame = 0; frame < 30 || render::ArtPending(); ++frame) {
    RunFrames();
    render::DrawFrame();
  }
  cover.GetNode().SetActive(false);
  const int made = render::StillPicturesMade();
  for (int frame = 0; frame < 20; ++frame) EXPECT_EQ(DrawCalls(), 0) << "close up, frame " << frame;

  for (int frame = 1; camera.headsFor; ++frame) {
    const float left = 5 - camera.orthographicSize;
    const bool arrived = left < 0.01f;
    camera.orthographicSize = arrived ? 5 : camera.orthographicSize + left * 0.3f;
    const Vec3 position = camera.GetNode().Position();
    camera.GetNode().SetPosition(arrived ? rest : position + (rest - position) * 0.3f);
    if (arrived) camera.headsFor.reset();
    EXPECT_EQ(DrawCalls(), 0) << "frame " << frame << " of the way copies a picture";
    EXPECT_EQ(ShownAt({1, 1, 0}), "#ff0000") << "frame " << frame;
    EXPECT_EQ(ShownAt({-0.5f, 0.5f, 0}), "#00ff00") << "frame " << frame;
    if (camera.orthographicSize > 4.6f) EXPECT_EQ(ShownAt(far), "#0000ff") << "frame " << frame;
    ASSERT_LT(frame, 60);
  }
  for (int frame = 0; frame < 20; ++frame) EXPECT_EQ(DrawCalls(), 0) << "at rest, frame " << frame;
  EXPECT_EQ(ShownAt(far), "#0000ff");
  EXPECT_EQ(render::StillPicturesMade(), made) << "no frame in sight made a picture";
}

// A finger that drags the map in strokes, resting between them, as far as the picture reaches and back:
// the picture moves under the view and fills what it lacks, so that most frames only copy it, none makes
// it anew, and each shows the scene as drawing it all would.
TEST_F(DrawingTest, AMapDraggedInStrokesKeepsCopyingItsPicture) {
  camera.pans = true;
  AddGround(40);
  const std::array spots{-9.f, -6.f, -3.f, 0.f, 3.f, 6.f, 9.f};
  for (const float x : spots) AddQuad({x, 0, 0}, 1, kRed);
  for (int frame = 0; frame < 60; ++frame) DrawCalls();
  const int made = render::StillPicturesMade();
  const auto at = [&](const Bitmap& picture, Vec3 point) {
    const Vec3 screen = camera.WorldToScreen(point);
    return picture.Pixel(int(screen.x), picture.height - 1 - int(screen.y)).ToHex();
  };
  float x = 0;
  int frames = 0;
  int copied = 0;
  for (const float stroke : {1.f, 1.f, 1.f, -1.f, -1.f, -1.f, -1.f, -1.f, -1.f}) {
    for (int step = 0; step < 10; ++step) {
      x += stroke * 0.23f;
      camera.GetNode().SetPosition({x, 0.1f * stroke, -10});
      copied += DrawCalls() == 0;
      ++frames;
      const Bitmap picture = render::Surface::WholeWindow().Read();
      for (const float spot : spots) {
        if (std::abs(spot - x) > 2) continue;
        EXPECT_EQ(at(picture, {spot, 0, 0}), "#ff0000") << "at " << x << ", the quad at " << spot;
        EXPECT_EQ(at(picture, {spot + 0.8f, 0.5f, 0}), "#00ff00") << "at " << x << ", beside " << spot;
      }
    }
    for (int frame = 0; frame < 12; ++frame) DrawCalls();  // A rest.
  }
  EXPECT_EQ(render::StillPicturesMade(), made);
  EXPECT_GT(copied, frames * 3 / 4) << "of " << frames << " frames";
}

// A camera that pans over the ground at a slant, as the town's, moves in depth as well: the picture that
// moves under it, at its own depth or at the view's, still hides what lies under the ground and shows what
// stands over it.
TEST_F(DrawingTest, APictureThatMovesUnderASlantedViewKeepsItsDepth) {
  const Quat turn = math::Euler(36, -45, 0);
  const Vec3 back = turn * Vec3(0, 0, -30);
  camera.pans = true;
  camera.farPlane = 60;
  camera.GetNode().SetRotation(turn).SetPosition(back);
  auto& ground = MeshRenderer::AddChild(world, "Ground", FineSquare(48), Material::Unlit());
  ground.GetNode().SetRotation(math::Euler(90, 0, 0)).SetLocalScale(40);
  ground.SetColor(kGreen);
  auto& over = AddQuad({0, 0.5f, 0}, 1, kRed);
  auto& under = AddQuad({0, -0.5f, 0}, 1, kBlue);
  const auto at = [&](const Bitmap& picture, Vec3 point) {
    const Vec3 screen = camera.WorldToScreen(point);
    return picture.Pixel(int(screen.x), picture.height - 1 - int(screen.y)).ToHex();
  };
  for (int frame = 0; frame < 60; ++frame) DrawCalls();  // The rest keeps the picture and fills its margin.
  const int made = render::StillPicturesMade();
  ASSERT_GT(made, 0);
  for (int frame = 0; frame < 160; ++frame) {
    // Towards the view's depth and back, as far as the ground lies from its planes, resting now and then.
    const float along = 0.1f * float(frame < 80 ? frame : 160 - frame);
    const Vec3 centre{-along, 0, along};
    if (frame % 20 < 14) camera.GetNode().SetPosition(centre + back);
    // Moved a little in every frame, they are drawn over the picture.
    over.GetNode().SetPosition(centre + Vec3(0.001f * float(frame % 2), 0.5f, 0));
    under.GetNode().SetPosition(centre + Vec3(0.001f * float(frame % 2), -0.5f, 0));
    render::DrawFrame();
    const Bitmap picture = render::Surface::WholeWindow().Read();
    ASSERT_EQ(at(picture, centre + Vec3(0, 0.5f, 0)), "#ff0000") << "frame " << frame;
    ASSERT_EQ(at(picture, centre + Vec3(0, -0.5f, 0)), "#00ff00") << "frame " << frame;
    ASSERT_EQ(at(picture, centre + Vec3(2, 0, -2)), "#00ff00") << "frame " << frame;
  }
  EXPECT_EQ(render::StillPicturesMade(), made) << "only moved";
}

// A camera that goes leaves its picture for the next one of that size, as the town's does for its next visit
// on the way into a level: the next camera's picture, margin and all, shows nothing of the scene before.
TEST_F(DrawingTest, APictureLeftByAGoneCameraShowsNothingOfItsScene) {
  camera.pans = true;
  AddGround(30);
  // In the view, and in its margin on either side.
  std::vector<Node*> before;
  for (const float x : {-1.f, 4.5f, -4.5f}) before.push_back(&AddQuad({x, 0, 0}, 1, kRed).GetNode());
  for (int frame = 0; frame < 60; ++frame) DrawCalls();
  ASSERT_EQ(DrawCalls(), 0) << "kept, margin and all";

  camera.GetNode().Destroy();
  for (Node* quad : before) quad->Destroy();
  RunFrames();
  Camera& next = Node::Create("Next").Add<Camera>();
  next.orthographic = true;
  next.pans = true;
  next.GetNode().SetPosition({0, 0, -10});
  AddQuad({1, 1, 0}, 1, kBlue);
  for (int frame = 0; frame < 60; ++frame) DrawCalls();
  const auto at = [&](Vec3 point) {
    const Bitmap picture = render::Surface::WholeWindow().Read();
    const Vec3 screen = next.WorldToScreen(point);
    return picture.Pixel(int(screen.x), picture.height - 1 - int(screen.y)).ToHex();
  };
  EXPECT_EQ(at({-1, 0, 0}), "#00ff00");
  EXPECT_EQ(at({1, 1, 0}), "#0000ff");
  // Moved within the reach, towards where a red one stood in the margin.
  for (const float spot : {4.5f, -4.5f}) {
    next.GetNode().SetPosition({spot > 0 ? 2.f : -2.f, 0, -10});
    EXPECT_EQ(DrawCalls(), 0) << "copied back shifted";
    EXPECT_EQ(at({spot, 0, 0}), "#00ff00") << "the margin is the new scene's";
  }
}

// Under a cover, what stands still goes into the kept picture a part a frame, so that the first frame that
// shows it only copies it back; parts drawn in different frames still hide each other by their depth.
TEST_F(DrawingTest, WhatACoverHidesStandingStillIsKeptBeforeItShows) {
  // Two batches, each of more triangles than a hidden frame keeps.
  AddGround(8);
  AddFineSquare("Front", {0, 0, 0}, 2, kRed);
  Camera& cover = AddCover();
  for (int frame = 0; frame < 8 || render::ArtPending(); ++frame) {
    RunFrames();
    render::DrawFrame();
  }
  cover.GetNode().SetActive(false);
  render::DrawFrame();
  EXPECT_EQ(render::DrawCallCount(), 0) << "all of it was copied back";
  const auto at = [](int x, int y) { return render::Surface::WholeWindow().Read().Pixel(x, y).ToHex(); };
  EXPECT_EQ(at(270, 480), "#ff0000");
  EXPECT_EQ(at(270 + 144, 480), "#00ff00");
}

// A cover waits for a scene that has yet to stand still, as the town's in the frames after its camera jumped
// to the town hall while what came into its view appeared, rather than lift over two such frames in a row
// and leave its picture to be made in sight.
TEST_F(DrawingTest, ACoverWaitsForTheSceneToStandStillAfterItsCameraJumped) {
  camera.pans = true;
  AddGround(30);
  auto& front = AddFineSquare("Front", {0, 0, 0}, 2, kRed);
  Camera& cover = AddCover();
  camera.GetNode().SetPosition({-6, 0, -10});
  for (int frame = 0; frame < 8 || render::ArtPending(); ++frame) {
    RunFrames();
    render::DrawFrame();
  }

  camera.GetNode().SetPosition({0, 0, -10});
  for (int frame = 0; frame < 3; ++frame) {
    front.GetNode().SetPosition({frame * 0.1f, 0, 0});
    RunFrames();
    render::DrawFrame();
    // Which tells of the frame before.
    if (frame > 0)
      EXPECT_TRUE(render::ArtPending()) << "frame " << frame - 1 << " after the jump holds the cover";
  }
  while (render::ArtPending()) {
    RunFrames();
    render::DrawFrame();
  }
  cover.GetNode().SetActive(false);
  const int made = render::StillPicturesMade();
  render::DrawFrame();
  EXPECT_EQ(render::StillPicturesMade(), made) << "the first frame in sight copies the picture";
  EXPECT_EQ(ShownAt({0.2f, 0, 0}), "#ff0000");
}

// While a camera comes over the screen, as a cover that fades in does, what the cameras under it drew in its
// first frame stands for them: they are not drawn again until it covers the screen or no longer comes.
// One that comes over more cameras keeps the picture of all of them as they then are.
TEST_F(DrawingTest, WhatACameraComesOverStaysAsItWasInItsFirstFrame) {
  auto& ground = AddQuad({0, 0, 1}, 10, kGreen);
  auto& marker = AddQuad({0, 0, 0}, 1, kRed);
  marker.GetNode().SetLayer(3);
  camera.layerMask = ~LayerBit(3);
  const auto over = [](float depth, LayerMask layers) -> Camera& {
    Camera& camera = Node::Create("Over").Add<Camera>();
    camera.orthographic = true;
    camera.GetNode().SetPosition({0, 0, -10});
    camera.depth = depth;
    camera.clearsColor = false;
    camera.layerMask = layers;
    return camera;
  };
  Camera& interface = over(1, LayerBit(3));
  Camera& cover = over(2, 0);
  const auto centre = [] { return render::Surface::WholeWindow().Read().Pixel(270, 480).ToHex(); };
  const auto beside = [] { return render::Surface::WholeWindow().Read().Pixel(100, 480).ToHex(); };

  interface.comesOver = true;
  render::DrawFrame();
  ground.SetColor(kBlue);
  marker.SetColor(kBlue);
  render::DrawFrame();
  EXPECT_EQ(beside(), "#00ff00") << "the world as it was";
  EXPECT_EQ(centre(), "#0000ff") << "the camera that comes over draws as usual";

  cover.comesOver = true;
  render::DrawFrame();
  marker.SetColor(kRed);
  ground.SetColor(kRed);
  render::DrawFrame();
  EXPECT_EQ(beside(), "#00ff00");
  EXPECT_EQ(centre(), "#0000ff") << "kept with the world";

  interface.comesOver = false;
  cover.comesOver = false;
  render::DrawFrame();
  EXPECT_EQ(beside(), "#ff0000");
  EXPECT_EQ(centre(), "#ff0000");

  ground.SetColor(kGreen);
  cover.comesOver = true;
  render::DrawFrame();
  cover.covers = true;
  ground.SetColor(kBlue);
  render::DrawFrame();
  cover.covers = false;
  render::DrawFrame();
  EXPECT_EQ(beside(), "#0000ff") << "once it has covered the screen, what was kept is gone";
}

// The trees stand still, so that the town keeps them in its picture with the rest of what stands.
TEST_F(DrawingTest, TreesAreCopiedBack) {
  auto& trees = MeshRenderer::AddChild(world, "Trees", FineSquare(48), Material("foliage"));
  trees.GetNode().SetLocalScale(8);
  for (int frame = 0; frame < 3; ++frame) DrawCalls();
  EXPECT_EQ(DrawCalls(), 0);
}

// With samples, the edge of a tilted square blends into the ground; without them each pixel is one or the
// other. A still picture is never copied into the samples, and is copied again once they are gone.
TEST_F(DrawingTest, AntiAliasingBlendsEdgesAndLeavesTheStillCopyToFramesWithoutIt) {
  auto& ground = MeshRenderer::AddChild(world, "Ground", FineSquare(48), Material::Unlit());
  ground.GetNode().SetPosition({0, 0, 1}).SetLocalScale(8);
  ground.SetColor(kBlue);
  AddQuad({0, 0, 0}, 6, kRed).GetNode().SetLocalEulerAngles({0, 0, 30});
  const auto blendedPixels = [] {
    render::DrawFrame();
    const Bitmap picture = render::Surface::WholeWindow().Read();
    int blended = 0;
    for (int y = 0; y < picture.height; y += 3) {
      for (int x = 0; x < picture.width; ++x) {
        const Color pixel = picture.Pixel(x, y);
        blended += pixel.r > 0.05f && pixel.r < 0.95f;
      }
    }
    return blended;
  };
  EXPECT_EQ(blendedPixels(), 0);
  render::GetQuality().antiAliasing = 4;
  EXPECT_GT(blendedPixels(), 100);
  for (int frame = 0; frame < 3; ++frame) EXPECT_GT(blendedPixels(), 100);
  EXPECT_EQ(render::DrawCallCount(), 2) << "the ground is drawn again in every frame";
  render::GetQuality().antiAliasing = 0;
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(blendedPixels(), 0);
  EXPECT_EQ(render::DrawCallCount(), 0) << "all is copied back again";
}

TEST_F(DrawingTest, AShadowShowsOnlyWhileTheQualityHasShadows) {
  AddQuad({0, 0, 1}, 4, kGreen);
  AddQuad({1, 0, 0}, 2, kBlue).SetShadow(true);
  EXPECT_EQ(ColorAt(1, 0), "#0000ff");
  render::GetQuality().shadows = render::ShadowQuality::Disable;
  EXPECT_EQ(ColorAt(1, 0), "#00ff00");
  render::GetQuality().shadows = render::ShadowQuality::HardOnly;
  EXPECT_EQ(ColorAt(1, 0), "#0000ff");
}

// Drawn far smaller than it is, a picture with mipmaps shows the mean of its pixels, painted here or away
// from the frames, at any size of its own.
TEST_F(DrawingTest, AMipmappedPictureDrawnSmallShowsTheMeanOfItsPixels) {
  for (const Vec2Int& size : {Vec2Int(64, 64), Vec2Int(96, 40)}) {
    for (const bool anywhere : {false, true}) {
      Bitmap checker(size.x, size.y);
      for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) checker.SetPixel(x, y, (x + y) % 2 ? kRed : kBlue);
      }
      const Texture texture = Texture::Generated(size.x, size.y, [checker] { return checker; },
                                                 {.mipmaps = true, .paintsAnywhere = anywhere});
      Material textured("unlit_textured");
      textured.Values().SetTexture("_MainTex", texture);
      auto& speck = AddQuad({0, 0, 0}, 0.4f, Color::White(), textured);
      std::string shown;
      for (int frame = 0; frame < 100 && texture.IsPainting(); ++frame) shown = ColorAt(0, 0);
      shown = ColorAt(0, 0);
      EXPECT_EQ(shown, "#800080") << size.x << "x" << size.y << (anywhere ? " painted away" : "");
      speck.GetNode().Destroy();
    }
  }
}

TEST_F(DrawingTest, APicturePaintedElsewhereDrawsClearUntilItIsThereAndIsNeverKeptClear) {
  std::promise<void> mayPaint;
  const Texture green = Texture::Generated(4, 4,
                                           [allowed = mayPaint.get_future().share()] {
                                             allowed.wait();
                                             return Bitmap(4, 4, kGreen);
                                           },
                                           {.paintsAnywhere = true});
  Material textured("unlit_textured");
  textured.Values().SetTexture("_MainTex", green);
  auto& ground = MeshRenderer::AddChild(world, "Ground", FineSquare(48), textured);
  ground.GetNode().SetPosition({0, 0, 1}).SetLocalScale(8);

  // Long enough for the still copy to keep the ground as it stands, were it allowed to.
  for (int frame = 0; frame < 4; ++frame) EXPECT_EQ(ColorAt(3, 3), "#00000000");
  EXPECT_TRUE(render::ArtPending());
  mayPaint.set_value();
  while (render::ArtPending()) ColorAt(3, 3);
  ColorAt(3, 3);
  EXPECT_EQ(ColorAt(3, 3), "#00ff00");
  EXPECT_FALSE(green.IsPainting());
}

// The list that the start warms up is read back as written, and a line that is not one is left out.
TEST(ShaderVariantTest, ReadsBackWhatItWritesAndNoMalformedLine) {
  render::ShaderVariant variant;
  variant.shader = "painter/textured";
  variant.blend = BlendMode::Additive;
  variant.depthTest = true;
  variant.stencil = StencilMode::DrawWhereDifferent;
  variant.surface = render::ShaderVariant::Surface::MultisampledWindow;
  variant.samples = 4;
  variant.samplers = {{true, false, true, false, true}, {false, true, false, true, false}};
  EXPECT_EQ(render::ShaderVariant::Parse(variant.Text()), variant) << variant.Text();

  for (const std::string_view line :
       {"", "lit", "lit 0 11100 0", "lit 3 11100 0 0", "lit 0 1110 0 0", "lit 0 11104 0 0", "lit 0 21100 0 0",
        "lit 0 11100 3 0", "lit 0 11100 0 -1", "lit 0 11100 0 0 1010", "lit 0 11100 0 0 10102"}) {
    EXPECT_FALSE(render::ShaderVariant::Parse(line)) << line;
  }
  const std::vector<render::ShaderVariant> read =
      render::ParseShaderVariants("# a comment\nlit 0 11100 0 0\nlit 0 1110 0 0\n" + variant.Text() + "\n");
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].shader, "lit");
  EXPECT_EQ(read[1], variant);
}

// Every line of the shipped list is a way of a shipped shader. The driver compiles them on contexts of their
// own, while the game's context stays current here and draws as before.
TEST_F(DrawingTest, TheListedShadersWarmUpBesideTheFrames) {
  const std::string text = files::ReadAsset("shaders/variants.txt").value_or("");
  const std::vector<render::ShaderVariant> listed = render::ParseShaderVariants(text);
  const auto lines = std::ranges::count_if(std::views::split(text, '\n'),
                                           [](auto line) { return !line.empty() && line.front() != '#'; });
  EXPECT_EQ(std::ssize(listed), lines) << "every line is a way";
  for (const render::ShaderVariant& variant : listed) {
    EXPECT_TRUE(files::FindAsset("shaders/" + variant.shader + ".glsl")) << variant.Text();
  }
  AddQuad({0, 0, 0}, 2, kRed);
  render::ShaderWarmup warmup;
  warmup.Start(listed);
  EXPECT_TRUE(warmup.IsBusy());
  EXPECT_EQ(ColorAt(0, 0), "#ff0000");
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (warmup.IsBusy() && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(warmup.Drawn(), listed.size());
  EXPECT_EQ(ColorAt(0, 0), "#ff0000");
}

// While asked for, light frames have the game's own context draw the listed ways ahead, one a frame, and
// show what they showed without; the list of the game's own first draws, which the shipped list is written
// from, still gets each way when the game first draws it, and only then.
TEST_F(DrawingTest, LightFramesDrawTheListedWaysAheadAndShowNothingOfThem) {
  PaintLettersBeforeTheStart();
  render::Prepare();
  AddQuad({0, 0, 0}, 4, kRed, Material::Matte());
  const auto drawnByTheGame = [](std::string_view shader) {
    return ("\n" + render::DrawnShaderVariants()).find(fmt::format("\n{} ", shader)) != std::string::npos;
  };
  const auto stepAndRead = [&] {
    GetEngine().Step(1.0 / 60, [] { render::DrawFrame(); });
    return render::Surface::WholeWindow().Read().pixels;
  };
  const std::vector<uint8_t> shown = stepAndRead();
  EXPECT_TRUE(drawnByTheGame("matte"));
  EXPECT_FALSE(drawnByTheGame("citizen"));
  render::DrawWaysAhead(true);
  const std::vector<render::ShaderVariant> listed =
      render::ParseShaderVariants(files::ReadAsset("shaders/variants.txt").value_or(""));
  const auto allDrawn = [&] {
    return std::ranges::all_of(
        listed, [](const render::ShaderVariant& way) { return Global<render::BatchDrawer>().HasDrawn(way); });
  };
  for (int frame = 0; frame < 2000 && !allDrawn(); ++frame) ASSERT_EQ(stepAndRead(), shown) << frame;
  for (const render::ShaderVariant& way : listed) {
    EXPECT_TRUE(Global<render::BatchDrawer>().HasDrawn(way)) << way.Text();
  }
  EXPECT_FALSE(drawnByTheGame("citizen")) << "drawn ahead only";
  render::DrawWaysAhead(false);
  AddQuad({0, 0, -1}, 1, kGreen, Material("citizen"));
  stepAndRead();
  EXPECT_TRUE(drawnByTheGame("citizen"));
}

// A frame that draws a camera's first picture takes its meshes and textures to the GPU, as the town's first
// frame under the loading cover does: it draws no way ahead, however light its work; the next light one does.
TEST_F(DrawingTest, AFrameThatDrawsACamerasFirstPictureDrawsNoWayAhead) {
  PaintLettersBeforeTheStart();
  render::Prepare();
  if (EveryListedWayDrawn()) GTEST_SKIP() << "no way is left to draw ahead";
  AddQuad({0, 0, 0}, 4, kRed, Material::Matte());
  const std::vector<render::ShaderVariant> listed =
      render::ParseShaderVariants(files::ReadAsset("shaders/variants.txt").value_or(""));
  const auto drawn = [&] {
    return std::ranges::count_if(
        listed, [](const render::ShaderVariant& way) { return Global<render::BatchDrawer>().HasDrawn(way); });
  };
  const auto drawsAhead = [&] {
    const auto before = drawn();
    GetEngine().Step(1.0 / 60, [] { render::DrawFrame(); });
    return drawn() > before;
  };
  GetEngine().Step(1.0 / 60, [] { render::DrawFrame(); });
  render::DrawWaysAhead(true);
  int frames = 0;
  while (!drawsAhead() && frames < 200) ++frames;
  ASSERT_LT(frames, 200) << "light frames draw ways ahead";

  Camera& other = Node::Create("Other").Add<Camera>();
  other.depth = 1;
  other.clearsColor = false;
  EXPECT_FALSE(drawsAhead()) << "the other camera's first picture";
  frames = 0;
  while (!drawsAhead() && frames < 200) ++frames;
  EXPECT_LT(frames, 200);
  render::DrawWaysAhead(false);
}

// Before the first frame the game's context draws the first listed way of each program of the list, which a
// software driver pays most for, and leaves that program's other ways to the light frames, unless it waits
// for the letters meanwhile.
TEST_F(DrawingTest, TheStartDrawsEachListedProgramOnceBeforeItsFirstFrame) {
  const std::vector<render::ShaderVariant> listed =
      render::ParseShaderVariants(files::ReadAsset("shaders/variants.txt").value_or(""));
  // The first program of the list with a second way, past those that the start drew already.
  const auto isMesh = [](const render::ShaderVariant& way) {
    return !way.shader.starts_with("painter/") && way.shader != "lit";
  };
  auto first = listed.end(), second = listed.end();
  for (auto way = listed.begin(); way != listed.end() && second == listed.end(); ++way) {
    if (!isMesh(*way)) continue;
    first = std::ranges::find(listed, way->shader, &render::ShaderVariant::shader);
    if (first != way) second = way;
  }
  ASSERT_NE(second, listed.end()) << "the list has a program of two ways";

  PaintLettersBeforeTheStart();
  const auto start = std::chrono::steady_clock::now();
  render::Prepare();
  const bool withinBudget = std::chrono::steady_clock::now() - start < render::kFirstProgramDrawsBudget;
  const render::BatchDrawer& drawer = Global<render::BatchDrawer>();
  // On a machine so busy that the start's budget ran out, the first way may be left to the light frames.
  if (withinBudget) EXPECT_TRUE(drawer.HasDrawn(*first)) << first->Text();
  if (!EveryListedWayDrawn()) EXPECT_FALSE(drawer.HasDrawn(*second)) << second->Text();
}

// The start has the loading cover's letters painted on the baker while it readies the driver, and waits for
// what is left of them, so that the first frame shows them; that frame clears the pixel that the ways were
// drawn into.
TEST_F(DrawingTest, TheStartPaintsTheLettersWhileItReadiesTheDriver) {
  render::Prepare();
  EXPECT_FALSE(render::ArtPending()) << "the letters, after the start";
  GetEngine().Step(1.0 / 60, [] { render::DrawFrame(); });
  const Bitmap shown = render::Surface::WholeWindow().Read();
  EXPECT_EQ(shown.Pixel(0, 0).ToHex(), shown.Pixel(3, 3).ToHex()) << "the pixel the ways were drawn into";
}

// The letters painted before the first frame are in the atlas's pages by then, so that a text of many of them
// is one draw in that frame, as in the frames after it.
TEST_F(DrawingTest, TheFirstFrameDrawsATextOfTheStartsLettersAtOnce) {
  std::string common;
  for (char code = ' '; code <= '~'; ++code) common += code;
  const TextLayout text = render::LayOutText(common, {.size = 1}, {10, 10});
  AddSketch([&](Painter& painter) { painter.DrawText({-5, -5}, text, {.color = kGreen}); });
  render::Prepare();
  EXPECT_EQ(DrawCalls(), 1);
}

// A driver's disk cache with nothing in it, as a stranger's first start finds it, for the window made after.
struct WithEmptyDriverCache {
  WithEmptyDriverCache() {
    const char* kept = std::getenv(kVariable);
    if (kept) _kept = kept;
    folder = std::filesystem::temp_directory_path() / fmt::format("empty-driver-cache-{}", ::getpid());
    std::filesystem::create_directories(folder);
    ::setenv(kVariable, folder.c_str(), 1);
  }
  ~WithEmptyDriverCache() {
    _kept ? ::setenv(kVariable, _kept->c_str(), 1) : ::unsetenv(kVariable);
    std::filesystem::remove_all(folder);
  }

  static constexpr const char* kVariable = "MESA_SHADER_CACHE_DIR";
  std::filesystem::path folder;

 private:
  std::optional<std::string> _kept;
};

class EmptyDriverCacheTest : public WithEmptyDriverCache, public DrawingTest {};

// With nothing in the driver's disk cache, the game's context draws every listed way before the first frame,
// so that no frame compiles one.
TEST_F(EmptyDriverCacheTest, TheStartDrawsEveryListedWayBeforeItsFirstFrame) {
  const auto start = std::chrono::steady_clock::now();
  render::Prepare();
  const bool withinBudget = std::chrono::steady_clock::now() - start < render::kEveryWayDrawsBudget;
  if (!Global<render::ShaderWarmup>().ShowsCacheEmpty(std::chrono::milliseconds(0))) {
    GTEST_SKIP() << "this driver keeps no disk cache here";
  }
  if (!EveryListedWayDrawn() && !withinBudget) {
    GTEST_SKIP() << "so busy a machine that the start left the last ways to the light frames";
  }
  const std::vector<render::ShaderVariant> listed =
      render::ParseShaderVariants(files::ReadAsset("shaders/variants.txt").value_or(""));
  for (const render::ShaderVariant& way : listed) {
    EXPECT_TRUE(Global<render::BatchDrawer>().HasDrawn(way)) << way.Text();
  }
}

// A warm-up that ends before its list does waits for the draws under way, and leaves the game's context
// drawing.
TEST_F(DrawingTest, AWarmUpCanStopInTheMiddle) {
  const std::vector<render::ShaderVariant> listed =
      render::ParseShaderVariants(files::ReadAsset("shaders/variants.txt").value_or(""));
  std::vector<render::ShaderVariant> many;
  for (int i = 0; i < 1000; ++i) many.insert(many.end(), listed.begin(), listed.end());
  {
    render::ShaderWarmup warmup;
    warmup.Start(many);
    ASSERT_TRUE(warmup.IsBusy());
    EXPECT_LT(warmup.Drawn(), many.size());
  }
  AddQuad({0, 0, 0}, 2, kBlue);
  EXPECT_EQ(ColorAt(0, 0), "#0000ff");
}

// A way that the game is about to draw goes before the rest of the list, so that the game's context finds it
// in the driver's cache sooner than the list's order would have it there.
TEST_F(DrawingTest, AHurriedWayIsDrawnBeforeTheRestOfTheList) {
  const std::vector<render::ShaderVariant> listed =
      render::ParseShaderVariants(files::ReadAsset("shaders/variants.txt").value_or(""));
  ASSERT_GE(listed.size(), 2u);
  // The ways of the list again and again, which the driver draws from its memory after their first time, and
  // one more at the end.
  std::vector<render::ShaderVariant> many;
  for (int i = 0; i < 1000; ++i) many.insert(many.end(), listed.begin(), listed.end());
  render::ShaderVariant last = listed.back();
  last.twoSided = !last.twoSided;
  ASSERT_EQ(std::ranges::count(listed, last), 0);
  many.push_back(last);
  render::ShaderWarmup warmup;
  EXPECT_FALSE(warmup.Awaits(last)) << "nothing to wait for before it starts";
  warmup.Start(many);
  ASSERT_TRUE(warmup.IsBusy());
  warmup.Hurry(last);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!warmup.Drew(last) && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(warmup.Drew(last));
  EXPECT_LT(warmup.Drawn(), many.size() / 2) << "before the ways listed ahead of it";
  EXPECT_FALSE(warmup.Awaits(last));
  render::ShaderVariant unlisted = last;
  unlisted.shader = "no such shader";
  EXPECT_FALSE(warmup.Awaits(unlisted)) << "a way off the list is the game's to draw";
}

TEST(BakerTest, PaintsAwayFromTheCallerAndDropsWhatWaitsWhenItCloses) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  render::Baked<std::thread::id> where;
  render::Baked<Bitmap> failed;
  std::vector<render::Baked<int>> queued;
  {
    render::Baker baker;
    where = baker.Bake<std::thread::id>([] { return std::this_thread::get_id(); });
    failed = baker.Bake<Bitmap>([]() -> Bitmap { throw std::runtime_error("no picture"); });
    EXPECT_NE(where.Take(), std::this_thread::get_id());
    EXPECT_TRUE(failed.Take().Empty());
    // Both threads wait, so that what follows is still queued when the baker closes.
    std::latch begun(2);
    for (int i = 0; i < 2; ++i) {
      queued.push_back(baker.Bake<int>([&begun, released] {
        begun.count_down();
        released.wait();
        return 1;
      }));
    }
    for (int i = 0; i < 3; ++i) queued.push_back(baker.Bake<int>([] { return 2; }));
    begun.wait();
    EXPECT_TRUE(baker.IsBusy());
    std::thread([&release] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      release.set_value();
    }).detach();
  }
  EXPECT_EQ(queued[0].Take() + queued[1].Take(), 2) << "what had begun was finished";
  for (size_t i = 2; i < queued.size(); ++i) EXPECT_EQ(queued[i].Take(), 0) << "what waited was dropped";
}

// On a window wider than the viewport, a scene's backdrop reaches across the whole of it, and the camera that
// keeps to the viewport leaves the bands alone.
struct WithAWideWindow {
  Window window{Window::Kind::Offscreen, {1280, 720}};
};
class WideWindowTest : public WithAWideWindow, public EngineTest {
 protected:
  WideWindowTest() { display::SetWindowPixels({1280, 720}); }
};

TEST_F(WideWindowTest, OnlyACameraThatFillsTheWindowDrawsOnTheBands) {
  Camera& backdrop = Node::Create("Backdrop").Add<Camera>();
  backdrop.background = kRed;
  Camera& canvas = Node::Create("Canvas").Add<Camera>();
  canvas.depth = 1;
  canvas.background = kGreen;
  const auto colourAt = [](int x) {
    render::DrawFrame();
    return render::Surface::WholeWindow().Read().Pixel(x, 360).ToHex();
  };
  EXPECT_EQ(colourAt(640), "#00ff00");
  EXPECT_NE(colourAt(100), "#ff0000");
  backdrop.fillsWindow = true;
  canvas.clearsColor = false;
  EXPECT_EQ(colourAt(100), "#ff0000");
  EXPECT_EQ(colourAt(1180), "#ff0000");
  canvas.fillsWindow = false;
  canvas.clearsColor = true;
  EXPECT_EQ(colourAt(640), "#00ff00");
  EXPECT_EQ(colourAt(100), "#ff0000");
}

// In a window wider than 9:16 the viewport stands in the middle, and the still copy goes back where it was
// drawn, not into the band.
TEST_F(WideWindowTest, AStillCopyGoesBackIntoTheViewport) {
  Camera& camera = Node::Create("Camera").Add<Camera>();
  camera.orthographic = true;
  camera.background = kRed;
  camera.GetNode().SetPosition({0, 0, -10});
  auto& ground = MeshRenderer::AddChild(Node::Create("World"), "Ground", FineSquare(48), Material::Unlit());
  ground.GetNode().SetPosition({0, 0, 1}).SetLocalScale(40);
  ground.SetColor(kGreen);
  const Rect viewport = display::Viewport();
  ASSERT_GT(viewport.x, 100) << "the window is letterboxed";
  for (int frame = 0; frame < 4; ++frame) render::DrawFrame();
  EXPECT_EQ(render::DrawCallCount(), 0) << "the ground is copied back";
  const Bitmap picture = render::Surface::WholeWindow().Read();
  for (const Vec2& at : {viewport.Min() + Vec2(2), viewport.Max() - Vec2(3), viewport.Center()}) {
    EXPECT_EQ(picture.Pixel(at.x, picture.height - 1 - at.y).ToHex(), "#00ff00") << at.x << "," << at.y;
  }
  EXPECT_NE(picture.Pixel(viewport.x / 2, 360).ToHex(), "#00ff00") << "the band";
}

}  // namespace
