// The parks, in which nobody lives.

#include "city/art/building_model.h"

namespace CityBuilder::art {
namespace {

using namespace paint;

void Fountain(BuildingModel& m) {
  m.Lot(1, 1, Paving);
  // The inner Drum call runs first: it builds the white basin and returns the place where the
  // water goes. A water radius of 0.44 against 0.52 leaves a rim of 0.08.
  m.Drum(Water, 0.44f, 0.015f, m.Drum(White, 0.52f, 0.2f));
  // The profile closes to radius 0 at 0.54, which gives the upper water a flat top to lie on.
  m.Paint(White).Lathe({{0.12f, 0.2f}, {0.06f, 0.42f}, {0.25f, 0.54f}, {0, 0.54f}});
  m.Drum(Water, 0.2f, 0.012f, {0, 0.54f, 0});
  m.Segments(8).Paint(Gold).Sphere(0.07f, {{0, 0.63f, 0}});
  m.spray = Vec3(0, 0.68f, 0);
  // The corner at (-1, 1) is left out because the small tree stands there.
  for (const Vec2& corner : {Vec2(1, 1), Vec2(1, -1), Vec2(-1, -1)}) m.Bush(corner * 0.56f);
  m.SmallTree({-0.52f, 0.52f}, 0.8f);
}

void Garden(BuildingModel& m) {
  m.Lot(1, 1, Lawn);
  m.Patch(Paving, {1.44f, 0.26f}, {0, -0.2f});
  m.SmallTree({-0.25f, 0.3f}, 1.35f, Color::Hex(0xffa9cf));
  m.SmallTree({0.45f, 0.45f}, 0.7f, Rose);
  m.Bench({0.25f, 0.05f}, 0);
  m.Flowers({-0.58f, -0.54f}, {0.58f, -0.54f}, 7);
}

void Playground(BuildingModel& m) {
  m.Lot(1, 1, Butter);
  const Block tower = m.Walls(Blue, {0.38f, 0.75f, 0.38f}, {-0.38f, 0, 0.38f});
  m.HipRoof(tower, Red, 0.3f);
  m.Window(tower, Face::Side, {0, 0.5f});
  // The tilt lifts the end at +z: half the length, 0.425, rises about 0.225 and reaches 0.36 along
  // z, so the slide starts at the tower's wall, z = 0.19, and ends near y = 0.065.
  m.Paint(Orange).Box({0.24f, 0.05f, 0.85f}, {{-0.38f, 0.29f, -0.17f}, {-32, 0, 0}});
  MeshBuilder& roundabout = m.AddRotor({0.3f, 0.1f, -0.2f}, axis::Up, 4);
  roundabout.Segments(12)
      .Paint(Teal)
      .Cylinder(0.32f, 0.06f)
      .Paint(White)
      .Box({0.05f, 0.3f, 0.05f}, {{0, 0.15f, 0}});
  roundabout.Paint(Red)
      .Box({0.56f, 0.04f, 0.04f}, {{0, 0.24f, 0}})
      .Box({0.04f, 0.04f, 0.56f}, {{0, 0.24f, 0}});
  m.SmallTree({0.45f, 0.5f}, 0.7f);
}

void Pond(BuildingModel& m) {
  m.Lot(2, 1, Lawn);
  m.Paint(Paving).Polygon(MeshBuilder::RoundedRectOutline({2.3f, 1.22f}, 0.55f),
                          {{0.4f, 0.06f, 0}, {90, 0, 0}});
  m.Paint(Water).Polygon(MeshBuilder::RoundedRectOutline({2.1f, 1.04f}, 0.48f),
                         {{0.4f, 0.07f, 0}, {90, 0, 0}});
  // The arch is outlined along x and then turned to run along z, where its 1.32 spans the paving's
  // 1.22.
  m.Paint(Red).Extrude(
      {{-0.66f, 0}, {-0.45f, 0}, {0, 0.16f}, {0.45f, 0}, {0.66f, 0}, {0.3f, 0.25f}, {-0.3f, 0.25f}}, 0.3f, 0,
      {{0, 0.06f, 0}, {0, 90, 0}});
  MeshBuilder& duck = m.AddRotor({0.85f, 0.12f, 0}, axis::Up, 9);
  // The body lies 0.3 off the rotor's axis, so the duck swims in a circle instead of spinning on
  // the spot.
  duck.Segments(8).Paint(Gold).Sphere(0.1f, {{0.3f, 0, 0}}).Sphere(0.065f, {{0.3f, 0.11f, -0.07f}});
  duck.Paint(Orange).Box({0.05f, 0.025f, 0.06f}, {{0.3f, 0.1f, -0.15f}});
  m.SmallTree({-1.25f, 0.25f}, 1.2f);
  m.Bench({-1.2f, -0.42f}, -90);
  m.Bush({1.55f, 0.55f});
  m.Bush({1.57f, -0.56f}, 0.11f, Pink);
}

}  // namespace

void RegisterParks() {
  RegisterBuilding("Fountain", Fountain);
  RegisterBuilding("Garden", Garden);
  RegisterBuilding("Playground", Playground);
  RegisterBuilding("Pond", Pond);
}

}  // namespace CityBuilder::art
