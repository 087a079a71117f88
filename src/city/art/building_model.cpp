/*
 * Assembles buildings and their surroundings from simple painted shapes. Lot comes first, because
 * Walls uses its extent and colour for shadows; Walls returns a Block, on which windows, doors,
 * awnings and roofs are then placed. Details on a wall draw in a local frame pushed by OnWall and
 * must pop it when done. Flat layers are set a few thousandths apart so that they don't flicker
 * against each other.
 */
#include "city/art/building_model.h"

#include "city/art/landscape.h"

namespace CityBuilder::art {
namespace {

constexpr float kLotHeight = 0.05f;
constexpr float kStoreyHeight = 0.4f;
constexpr float kEaves = 0.08f;
constexpr Color kShade = Color::Hex(0xc9c8dc);

Vec3 OnGround(Vec2 at, float height = 0) { return {at.x, height, at.y}; }

// A doorway's outline, standing on the origin.
std::vector<Vec2> Arch(Vec2 size) {
  // The top approximates a half circle with a shoulder at 45 degrees on either side. A size of 0.3
  // by 0.6 gives straight sides up to 0.45, shoulders at 0.105 out and 0.555 up, and the tip at
  // 0.6. The height must be at least half the width.
  const float half = size.x / 2;
  const float spring = size.y - half;
  return {{-half, 0},     {half, 0},
          {half, spring}, {0.7f * half, spring + 0.7f * half},
          {0, size.y},    {-0.7f * half, spring + 0.7f * half},
          {-half, spring}};
}

}  // namespace

void BuildingModel::Lot(int cellsX, int cellsZ, Color ground) {
  // This is half the lot's size, measured from its middle: 2 by 1 cells give a slab of 4 by 2,
  // less kRoadWidth each way.
  _lotReach = Vec2(cellsX, cellsZ) - kRoadWidth / 2;
  _ground = ground;
  Paint(ground).Box({2 * _lotReach.x, kLotHeight, 2 * _lotReach.y}, {{0, kLotHeight / 2, 0}});
}

void BuildingModel::Patch(Color color, Vec2 size, Vec2 at, float height) {
  Paint(color).Quad(size, {OnGround(at, height), {90, 0, 0}});
}

// The base is the middle of the block's underside. Blocks that start above the ground cast no
// shadow.
Block BuildingModel::Walls(Color color, Vec3 size, Vec3 base) {
  Paint(color, color.Lighter(0.15f)).Box(size, {base + Vec3(0, size.y / 2, 0)});
  if (base.y == 0) {
    // Its shadow, which falls to the right and ends with the lot.
    const Vec2 low(base.x - size.x / 2, base.z - size.z / 2 - 0.03f);
    // For a block of 1 by 1 at the origin the shadow runs from (-0.5, -0.53) to (0.75, 0.67),
    // unless the lot ends sooner.
    const Vec2 high = glm::min(low + Vec2(size.x + 0.25f, size.z + 0.2f), _lotReach);
    shade.Paint(_ground * kShade)
        .Quad(high - low, {OnGround((low + high) / 2.f, kLotHeight + 0.005f), {90, 0, 0}});
    _hasShade = true;
  }
  return {size, base};
}

// Returns the middle of the top, which can serve as the base of a roof or a further drum.
Vec3 BuildingModel::Drum(Color color, float radius, float height, Vec3 base) {
  Segments(14).Paint(color).Lathe({{radius, 0}, {radius, height}, {0, height}}, {base});
  return base + Vec3(0, height, 0);
}

// Puts the origin at the foot of the wall's middle, with x along the wall and negative z pointing
// out of it. The caller must pop this frame.
void BuildingModel::OnWall(const Block& block, Face face) {
  if (face == Face::Front) {
    Push({block.base - Vec3(0, 0, block.size.z / 2)});
  } else {
    Push({block.base + Vec3(block.size.x / 2, 0, 0), {0, -90, 0}});
  }
}

void BuildingModel::Window(const Block& block, Face face, Vec2 at, Vec2 size) {
  OnWall(block, face);
  Paint(paint::White).Quad(size + 0.06f, {{at, -0.008f}});
  Paint(paint::Glass, paint::Glass.Lighter(0.45f)).Quad(size, {{at, -0.016f}}).Pop();
}

void BuildingModel::WindowRow(const Block& block, Face face, int count, float height, Vec2 size) {
  // Spreads the windows evenly about the middle. A width of 1.28 with three windows gives a pitch
  // of 0.4 and centres at -0.4, 0 and 0.4.
  const float pitch = (block.Width(face) - 0.08f) / count;
  for (int i = 0; i < count; ++i) Window(block, face, {(i - (count - 1) / 2.f) * pitch, height}, size);
}

void BuildingModel::Storeys(const Block& block, int front, int side, float firstHeight, int count) {
  for (int storey = 0; storey < count; ++storey) {
    WindowRow(block, Face::Front, front, firstHeight + storey * kStoreyHeight);
    WindowRow(block, Face::Side, side, firstHeight + storey * kStoreyHeight);
  }
}

// The door starts at the top of the lot's slab, so it suits blocks that stand on the ground. It
// lies further out than the window layers and covers them where they overlap.
void BuildingModel::Door(const Block& block, Face face, Color color, float along, Vec2 size) {
  OnWall(block, face);
  Paint(paint::White).Polygon(Arch(size + Vec2(0.07f, 0.04f)), {{along, kLotHeight, -0.02f}});
  Paint(color).Polygon(Arch(size), {{along, kLotHeight, -0.028f}}).Pop();
}

void BuildingModel::Awning(const Block& block, Face face, Color stripe, float height) {
  // The lowest bit makes the number odd, so both ends get the stripe colour, and at least one. A
  // width of 1.2 gives 8, which becomes 9.
  const int stripes = static_cast<int>(block.Width(face) / 0.14f) | 1;
  const float width = block.Width(face) / stripes;
  OnWall(block, face);
  for (int i = 0; i < stripes; ++i) {
    const float along = (i - (stripes - 1) / 2.f) * width;
    Paint(i % 2 ? paint::White : stripe).Quad({width, 0.24f}, {{along, height, -0.1f}, {55, 0, 0}});
    // Hangs from the front edge of the sloping quad: half its depth, 0.12, tilted by 55 degrees,
    // reaches 0.098 out and 0.069 down.
    Quad({width, 0.06f}, {{along, height - 0.098f, -0.198f}});
  }
  Pop();
}

void BuildingModel::Clock(const Block& block, Face face, float height, float radius) {
  OnWall(block, face);
  Segments(14).Paint(paint::Gold).Disc(radius * 1.22f, {{0, height, -0.01f}});
  Paint(paint::White).Disc(radius, {{0, height, -0.018f}});
  Paint(paint::Slate).Quad({0.04f, radius * 0.8f}, {{0, height + radius * 0.35f, -0.026f}});
  Quad({radius * 0.6f, 0.04f}, {{radius * 0.25f, height, -0.026f}}).Pop();
}

void BuildingModel::Portholes(Vec3 center, float radius, int count) {
  for (int i = 0; i < count; ++i) {
    // The portholes fan out 50 degrees apart around the corner between front and side; three of
    // them sit at -95, -45 and 5 degrees.
    Push({center, {0, -45 + (i - (count - 1) / 2.f) * 50, 0}});
    Segments(8).Paint(paint::White).Disc(0.115f, {{0, 0, -radius - 0.005f}});
    Paint(paint::Glass).Disc(0.082f, {{0, 0, -radius - 0.014f}}).Pop();
  }
}

void BuildingModel::GableRoof(const Block& block, Face gable, Color roof, Color wall, float height) {
  const float span = block.Width(gable);
  const float length = block.Width(gable == Face::Front ? Face::Side : Face::Front);
  const float out = span / 2 + kEaves;
  // Carries the roof's slope on past the wall. With a span of 1 and a height of 0.5 the eaves end
  // 0.08 out and 0.08 down.
  const float drop = -kEaves * height / (span / 2);
  constexpr float kThickness = 0.09f;
  // Turns a side gable by a quarter, so that the ridge runs along local z in both cases.
  Push({block.Top(), {0, gable == Face::Front ? 0 : 90, 0}});
  Paint(wall).Roof({span, height, length}, {{0, height / 2, 0}});
  Paint(roof.Darker(0.08f), roof.Lighter(0.12f));
  Extrude({{-out, drop},
           {0, height},
           {out, drop},
           {out, drop + kThickness},
           {0, height + kThickness},
           {-out, drop + kThickness}},
          length + 2 * kEaves);
  Pop();
}

void BuildingModel::HipRoof(const Block& block, Color color, float height) {
  const Vec3 size(block.size.x + 2 * kEaves, height, block.size.z + 2 * kEaves);
  Paint(color.Darker(0.15f)).Box({size.x, 0.05f, size.z}, {block.Top(0.025f)});
  Paint(color, color.Lighter(0.2f)).Pyramid(size, {block.Top(0.05f + height / 2)});
}

void BuildingModel::FlatRoof(const Block& block, Color rim) {
  Paint(rim).Box({block.size.x + kEaves, 0.09f, block.size.z + kEaves}, {block.Top(0.045f)});
  // Lies just above the rim's top at 0.09 and leaves 0.08 of it showing all round.
  Paint(rim * kShade).Quad({block.size.x - kEaves, block.size.z - kEaves}, {block.Top(0.096f), {90, 0, 0}});
}

void BuildingModel::ConeRoof(Color color, float radius, float height, Vec3 base) {
  Segments(14).Paint(color, color.Lighter(0.2f));
  // The middle ring lies below the straight line from edge to tip, which makes the slope slightly
  // hollow.
  Lathe({{radius, 0}, {radius * 0.5f, height * 0.42f}, {0, height}}, {base});
}

void BuildingModel::Dome(Color color, float radius, Vec3 base) {
  Segments(14).Paint(color, color.Lighter(0.25f));
  // A quarter circle of radius 1 in steps of 22.5 degrees, scaled to size.
  Lathe({{1, 0}, {0.92f, 0.38f}, {0.71f, 0.71f}, {0.38f, 0.92f}, {0, 1}},
        {.position = base, .scale = Vec3(radius)});
}

void BuildingModel::StripedCone(Color first, Color second, float radius, float topRadius, float height,
                                Vec3 base) {
  constexpr int kWedges = 14;
  const float slope = std::atan2(radius - topRadius, height) * math::RadToDeg;
  const float length = glm::length(Vec2(radius - topRadius, height));
  // Half the width of a flat wedge at the bottom and the top, chosen so that neighbours meet edge
  // to edge. The number of wedges must stay even for the colours to alternate all the way round.
  const Vec2 half = Vec2(radius, topRadius) * std::tan(math::Pi / kWedges);
  for (int i = 0; i < kWedges; ++i) {
    Push({base, {0, 360.f * i / kWedges, 0}}).Paint(i % 2 ? first : second);
    Polygon({{-half.x, 0}, {half.x, 0}, {half.y, length}, {-half.y, length}},
            {{0, 0, -radius}, {slope, 0, 0}})
        .Pop();
  }
}

void BuildingModel::Chimney(Vec3 base, float height) {
  Paint(paint::Brick).Box({0.15f, height, 0.15f}, {base + Vec3(0, height / 2, 0)});
  // There is one smoke point, so a later chimney takes it over.
  smoke = base + Vec3(0, height, 0);
  Paint(paint::Cream).Box({0.2f, 0.05f, 0.2f}, {*smoke});
}

void BuildingModel::Flag(Color color, Vec3 base, float height) {
  Paint(paint::White).Box({0.035f, height, 0.035f}, {base + Vec3(0, height / 2, 0)});
  Paint(color).Polygon({{0, 0}, {0, -0.22f}, {0.36f, -0.11f}}, {base + Vec3(0, height, 0), {0, -35, 0}});
}

void BuildingModel::Bush(Vec2 at, float radius, Color color) {
  Segments(8).Paint(color.Darker(0.12f), color.Lighter(0.12f)).Sphere(radius, {OnGround(at, radius * 0.9f)});
}

void BuildingModel::SmallTree(Vec2 at, float height, Color leaves) {
  Paint(paint::Wood).Box({0.07f, height / 2, 0.07f}, {OnGround(at, height / 4)});
  // The crown spans 0.36 to 1 of the height and hides the trunk's top, which is at half.
  Segments(10)
      .Paint(leaves.Darker(0.12f), leaves.Lighter(0.12f))
      .Sphere(height * 0.32f, {OnGround(at, height * 0.68f)});
}

// Needs a count of at least two, as the first and last flowers stand exactly on the ends.
void BuildingModel::Flowers(Vec2 from, Vec2 to, int count) {
  constexpr Color kPetals[] = {paint::Red, paint::Gold, paint::Pink, paint::White, paint::Purple};
  for (int i = 0; i < count; ++i) {
    const Vec2 at = math::Lerp(from, to, i / (count - 1.f));
    Paint(paint::Leaf).Pyramid({0.14f, 0.12f, 0.14f}, {OnGround(at, 0.11f)});
    Segments(6).Paint(kPetals[i % std::size(kPetals)]).Cone(0.065f, 0.04f, {OnGround(at, 0.18f)});
  }
}

void BuildingModel::Fence(Vec2 from, Vec2 to, Color color) {
  // Adding one keeps the posts no more than 0.2 apart and avoids a division by zero when both ends
  // coincide. A length of 1.1 gives 6 gaps and 7 posts.
  const int gaps = static_cast<int>(glm::distance(from, to) / 0.2f) + 1;
  Paint(color).Segments(4).Rod(OnGround(from, 0.16f), OnGround(to, 0.16f), 0.022f);
  for (int i = 0; i <= gaps; ++i) {
    Box({0.045f, 0.2f, 0.045f}, {OnGround(math::Lerp(from, to, static_cast<float>(i) / gaps), 0.13f)});
  }
}

void BuildingModel::Parasol(Vec2 at, Color stripe) {
  Paint(paint::White).Box({0.03f, 0.45f, 0.03f}, {OnGround(at, 0.25f)});
  Segments(8).Disc(0.12f, {OnGround(at, 0.2f), {90, 0, 0}});
  StripedCone(stripe, paint::White, 0.24f, 0.005f, 0.13f, OnGround(at, 0.44f));
}

void BuildingModel::Bench(Vec2 at, float heading) {
  Push({OnGround(at), {0, heading, 0}}).Paint(paint::Wood);
  Box({0.36f, 0.08f, 0.13f}, {{0, 0.12f, 0}}).Box({0.36f, 0.13f, 0.03f}, {{0, 0.22f, 0.06f}}).Pop();
}

// The caller draws the turning part into the returned mesh, which is separate from the building's
// own.
MeshBuilder& BuildingModel::AddRotor(Vec3 pivot, Vec3 axis, float secondsPerTurn) {
  return rotors.emplace_back(Rotor{{}, pivot, axis, secondsPerTurn}).mesh;
}

}  // namespace CityBuilder::art
