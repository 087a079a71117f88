// The special and the premium buildings.

#include "city/art/building_model.h"

namespace CityBuilder::art {
namespace {

using namespace paint;
using enum Face;

void Windmill(BuildingModel& m) {
  m.Lot(1, 1, Lawn);
  // The middle at 0.725 is half of the height, which puts the foot on the ground. Faceted stays on
  // in the builder until it is switched off, and the roof would take it over.
  m.Segments(8)
      .Faceted()
      .Paint(Peach, Cream)
      .Frustum(0.52f, 0.34f, 1.45f, {{0, 0.725f, 0.08f}})
      .Faceted(false);
  m.ConeRoof(Red, 0.46f, 0.55f, {0, 1.45f, 0.08f});
  // The block is never drawn: it merely gives the door a wall to refer to, 0.49 from the axis and
  // so close to the mill's foot.
  m.Door({{0.98f, 1, 0.98f}, {0, 0, 0.08f}}, Side, Wood);
  // The mill narrows from 0.52 to 0.34, and at this height its radius is about 0.415, hence 0.42.
  m.Portholes({0, 0.85f, 0.08f}, 0.42f, 1);
  // The pivot lies 0.08 in front of the roof's edge, which is at z = -0.38, so the sails clear it
  // as they turn. The axle reaches back into the wall.
  MeshBuilder& sails = m.AddRotor({0, 1.35f, -0.46f}, axis::Back, 7);
  sails.Segments(8).Paint(Red).Cylinder(0.09f, 0.3f, {{0, 0, 0.08f}, {90, 0, 0}});
  // Four arms a quarter turn apart, begun at 25 degrees so that they do not rest as an upright
  // cross. The cloth starts at the arm's edge, 0.025, and lies to one side of it.
  for (const float angle : {25, 115, 205, 295}) {
    sails.Push({.rotation = {0, 0, angle}}).Paint(Wood).Box({0.05f, 0.9f, 0.04f}, {{0, 0.45f, 0}});
    sails.Paint(White).Box({0.22f, 0.64f, 0.02f}, {{0.135f, 0.57f, 0}}).Pop();
  }
  m.Flowers({-0.58f, -0.6f}, {0.58f, -0.6f}, 7);
}

void Lighthouse(BuildingModel& m) {
  m.Lot(1, 1, Butter);
  constexpr float kBand = 0.38f;
  // Each band ends at the radius where the next begins, such as 0.42 after the first, so the taper
  // has no steps. The gallery sits at 5 * kBand and must follow the number of bands.
  for (int i = 0; i < 5; ++i) {
    const float radius = 0.46f - 0.04f * i;
    m.Segments(14).Paint(i % 2 ? White : Red).Lathe({{radius, i * kBand}, {radius - 0.04f, (i + 1) * kBand}});
  }
  const Vec3 gallery = m.Drum(Slate, 0.38f, 0.08f, {0, 5 * kBand, 0});
  m.ConeRoof(Red, 0.32f, 0.34f, m.Drum(Gold, 0.19f, 0.3f, gallery));
  // The beam is a cone lying on its side, half way up the lamp of 0.3. It starts 0.1 from the axis
  // and widens to its end at 0.6.
  m.AddRotor(gallery + Vec3(0, 0.15f, 0), axis::Up, 5)
      .Segments(8)
      .Paint(White, Butter)
      .Frustum(0.04f, 0.13f, 0.5f, {{0, 0, -0.35f}, {-90, 0, 0}});
  m.Door({Vec3(0.9f)}, Front, Blue, 0, {0.2f, 0.3f});
  // 1.33 is three and a half bands up, where the wall's radius is 0.46 - 3.5 * 0.04 = 0.32.
  m.Portholes({0, 1.33f, 0}, 0.32f, 1);
  m.Bush({0.54f, -0.5f}, 0.15f, Stone);
  m.Bush({0.58f, -0.24f}, 0.1f, Stone);
}

void FireStation(BuildingModel& m) {
  m.Lot(2, 1, Stone);
  const Block tower = m.Walls(Red, {0.7f, 1.75f, 0.8f}, {-1.25f, 0, 0.2f});
  m.HipRoof(tower, Slate, 0.45f);
  m.Storeys(tower, 1, 1, 1.45f);
  m.Window(tower, Front, {0, 0.95f});
  m.Door(tower, Front, Gold);
  // Begins at x = -0.9, exactly where the tower ends.
  const Block garage = m.Walls(Red, {1.7f, 1.05f, 0.95f}, {-0.05f, 0, 0.15f});
  m.FlatRoof(garage, White);
  for (const float along : {-0.4f, 0.4f}) m.Door(garage, Front, Slate, along, {0.52f, 0.58f});
  m.Storeys(garage, 5, 2, 0.87f);
  // The fire engine, beside the garage, in a frame of its own: moving this one point moves all of
  // it. Its wheels, 0.46 long, stand out 0.02 on both sides of the body.
  m.Push({{1.28f, 0.05f, -0.05f}});
  m.Paint(Red).RoundedBox({0.42f, 0.34f, 0.95f}, 0.05f, {{0, 0.25f, 0}});
  m.Paint(Glass).Box({0.44f, 0.13f, 0.22f}, {{0, 0.32f, -0.375f}});
  m.Paint(White).Box({0.18f, 0.05f, 0.75f}, {{0, 0.51f, 0.08f}, {10, 0, 0}});
  for (const float axle : {-0.28f, 0.28f})
    m.Segments(8).Paint(Slate).Cylinder(0.1f, 0.46f, {{0, 0.1f, axle}, {0, 0, 90}});
  m.Pop();
}

void School(BuildingModel& m) {
  m.Lot(2, 1, Lawn);
  const Block classes = m.Walls(Butter, {2.9f, 0.95f, 0.85f}, {-0.05f, 0, 0.2f});
  m.GableRoof(classes, Side, Blue, Butter, 0.36f);
  m.Storeys(classes, 8, 2, 0.3f, 2);
  // Stands 0.225 in front of the classrooms and covers the middle of their front, so some of the
  // eight windows in a row are hidden behind it.
  const Block porch = m.Walls(Cream, {0.76f, 1.5f, 0.8f}, {-0.05f, 0, -0.05f});
  m.HipRoof(porch, Blue, 0.5f);
  m.Door(porch, Front, Red, 0, {0.34f, 0.5f});
  m.Clock(porch, Front, 1.12f, 0.19f);
  m.Flag(Red, porch.Top(0.5f), 0.4f);
  m.Patch(Paving, {0.5f, 0.27f}, {-0.05f, -0.585f});
  // Both beds keep 0.6 from the porch's middle at x = -0.05, which leaves the path free.
  m.Flowers({0.55f, -0.5f}, {1.5f, -0.5f}, 5);
  m.Flowers({-1.5f, -0.5f}, {-0.65f, -0.5f}, 5);
}

void FerrisWheel(BuildingModel& m) {
  // The height follows from the wheel: a cabin hangs 1.35 + 0.21 below the hub at the lowest, at
  // 0.29, and the platform's top is at 0.17.
  constexpr Vec3 kHub{0, 1.85f, 0.3f};
  constexpr float kRadius = 1.35f;
  constexpr Color kCabins[] = {Red, Gold, Teal, Blue, Pink};
  m.Lot(2, 2, Paving);
  m.Paint(Lilac).Box({2.4f, 0.14f, 1.3f}, {{0, 0.1f, kHub.z}});
  for (const Vec2& foot : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
    // The legs lean in from 0.5 to 0.25 before and behind the hub, and the wheel turns between
    // them, its cabins reaching 0.15 each way.
    m.Segments(6).Paint(Purple).Rod({foot.x * 0.85f, 0.1f, kHub.z + foot.y * 0.5f},
                                    kHub + Vec3(0, 0, foot.y * 0.25f), 0.065f);
  }
  // The wheel turns, so it is drawn anew in every frame over the town's kept picture: a cabin some ten
  // pixels across needs no more than six sides, the hub eight.
  MeshBuilder& wheel = m.AddRotor(kHub, axis::Back, 24);
  wheel.Segments(8).Paint(Gold).Cylinder(0.2f, 0.66f, {.rotation = {90, 0, 0}});
  for (int i = 0; i < 10; ++i) {
    // A tenth of the wheel, drawn upright in a frame turned by 36 degrees a step. Its first Pop
    // ends the inner frame of the rim, the second this one.
    wheel.Push({.rotation = {0, 0, 36.f * i}})
        .Paint(White)
        .Box({0.05f, kRadius, 0.05f}, {{0, kRadius / 2, 0}});
    // Half a step further, between two spokes. At 0.95 of the radius a side of a ten-sided ring is
    // about 0.833 long, so bars of 0.84 just close it.
    wheel.Push({.rotation = {0, 0, 18}}).Box({0.84f, 0.07f, 0.07f}, {{0, kRadius * 0.95f, 0}});
    wheel.Paint(Pink).Box({0.5f, 0.05f, 0.05f}, {{0, kRadius * 0.56f, 0}}).Pop();
    // Five colours for ten cabins, so the cabins opposite each other match.
    wheel.Paint(kCabins[i % std::size(kCabins)])
        .Segments(6)
        .Cylinder(0.21f, 0.3f, {{0, kRadius, 0}, {90, 0, 0}});
    wheel.Paint(Sky).Disc(0.12f, {{0, kRadius, -0.16f}}).Pop();
  }
  const Block booth = m.Walls(White, {0.5f, 0.5f, 0.45f}, {1.2f, 0, -1.2f});
  m.HipRoof(booth, Red, 0.3f);
  m.Storeys(booth, 1, 1, 0.3f);
  m.Parasol({-1.2f, -1.2f}, Teal);
  m.Bench({-0.2f, -1.35f}, 0);
}

void Castle(BuildingModel& m) {
  m.Lot(2, 2, Lawn);
  const Block walls = m.Walls(Stone, {2.4f, 0.85f, 2.4f});
  // The court is a patch laid 0.01 above the solid block of walls, 0.15 in from its edge, where
  // the battlements stand.
  m.Patch(Paving, {2.1f, 2.1f}, {0, 0}, 0.86f);
  for (const Face face : {Front, Side}) {
    // In this frame -z points out of the wall, so the battlements at z = 0.07, 0.14 deep, stand
    // flush with its face and reach inwards. The frame stays in force until the Pop.
    m.OnWall(walls, face);
    for (int i = -2; i <= 2; ++i) m.Paint(Stone).Box({0.19f, 0.16f, 0.14f}, {{i * 0.33f, 0.93f, 0.07f}});
    m.Pop();
  }
  m.Door(walls, Front, Wood, 0, {0.52f, 0.62f});
  m.WindowRow(walls, Side, 5, 0.5f, {0.1f, 0.22f});
  m.Patch(Paving, {0.56f, 0.5f}, {0, -1.47f});
  for (const Vec2& corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
    // Centred on the corners of the walls, which reach 1.2 each way, so the towers hide the edges
    // there.
    const Vec3 top = m.Drum(Lilac, 0.36f, 1.3f, {corner.x * 1.2f, 0, corner.y * 1.2f});
    m.Portholes(top - Vec3(0, 0.3f, 0), 0.36f, 1);
    m.ConeRoof(Blue, 0.46f, 0.7f, top);
  }
  // Set back from the two seen walls by 0.15, with its foot at the walls' height, just under the
  // paving.
  const Block keep = m.Walls(White, {1.1f, 1.25f, 1.1f}, {-0.15f, 0.85f, 0.15f});
  m.Storeys(keep, 2, 2, 0.55f, 2);
  m.HipRoof(keep, Blue, 0.9f);
  m.Flag(Red, keep.Top(0.9f));
}

void Circus(BuildingModel& m) {
  m.Lot(2, 2, Butter);
  m.StripedCone(Red, White, 1.35f, 1.3f, 0.8f, Vec3(0));
  // The tent's roof in two slopes that meet at radius 0.55 and height 1.28. Both take their
  // colours in the same order, so that the wedges run on from one to the other.
  m.StripedCone(White, Red, 1.48f, 0.55f, 0.5f, {0, 0.78f, 0});
  m.StripedCone(White, Red, 0.55f, 0.02f, 0.7f, {0, 1.28f, 0});
  // Equal radii make an upright band, which hangs from the roof's edge at 0.78 down to 0.65.
  m.StripedCone(Gold, Blue, 1.48f, 1.48f, 0.13f, {0, 0.65f, 0});
  m.Flag(Gold, {0, 1.95f, 0});
  // Turns the entrance to the corner between the two seen sides. Its block is measured in this
  // frame, so the roof and the door have to come before the Pop.
  m.Push({.rotation = {0, -45, 0}});
  const Block entrance = m.Walls(Blue, {0.7f, 0.6f, 0.6f}, {0, 0.01f, -1.45f});
  m.GableRoof(entrance, Front, Gold, Blue, 0.28f);
  m.Door(entrance, Front, Slate, 0, {0.4f, 0.5f});
  m.Pop();
  m.Flag(Teal, {-1.5f, 0, -1.5f}, 1);
  m.Flag(Pink, {1.4f, 0, 1.4f}, 1);
}

void Observatory(BuildingModel& m) {
  m.Lot(1, 1, Stone);
  // The inner drum is the wall and the outer one the ledge on it, so top lies at 0.85 + 0.08 =
  // 0.93.
  const Vec3 top = m.Drum(Purple, 0.6f, 0.08f, m.Drum(Cream, 0.55f, 0.85f));
  m.Portholes({0, 0.58f, 0}, 0.55f, 3);
  m.Door({Vec3(1.08f)}, Front, Purple, 0, {0.2f, 0.34f});
  m.Dome(Sky, 0.53f, top);
  MeshBuilder& telescope = m.AddRotor(top + Vec3(0, 0.1f, 0), axis::Up, 20);
  // The tube leans 50 degrees from upright and ends 0.85 from the pivot, well outside the dome's
  // 0.53. The glass is 0.02 longer than the gold ring around it and so shows at its end.
  telescope.Push({.rotation = {-50, 0, 0}})
      .Segments(10)
      .Paint(Slate)
      .Frustum(0.1f, 0.15f, 0.8f, {{0, 0.45f, 0}});
  telescope.Paint(Gold)
      .Cylinder(0.17f, 0.09f, {{0, 0.85f, 0}})
      .Paint(Glass)
      .Cylinder(0.12f, 0.11f, {{0, 0.85f, 0}})
      .Pop();
}

void Stadium(BuildingModel& m) {
  m.Lot(2, 2, Stone);
  // The outlines run up the outside, over the rim and down the stands inside. Each starts at the
  // point where the last one ended, and a change to one end has to be made to the next start too.
  m.Segments(20).Paint(Cream).Lathe({{1.42f, 0}, {1.58f, 0.62f}});
  m.Paint(White).Lathe({{1.6f, 0.62f}, {1.6f, 0.7f}, {1.46f, 0.7f}});
  m.Paint(Red).Lathe({{1.46f, 0.7f}, {1.44f, 0.52f}, {1.3f, 0.5f}});
  m.Paint(Gold).Lathe({{1.3f, 0.5f}, {1.28f, 0.37f}, {1.14f, 0.35f}});
  m.Paint(Blue).Lathe({{1.14f, 0.35f}, {1.1f, 0.22f}});
  m.Paint(Orange).Disc(1.12f, {{0, 0.23f, 0}, {90, 0, 0}});
  // Floor, lines, grass and centre spot are stacked 0.01 apart, from 0.23 to 0.26. The halves of
  // the pitch stop 0.02 short of the middle, and the white beneath shows as the halfway line.
  m.Patch(White, {1.62f, 1.16f}, {0, 0}, 0.24f);
  for (const float half : {-0.39f, 0.39f}) m.Patch(Leaf, {0.74f, 1.06f}, {half, 0}, 0.25f);
  m.Paint(White).Disc(0.15f, {{0, 0.26f, 0}, {90, 0, 0}});
  // The wall leans outwards, and at the door's top, 0.4 up, its radius is about 1.52, half of this
  // block's 3.04.
  for (const Face face : {Front, Side}) m.Door({Vec3(3.04f)}, face, Blue, 0, {0.36f, 0.4f});
  // The corner at +x and -z has no mast, since it would stand between the camera and the pitch.
  for (const Vec2& corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
    const Vec3 foot(corner.x * 1.45f, 0, corner.y * 1.45f);
    m.Paint(Slate).Box({0.07f, 1.5f, 0.07f}, {foot + Vec3(0, 0.75f, 0)});
    m.Paint(Butter).Box({0.42f, 0.24f, 0.1f}, {foot + Vec3(0, 1.55f, 0), {0, -45, 0}});
  }
}

void Skyscraper(BuildingModel& m) {
  m.Lot(1, 1, Paving);
  const Block lower = m.Walls(Gold, {1.1f, 1.45f, 1.1f});
  m.FlatRoof(lower, White);
  m.Door(lower, Front, Purple, 0, {0.32f, 0.38f});
  m.Storeys(lower, 3, 3, 0.78f, 2);
  m.WindowRow(lower, Side, 3, 0.35f);
  // The floor lies 0.09 above the lower walls, which is the place on a flat roof where things
  // stand.
  const Block upper = m.Walls(Gold, {0.76f, 0.95f, 0.76f}, lower.Top(0.09f));
  m.Storeys(upper, 2, 2, 0.27f, 2);
  m.HipRoof(upper, Purple, 0.45f);
  // The roof's tip is 0.45 above the walls and the star's centre 0.68, so the star, with points of
  // 0.24, stands just on the tip.
  m.AddRotor(upper.Top(0.68f), axis::Up, 4)
      .Paint(Gold)
      .Extrude(MeshBuilder::StarOutline(5, 0.24f, 0.11f), 0.08f);
}

void Pagoda(BuildingModel& m) {
  m.Lot(1, 1, Paving);
  Vec3 floor(0);
  // Each tier's floor comes from the one below: 0, 0.68 and 1.36. The gold slab is 0.04 wider than
  // the roof on it and shows as a thin edge.
  for (const float side : {0.92f, 0.72f, 0.52f}) {
    const Block tier = m.Walls(Red, {side, 0.6f, side}, floor);
    m.Storeys(tier, 1, 1, 0.36f);
    m.Paint(Gold).Box({side + 0.42f, 0.04f, side + 0.42f}, {tier.Top()});
    m.Paint(Teal, Mint).Pyramid({side + 0.38f, 0.42f, side + 0.38f}, {tier.Top(0.23f)});
    floor = tier.Top(0.08f);
  }
  // After the loop, floor is 2.04, while the last roof goes up to 2.4. The spire begins at 2.29,
  // so its foot is hidden in the roof.
  m.Segments(8)
      .Paint(Gold)
      .Cone(0.07f, 0.5f, {floor + Vec3(0, 0.5f, 0)})
      .Sphere(0.09f, {floor + Vec3(0, 0.4f, 0)});
  m.Bush({0.58f, -0.58f}, 0.12f, Pink);
}

void Hotel(BuildingModel& m) {
  m.Lot(2, 1, Paving);
  const Block rooms = m.Walls(Rose, {1.9f, 1.75f, 0.95f}, {-0.65f, 0, 0.15f});
  m.FlatRoof(rooms, White);
  m.Storeys(rooms, 5, 2, 0.75f, 3);
  m.Door(rooms, Front, Gold, 0, {0.4f, 0.4f});
  // Hangs between the top of the door, at 0.4, and the first row of windows, at 0.75.
  m.Awning(rooms, Front, Purple, 0.56f);
  m.Dome(Gold, 0.34f, m.Drum(White, 0.36f, 0.16f, rooms.Top(0.09f)));
  m.Flag(Purple, rooms.Top(0.55f), 0.4f);
  m.Patch(White, {1.05f, 0.85f}, {1.1f, -0.2f});
  m.Patch(Water, {0.9f, 0.7f}, {1.1f, -0.2f}, 0.07f);
  // The ring's middle is 0.02 above the water, so its lower part is under the surface and it seems
  // to float.
  m.Segments(8).Paint(Red).Torus(0.1f, 0.04f, {{1.2f, 0.09f, -0.3f}});
  m.Parasol({0.85f, 0.45f}, Gold);
  m.SmallTree({1.45f, 0.48f}, 0.9f);
}

void Rocket(BuildingModel& m) {
  m.Lot(1, 1, Stone);
  const Vec3 pad = m.Drum(Slate, 0.62f, 0.14f);
  // Until the Pop, heights are measured from the top of the pad, 0.14 above the ground. The
  // outlines meet at (0.31, 1.6), where the white body passes into the red nose.
  m.Push({pad}).Paint(Orange).Lathe({{0.24f, 0}, {0.16f, 0.25f}});
  m.Paint(White).Lathe({{0.22f, 0.25f}, {0.36f, 0.65f}, {0.38f, 1.15f}, {0.31f, 1.6f}});
  m.Paint(Red).Lathe({{0.31f, 1.6f}, {0.19f, 1.95f}, {0, 2.25f}});
  // The fins keep the red of the nose. Their inner edge lies inside the body, so that no gap
  // shows, and their lowest point touches the pad.
  for (const float angle : {0, 90, 180, 270}) {
    m.Extrude({{0.26f, 0.35f}, {0.58f, 0}, {0.6f, 0.5f}, {0.34f, 0.95f}}, 0.07f, 0,
              {.rotation = {0, angle, 0}});
  }
  m.Portholes({0, 1.25f, 0}, 0.375f, 1);
  m.Portholes({0, 0.92f, 0}, 0.375f, 1);
  m.Pop();
  // A plain field that Push does not shift, so it is given from the middle of the lot: beside the
  // nozzle, on the corner towards the camera.
  m.smoke = Vec3(0.25f, 0.2f, -0.25f);
}

// A market stall under a striped awning, its crates full of fruit and a big apple for a sign.
void FruitStand(BuildingModel& m) {
  m.Lot(1, 1, Lawn);
  const Block stall = m.Walls(Cream, {0.92f, 0.78f, 0.62f}, {0, 0, 0.16f});
  m.GableRoof(stall, Side, Leaf, Cream, 0.32f);
  m.Window(stall, Front, {0, 0.5f}, {0.5f, 0.26f});
  m.Awning(stall, Front, Red, 0.66f);
  m.Paint(Wood).Box({0.9f, 0.24f, 0.24f}, {{0, 0.17f, -0.32f}});
  constexpr Color kFruit[] = {Red, Orange, Gold, Lawn, Purple, Pink};
  // Six fruits from -0.36 to 0.36, one for each colour; the step of 0.144 is a little less than
  // their width of 0.15, so they touch.
  for (int i = 0; i < 6; ++i) {
    const float x = -0.36f + 0.144f * i;
    m.Paint(kFruit[i]).Sphere(0.075f, {{x, 0.34f, -0.32f}});
  }
  // The ridge is 0.32 above the walls, and with the apple's radius of 0.24 that makes 0.56: it
  // rests right on the ridge.
  const Vec3 sign = stall.Top(0.56f);
  m.Paint(Red).Sphere(0.24f, {sign});
  m.Paint(Wood).Cylinder(0.025f, 0.14f, {sign + Vec3(0, 0.26f, 0)});
  m.Paint(Leaf).Box({0.16f, 0.03f, 0.08f}, {sign + Vec3(0.08f, 0.28f, 0), {0, 0, -25}});
  m.SmallTree({0.58f, 0.52f}, 0.8f, Leaf);
  m.Bush({-0.58f, -0.56f}, 0.12f, Pink);
}

}  // namespace

// AddToBuilding finds a building by the same name as is given here, so the two must be spelt
// alike. The order does not matter.
void RegisterLandmarks() {
  RegisterBuilding("FruitStand", FruitStand);
  RegisterBuilding("Windmill", Windmill);
  RegisterBuilding("Lighthouse", Lighthouse);
  RegisterBuilding("FireStation", FireStation);
  RegisterBuilding("School", School);
  RegisterBuilding("FerrisWheel", FerrisWheel);
  RegisterBuilding("Castle", Castle);
  RegisterBuilding("Circus", Circus);
  RegisterBuilding("Observatory", Observatory);
  RegisterBuilding("Stadium", Stadium);
  RegisterBuilding("Skyscraper", Skyscraper);
  RegisterBuilding("Pagoda", Pagoda);
  RegisterBuilding("Hotel", Hotel);
  RegisterBuilding("Rocket", Rocket);
}

}  // namespace CityBuilder::art
