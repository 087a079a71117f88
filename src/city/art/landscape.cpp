#include "city/art/landscape.h"

#include "city/controller/city_camera.h"
#include "city/state/city_settings.h"
#include "city/world/decor.h"
#include "city/world/road_builder.h"
#include "engine/engine.h"
#include "engine/navigation/nav_source.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "level/labeling/level_labeling.h"

namespace CityBuilder::art {
namespace {

constexpr Color kGrass = Color::Hex(0x84d661);
constexpr Color kGrassShadow = Color::Hex(0x66b856);
constexpr Color kAsphalt = Color::Hex(0x7f7d9c);
constexpr Color kPavement = Color::Hex(0xe9e2d8);
constexpr float kAsphaltWidth = 0.38f;
// How far past edge-on a face may turn from the camera and still be kept, so that one seen almost edge-on
// is not lost to rounding.
constexpr float kSeenSlack = 0.05f;
// How much wider than high the trees' crowns and trunks are drawn, at least and at most: the plantings of
// RegisterTreeTemplates stay within these.
constexpr float kLeastTreeStretch = 0.5f;
constexpr float kMostTreeStretch = 1.2f;

MeshBuilder::Placement Lying(float x, float y, float z) { return {{x, y, z}, {90, 0, 0}}; }

Material NamedMatte(std::string_view name) {
  return Material::Shared(name, [] { return Material::Matte().Clone(); });
}

// A square with round corners and a wavy edge.
std::vector<Vec2> Coast(float reach, float waviness, float phase) {
  constexpr int kPoints = 120;
  constexpr float kSquareness = 12;
  std::vector<Vec2> outline;
  for (int i = 0; i < kPoints; ++i) {
    const float angle = 2 * math::Pi * i / kPoints;
    const Vec2 way(std::cos(angle), std::sin(angle));
    const Vec2 powers = glm::pow(glm::abs(way), Vec2(kSquareness));
    const float wave = std::sin(angle * 13 + phase) + 0.6f * std::sin(angle * 23 + 2 * phase);
    outline.push_back(way * (reach / std::pow(powers.x + powers.y, 1 / kSquareness) + waviness * wave));
  }
  return outline;
}

// The strip between two coasts. Strips that do not overlap cost a software driver the least.
void AddStrip(MeshBuilder& mesh, const std::vector<Vec2>& inner, const std::vector<Vec2>& outer) {
  for (size_t i = 0; i < inner.size(); ++i) {
    const size_t next = (i + 1) % inner.size();
    mesh.Polygon({inner[i], outer[i], outer[next], inner[next]}, Lying(0, 0, 0));
  }
}

void AddSailingBoat(MeshBuilder& mesh, Vec3 position, float heading, Color hull) {
  mesh.Push({position, {0, heading, 0}});
  mesh.Paint(hull).Extrude({{-0.8f, 0.35f}, {-0.55f, 0}, {0.5f, 0}, {0.95f, 0.35f}}, 0.5f, 0.05f);
  mesh.Paint(Color::White()).Extrude({{-0.6f, 0.48f}, {0, 0.48f}, {0, 1.8f}}, 0.04f);
  mesh.Extrude({{0.08f, 0.48f}, {0.75f, 0.48f}, {0.08f, 1.5f}}, 0.04f).Pop();
}

void AddRipples(MeshBuilder& mesh, float from, float to) {
  const std::vector<Vec2> ripple = MeshBuilder::RoundedRectOutline({1.2f, 0.2f}, 0.09f, 1);
  RandomStream random(11);
  mesh.Paint(Color::Hex(0x6fd3f7));
  for (int i = 0; i < 600; ++i) {
    const Vec3 at{random.Range(-to, to), 0, random.Range(-to, to)};
    const float length = random.Range(0.6f, 1.3f);
    if (std::max(std::abs(at.x), std::abs(at.z)) > from)
      mesh.Polygon(ripple, {at, {90, -45, 0}, {length, 1, 1}});
  }
}

std::vector<Vec2> GrassEdge(float reach) { return Coast(reach + 2, 0.2f, 0); }

Mesh MakeShore(float reach) {
  const std::vector<Vec2> coasts[] = {GrassEdge(reach), Coast(reach + 3.8f, 0.35f, 1),
                                      Coast(reach + 4.1f, 0.35f, 1), Coast(reach + 5.8f, 0.45f, 2)};
  const Color bands[] = {Color::Hex(0xffe6a8), Color::White(), Color::Hex(0x6fd3f7)};
  MeshBuilder shore;
  for (size_t i = 0; i < std::size(bands); ++i) AddStrip(shore.Paint(bands[i]), coasts[i], coasts[i + 1]);
  AddRipples(shore, reach + 7, reach + 25);
  AddSailingBoat(shore, {reach + 7, 0, -6}, 20, Color::Hex(0xff4d6d));
  AddSailingBoat(shore, {5, 0, -reach - 7}, -10, Color::Hex(0xffcf33));
  AddSailingBoat(shore, {-reach - 7.5f, 0, 9}, -70, Color::Hex(0x6c5ce7));
  AddSailingBoat(shore, {-8, 0, reach + 7.5f}, -30, Color::Hex(0xff9838));
  return SeenFromTheMap(shore);
}

Mesh MakeGrass(float reach) {
  constexpr int kFlowers = 420;
  MeshBuilder grass;
  grass.Paint(kGrass).Polygon(GrassEdge(reach), Lying(0, 0, 0));
  const Color petals[] = {Color::Hex(0xfffbe8), Color::Hex(0xffe66b), Color::Hex(0xa5e87e),
                          Color::Hex(0x6fc556)};
  RandomStream random(7);
  grass.Segments(5);
  for (int i = 0; i < kFlowers; ++i) {
    const Vec2 at{random.Range(-reach, reach), random.Range(-reach, reach)};
    grass.Paint(petals[i % std::size(petals)]).Disc(random.Range(0.05f, 0.1f), Lying(at.x, 0.006f, at.y));
  }
  return SeenFromTheMap(grass);
}

// Roads

// Half a piece of road, from the middle out along +x, to be turned about y.
void AddArm(MeshBuilder& mesh, float angle, bool dashed) {
  mesh.Push({.rotation = {0, angle, 0}});
  mesh.Paint(kPavement).Quad({0.5f, kRoadWidth}, Lying(0.25f, 0.015f, 0));
  mesh.Paint(kAsphalt).Quad({0.5f, kAsphaltWidth}, Lying(0.25f, 0.025f, 0));
  if (dashed) mesh.Paint(Color::Hex(0xfff6e5)).Quad({0.22f, 0.04f}, Lying(0.25f, 0.035f, 0));
  mesh.Pop();
}

Mesh MakeRoad(const std::vector<float>& arms, bool straight) {
  MeshBuilder road;
  for (const float angle : arms) AddArm(road, angle, straight);
  if (arms.size() == 2 && !straight) {
    road.Segments(12).Paint(kPavement).Disc(kRoadWidth / 2, Lying(0, 0.015f, 0));
    road.Paint(kAsphalt).Disc(kAsphaltWidth / 2, Lying(0, 0.025f, 0));
  }
  return road.Build();
}

// The town wears the style of the season that runs, or of the last one, through the material named after the
// normal one and the style, such as "Road_Autumn".
void DressForTheSeason(Node& node, Renderer& renderer, Material normal) {
  auto& labeling = node.Add<SeasonPassLabeling::SeasonPassLabeling>();
  labeling.fromUi = false;
  labeling.materialsByTag.Add(renderer, std::move(normal));
}

// The arms are angles about y: 0 is +x, 90 is -z.
void RegisterRoad(const std::string& key, const std::vector<float>& arms, bool straight = false) {
  templates::Register(key, [=](Node& root) {
    root.SetLocalEulerAngles({-90, 0, 0});
    const Mesh mesh = Mesh::Shared(key, [&] { return MakeRoad(arms, straight); });
    MeshRenderer& renderer = MeshRenderer::AddChild(root, "Surface", mesh, RoadMaterial());
    Node& surface = renderer.GetNode().SetLocalEulerAngles({90, 0, 0});
    root.Add<Road>();
    DressForTheSeason(root, renderer, RoadMaterial());
    for (const float angle : arms) {
      const Bounds arm =
          Bounds::FromCorners({-kRoadWidth / 2, -0.2f, -kRoadWidth / 2}, {0.5f, 0, kRoadWidth / 2});
      const Mat4 turn = math::Compose(Vec3(0), math::Euler(0, angle, 0), Vec3(1));
      surface.Add<NavSource>(NavSource::Kind::Ground, arm.Transformed(turn));
    }
  });
}

// Trees

// The "foliage" shader colours what has no alpha with the material's leaves, and leaves the shadow as it is.
// The crown is one mesh for every tree; the trunk, with the shadow if shadows show, is a mesh of its own.
Mesh MakeTrunk(bool withShadow) {
  MeshBuilder trunk;
  trunk.Segments(5).Paint(Color::Hex(0xa06a3f)).Lathe({{0.12f, 0}, {0.08f, 0.6f}});
  if (withShadow) trunk.Segments(10).Paint(kGrassShadow).Disc(0.52f, Lying(0.2f, 0.012f, 0.14f));
  return SeenFromTheMap(trunk, kLeastTreeStretch, kMostTreeStretch);
}

// Eight sides look as round as ten at the map's sizes, with a third fewer triangles for the driver to set up
// whenever the town's picture is drawn anew.
Mesh MakeCrown() {
  MeshBuilder crown;
  crown.Segments(8).Paint(Color::Hex(0xc4d0cc, 0), Color::Hex(0xffffff, 0));
  crown.Lathe({{0.2f, 0.48f}, {0.46f, 0.66f}, {0.56f, 0.96f}, {0.49f, 1.27f}, {0.28f, 1.48f}, {0, 1.55f}});
  return SeenFromTheMap(crown, kLeastTreeStretch, kMostTreeStretch);
}

struct Planting {
  Vec2 position;
  float width;
  float height;
};

Material Foliage(Color leaves) {
  const Material foliage("foliage");
  foliage.Values().SetColor("_Leaves", leaves);
  return foliage;
}

// The leaves that each season gives a kind of tree: a city restyles a material by the name of its style.
struct SeasonLeaves {
  Color autumn;
  Color winter;
};

void RegisterTreeGroup(const std::string& name, Color leaves, SeasonLeaves seasons,
                       const std::vector<Planting>& trees) {
  Material::Shared("Tree" + name + "_Autumn", [seasons] { return Foliage(seasons.autumn); });
  Material::Shared("Tree" + name + "_Winter", [seasons] { return Foliage(seasons.winter); });
  templates::Register("Trees/" + name, [=](Node& root) {
    const Material material = Material::Shared("Tree" + name, [leaves] { return Foliage(leaves); });
    root.Add<Tree>();
    for (const Planting& tree : trees) {
      Node& node = MeshRenderer::AddChild(root, "Tree", TreeCrownMesh(), material).GetNode();
      node.SetLocalPosition({tree.position.x, 0, tree.position.y})
          .SetLocalScale({tree.width, tree.height, tree.width});
    }
  });
}

// The grass's own colours are in its mesh; a season tints them.
void RegisterSeasonGrass(const std::string& style, Color tint) {
  Material::Shared("Grass_" + style, [tint] {
    const Material grass = Material::Unlit().Clone();
    grass.Values().SetColor("_Color", tint);
    return grass;
  });
}

}  // namespace

Mesh SeenFromTheMap(const MeshBuilder& model, float leastStretch, float mostStretch) {
  // A mesh drawn s times as wide for its height meets the view as if the view's y were s times as large; a
  // face seen at any stretch between the two is seen at one of them.
  const Vec3 view = CityCamera::ViewRotation() * axis::Forward;
  const std::array<Vec3, 2> views{view * Vec3(1, leastStretch, 1), view * Vec3(1, mostStretch, 1)};
  return model.BuildSeenAlong(views, kSeenSlack);
}

Material GrassMaterial() {
  return Material::Shared("Grass", [] { return Material::Unlit().Clone(); });
}

Material RoadMaterial() { return NamedMatte("Road"); }

Mesh TreeCrownMesh() { return Mesh::Shared("city/tree", MakeCrown); }

Mesh TreeTrunkMesh(bool withShadow) {
  if (withShadow) return Mesh::Shared("city/tree_trunk_and_shadow", [] { return MakeTrunk(true); });
  return Mesh::Shared("city/tree_trunk", [] { return MakeTrunk(false); });
}

// A cloud only drifts and breathes, never turning nor stretching, so the map's view never sees the faces
// that turn away from it: they are left out rather than passed to the driver to be culled every frame. Ten
// sides a sphere look as soft as twelve at the map's size, for two thirds of the triangles.
Mesh CloudMesh() {
  return Mesh::Shared("city/cloud", [] {
    MeshBuilder cloud;
    cloud.Segments(10).Push({.rotation = {0, -45, 0}, .scale = {1, 0.8f, 1}});
    cloud.Sphere(0.8f, {{0, 0.2f, 0}}).Sphere(0.56f, {{-0.85f, 0, 0}}).Sphere(0.6f, {{0.8f, 0, -0.1f}});
    cloud.Sphere(0.4f, {{1.4f, -0.1f, 0}}).Pop();
    return SeenFromTheMap(cloud);
  });
}

Material CloudMaterial() {
  const Material material = NamedMatte("Cloud");
  material.Values().SetColor("_Color", Color::Hex(0x909090));
  material.Values().SetColor("_EmissionColor", Color::Hex(0x747a80));
  return material;
}

namespace {

float IslandReach() {
  const Data::CitySettings& settings = Data::CitySettings::Get();
  return settings.size * settings.gridSize / 2;
}

Mesh ShoreMesh() {
  return Mesh::Shared("city/shore", [] { return MakeShore(IslandReach()); });
}
Mesh GrassMesh() {
  return Mesh::Shared("city/grass", [] { return MakeGrass(IslandReach()); });
}

}  // namespace

void AddIsland(Node& parent) {
  MeshRenderer::AddChild(parent, "Shore", ShoreMesh(), Material::Matte());
  MeshRenderer& grass = MeshRenderer::AddChild(parent, "Grass", GrassMesh(), GrassMaterial());
  DressForTheSeason(grass.GetNode(), grass, GrassMaterial());
}

void PrepareLandscape() {
  ShoreMesh();
  GrassMesh();
  TreeCrownMesh();
  TreeTrunkMesh(true);
  TreeTrunkMesh(false);
  CloudMesh();
}

void RegisterRoadTemplates() {
  // Fallen leaves warm the asphalt in autumn; snow lies on it in winter.
  Material::Shared("Road_Autumn", [] {
    const Material road = Material::Matte().Clone();
    road.Values().SetColor("_TintColor", Color{1.12f, 0.94f, 0.76f, 1});
    return road;
  });
  Material::Shared("Road_Winter", [] {
    const Material road = Material::Matte().Clone();
    road.Values().SetFloat("_WhiteScaleEnabled", 1);
    road.Values().SetFloat("_WhiteScaleForce", 0.5f);
    return road;
  });
  RegisterRoad("Roads/Straight", {0, 180}, true);
  RegisterRoad("Roads/Bend", {0, -90});
  RegisterRoad("Roads/Junction", {0, -90, 180});
  RegisterRoad("Roads/Crossing", {0, 90, 180, -90});
}

// Each planting's width for its height stays between kLeastTreeStretch and kMostTreeStretch, or its crown
// would miss faces that show.
void RegisterTreeTemplates() {
  RegisterTreeGroup("Oak", Color::Hex(0x3fb562), {Color::Hex(0xe8842c), Color::Hex(0xe4f1f7)},
                    {{{0.25f, -0.2f}, 1.15f, 1.1f}});
  RegisterTreeGroup("Pair", Color::Hex(0x5cc84f), {Color::Hex(0xf2b134), Color::Hex(0xd2e6f0)},
                    {{{-0.4f, 0.35f}, 0.95f, 0.95f}, {{0.5f, -0.1f}, 0.62f, 0.62f}});
  RegisterTreeGroup("Poplars", Color::Hex(0x2a9d6a), {Color::Hex(0xc9562b), Color::Hex(0x4f9a86)},
                    {{{-0.35f, -0.45f}, 0.66f, 1.25f}, {{0.3f, 0.45f}, 0.56f, 1}});
  RegisterTreeGroup("Sapling", Color::Hex(0x74cf45), {Color::Hex(0xffcb47), Color::Hex(0xf4fbff)},
                    {{{-0.45f, -0.3f}, 0.5f, 0.45f}});
  RegisterTreeGroup("Blossom", Color::Hex(0xffa9cf), {Color::Hex(0xd9442e), Color::Hex(0xbfe3f5)},
                    {{{0.1f, 0.4f}, 0.98f, 0.9f}});
  RegisterTreeGroup("Maple", Color::Hex(0xffb83d), {Color::Hex(0xb8321f), Color::Hex(0xffffff)},
                    {{{0.4f, 0.15f}, 0.9f, 0.95f}});
  RegisterSeasonGrass("Autumn", Color{1.08f, 0.78f, 0.52f, 1});
  RegisterSeasonGrass("Winter", Color{1.75f, 1.18f, 2.45f, 1});
}

}  // namespace CityBuilder::art
