// The town hall and the basic buildings.

#include "city/art/building_model.h"

namespace CityBuilder::art {
namespace {

using namespace paint;
using enum Face;

// Two wings around the square on which new citizens wait.
void TownHall(BuildingModel& m) {
  // The wings form an L whose open corner lies towards -z and +x, the two sides that the camera
  // sees, and the tower stands where they meet.
  m.Lot(2, 2, Paving);
  // Must stay clear of the walls: the west wing ends at x = -0.325 and the north wing begins at z
  // = 0.325.
  m.square = Bounds::FromCorners({0, -0.2f, -1.6f}, {1.6f, 0, 0});
  // The star lies 0.008 above this disc; at one height the two would flicker through each other.
  m.Segments(20).Paint(Peach).Disc(0.62f, {{0.85f, 0.058f, -0.85f}, {90, 0, 0}});
  m.Paint(Cream).Polygon(MeshBuilder::StarOutline(8, 0.52f, 0.28f), {{0.85f, 0.066f, -0.85f}, {90, 0, 0}});

  const Block north = m.Walls(Cream, {1.7f, 1.15f, 1.15f}, {0.65f, 0, 0.9f});
  const Block west = m.Walls(Cream, {1.15f, 1.15f, 1.7f}, {-0.9f, 0, -0.65f});
  // Each gable looks out over the free end of its wing, so that both are seen.
  m.GableRoof(north, Side, Red, Cream, 0.5f);
  m.GableRoof(west, Front, Red, Cream, 0.5f);
  m.Storeys(north, 4, 3, 0.88f);
  m.Storeys(west, 3, 4, 0.88f);
  // The ground floor gets whole rows at the gable ends alone. The long walls have doors, and the
  // loop below sets their windows around them.
  m.WindowRow(north, Side, 3, 0.4f, {0.17f, 0.3f});
  m.WindowRow(west, Front, 3, 0.4f, {0.17f, 0.3f});
  // Along the wall, x grows away from the tower on the north wing and towards it on the west wing,
  // so out mirrors the layout. The door stands 0.15 away from the middle of the wall, and the
  // windows at 0.62 and -0.32 are both 0.47 from it.
  for (const auto& [wing, face, out] : {std::tuple(north, Front, 1.f), std::tuple(west, Side, -1.f)}) {
    m.Door(wing, face, Purple, 0.15f * out, {0.36f, 0.52f});
    m.Window(wing, face, {0.62f * out, 0.4f}, {0.17f, 0.3f});
    m.Window(wing, face, {-0.32f * out, 0.4f}, {0.17f, 0.3f});
  }
  // Above the walls' 1.15, and so in the triangle of the gable, which goes up to 1.65.
  m.Window(north, Side, {0, 1.3f}, {0.14f, 0.14f});
  m.Window(west, Front, {0, 1.3f}, {0.14f, 0.14f});

  const Block tower = m.Walls(White, {1.15f, 2.5f, 1.15f}, {-0.6f, 0, 0.6f});
  // The band sits just over the ridges of the wings, at 1.65, and stands out 0.04 from the tower
  // all round.
  m.Paint(Gold).Box({1.23f, 0.07f, 1.23f}, {{-0.6f, 1.72f, 0.6f}});
  m.Clock(tower, Front, 2.1f, 0.23f);
  m.Clock(tower, Side, 2.1f, 0.23f);
  m.HipRoof(tower, Red, 0.9f);
  m.Segments(8).Paint(Gold).Sphere(0.1f, {tower.Top(0.95f)});
  m.Flag(Purple, tower.Top(0.95f), 0.55f);
  // Both beds fill the strip between the end of a wing, at 1.5, and the edge of the lot, at 1.72.
  m.Flowers({-1.45f, -1.61f}, {-0.35f, -1.61f}, 6);
  m.Flowers({1.61f, 0.35f}, {1.61f, 1.45f}, 6);
}

void Cottage(BuildingModel& m) {
  m.Lot(1, 1, Lawn);
  const Block house = m.Walls(Cream, {1, 0.68f, 0.9f}, {-0.08f, 0, 0.12f});
  m.GableRoof(house, Side, Red, Cream, 0.45f);
  m.Door(house, Front, Blue, -0.2f);
  m.Window(house, Front, {0.22f, 0.36f}, {0.24f, 0.2f});
  m.WindowRow(house, Side, 2, 0.38f);
  m.Window(house, Side, {0, 0.82f}, {0.12f, 0.12f});
  // Starts at 0.85, under the slope of the roof, so that no gap shows at its foot.
  m.Chimney({-0.3f, 0.85f, 0.2f}, 0.5f);
  // Leads from the edge of the lot to the door: the house stands at x = -0.08 and the door 0.2 to
  // the left, which gives -0.28. The fence begins at 0 to leave the path open.
  m.Patch(Paving, {0.26f, 0.38f}, {-0.28f, -0.53f});
  m.Fence({0, -0.66f}, {0.66f, -0.66f});
  m.Bush({0.56f, -0.4f});
}

void Townhouse(BuildingModel& m) {
  m.Lot(1, 1, Paving);
  const Block house = m.Walls(Rose, {0.98f, 1.15f, 0.98f}, {-0.05f, 0, 0.05f});
  m.HipRoof(house, Purple, 0.62f);
  m.Storeys(house, 2, 2, 0.86f);
  // Just the side gets a row at this height, as the front shares its ground floor with the door.
  m.WindowRow(house, Side, 2, 0.4f);
  m.Door(house, Front, Purple, -0.22f);
  m.Window(house, Front, {0.22f, 0.4f});
  m.Bush({0.56f, -0.56f});
  m.Flowers({0.58f, -0.2f}, {0.58f, 0.45f}, 4);
}

void Bakery(BuildingModel& m) {
  m.Lot(1, 1, Paving);
  const Block shop = m.Walls(Butter, {1, 0.92f, 0.95f}, {-0.1f, 0, 0.12f});
  m.FlatRoof(shop, Orange);
  m.Door(shop, Front, Wood, -0.28f);
  m.Window(shop, Front, {0.17f, 0.3f}, {0.42f, 0.26f});
  m.Window(shop, Side, {0, 0.3f}, {0.62f, 0.26f});
  m.Awning(shop, Front, Red, 0.7f);
  m.Awning(shop, Side, Red, 0.7f);
  // A doughnut for a sign, tilted and turned by 45 degrees to face the corner between the two seen
  // walls. The pink ring is slimmer but moved by 0.035, so it stands out 0.025 on the near side
  // and is hidden on the far one.
  m.Push({shop.Top(0.42f), {75, -45, 0}}).Segments(12);
  m.Paint(Peach).Torus(0.23f, 0.12f);
  m.Paint(Pink).Torus(0.23f, 0.11f, {{0, -0.035f, 0}}).Pop();
}

void Chalet(BuildingModel& m) {
  m.Lot(1, 1, Lawn);
  // The walls are just 0.28 high and the roof 1, so the door reaches up into the gable, and the
  // window and the balcony are wholly in it.
  const Block cabin = m.Walls(Peach, {1, 0.28f, 1.02f}, {-0.05f, 0, 0.08f});
  m.GableRoof(cabin, Front, Teal, Peach, 1);
  m.Door(cabin, Front, Wood, 0, {0.26f, 0.4f});
  m.Window(cabin, Front, {0, 0.76f}, {0.16f, 0.18f});
  m.Paint(Wood).Box({0.7f, 0.05f, 0.14f}, {{-0.05f, 0.56f, -0.49f}});
  m.Chimney({0.2f, 0.7f, 0.3f}, 0.55f);
  m.Segments(7).Paint(Leaf).Cone(0.16f, 0.5f, {{0.55f, 0.3f, -0.55f}});
  m.Patch(Paving, {0.3f, 0.28f}, {-0.05f, -0.58f});
}

void TurretHouse(BuildingModel& m) {
  m.Lot(1, 1, Lawn);
  const Block wing = m.Walls(Lilac, {0.75f, 0.68f, 0.8f}, {-0.25f, 0, -0.1f});
  m.GableRoof(wing, Front, Pink, Lilac, 0.35f);
  m.Door(wing, Front, Pink);
  // The drum cuts into the wing, so no gap is left between them. Its radius of 0.36 has to be
  // given again to the portholes, or they would float or sink in.
  const Vec3 top = m.Drum(White, 0.36f, 1.2f, {0.26f, 0, 0.18f});
  m.Portholes(top - Vec3(0, 0.26f, 0), 0.36f, 3);
  m.Portholes(top - Vec3(0, 0.72f, 0), 0.36f, 2);
  m.ConeRoof(Pink, 0.48f, 0.75f, top);
  m.Flowers({0.25f, -0.58f}, {0.6f, -0.35f}, 3);
}

void Villa(BuildingModel& m) {
  m.Lot(1, 1, Paving);
  const Block ground = m.Walls(White, {1.2f, 0.55f, 0.75f}, {0, 0, 0.25f});
  m.FlatRoof(ground, Orange);
  m.Door(ground, Front, Slate, -0.38f);
  m.Window(ground, Front, {0.18f, 0.28f}, {0.6f, 0.28f});
  m.Window(ground, Side, {0, 0.3f}, {0.46f, 0.24f});
  // Stands 0.08 above the lower walls, on their flat roof, and juts out 0.15 beyond their front.
  const Block upper = m.Walls(White, {0.7f, 0.46f, 0.85f}, {-0.24f, 0.63f, 0.15f});
  m.FlatRoof(upper, Slate);
  m.Window(upper, Front, {0, 0.23f}, {0.48f, 0.22f});
  m.Window(upper, Side, {0, 0.23f}, {0.6f, 0.22f});
  m.Patch(White, {0.78f, 0.44f}, {0.24f, -0.44f});
  // Smaller than the white patch by 0.05 on each side, which leaves the rim of the pool, and 0.008
  // higher so that it covers the middle.
  m.Patch(Water, {0.68f, 0.34f}, {0.24f, -0.44f}, 0.07f);
  m.Bush({-0.58f, -0.56f}, 0.12f);
}

void Apartments(BuildingModel& m) {
  m.Lot(1, 1, Paving);
  const Block flats = m.Walls(Sky, {1.05f, 1.75f, 1}, {-0.05f, 0, 0.05f});
  m.FlatRoof(flats, Blue);
  m.Storeys(flats, 3, 3, 0.72f, 3);
  m.Door(flats, Front, Orange);
  m.WindowRow(flats, Side, 3, 0.32f);
  // One balcony for each of the three storeys, the first 0.13 below the row at 0.72. The heights
  // are listed by hand, so they must follow any change to the storeys.
  for (const float height : {0.59f, 0.99f, 1.39f})
    m.Paint(Blue).Box({0.7f, 0.09f, 0.1f}, {{-0.05f, height, -0.5f}});
  // Evaluated from the inside out: the drum is drawn first and gives its top, on which the roof
  // then sits.
  m.ConeRoof(Orange, 0.2f, 0.14f, m.Drum(Wood, 0.16f, 0.24f, flats.Top(0.09f) + Vec3(-0.15f, 0, 0.15f)));
  m.Bush({0.57f, -0.57f});
}

void Cafe(BuildingModel& m) {
  m.Lot(1, 1, Peach);
  const Block cafe = m.Walls(Mint, {1.1f, 0.8f, 0.7f}, {-0.08f, 0, 0.28f});
  m.FlatRoof(cafe, Teal);
  m.Door(cafe, Front, Teal, -0.34f);
  m.Window(cafe, Front, {0.16f, 0.32f}, {0.52f, 0.26f});
  m.Window(cafe, Side, {0, 0.38f}, {0.42f, 0.3f});
  m.Awning(cafe, Front, Teal, 0.68f);
  // A cup on its saucer, drawn in a frame on the roof. The outline runs in from the saucer's edge,
  // up the cup and across to the axis at 0.36, which closes it; the coffee lies 0.01 above that.
  m.Push({cafe.Top(0.1f)}).Segments(12).Paint(White);
  m.Lathe({{0.3f, 0}, {0.14f, 0.04f}, {0.23f, 0.16f}, {0.25f, 0.36f}, {0, 0.36f}});
  m.Torus(0.09f, 0.03f, {{0.2f, 0.22f, 0.2f}, {90, -45, 0}});
  m.Paint(Wood.Darker(0.3f)).Disc(0.2f, {{0, 0.37f, 0}, {90, 0, 0}}).Pop();
  // Just above the coffee, whose height is 0.1 + 0.37 over the walls.
  m.smoke = cafe.Top(0.5f);
  m.Parasol({0.45f, -0.48f}, Orange);
}

void Florist(BuildingModel& m) {
  m.Lot(1, 1, Lawn);
  const Block shop = m.Walls(Butter, {0.66f, 0.95f, 0.9f}, {-0.3f, 0, 0.12f});
  m.GableRoof(shop, Front, Blue, Butter, 0.38f);
  m.Door(shop, Front, Red);
  m.Window(shop, Front, {0, 0.78f}, {0.24f, 0.2f});
  // Begins 0.01 beyond the shop's wall, so that the two walls do not share a plane.
  const Block glasshouse = m.Walls(White, {0.56f, 0.42f, 0.8f}, {0.32f, 0, 0.12f});
  m.GableRoof(glasshouse, Side, Sky, White, 0.22f);
  m.WindowRow(glasshouse, Front, 2, 0.23f);
  m.WindowRow(glasshouse, Side, 3, 0.23f);
  m.Flowers({0, -0.44f}, {0.6f, -0.44f}, 4);
  m.Flowers({0.6f, -0.62f}, {0, -0.62f}, 5);
}

void Terrace(BuildingModel& m) {
  m.Lot(2, 1, Paving);
  const Color walls[] = {Peach, Mint, Lilac};
  const Color roofs[] = {Orange, Teal, Purple};
  for (int i = 0; i < 3; ++i) {
    // Centres 1.02 apart with walls 1 wide leave a slit of 0.02 between the houses. The middle one
    // is 0.2 higher, which breaks the line of the roofs.
    const Block house = m.Walls(walls[i], {1, i == 1 ? 1.25f : 1.05f, 0.98f}, {(i - 1) * 1.02f, 0, 0.1f});
    m.GableRoof(house, Front, roofs[i], walls[i], 0.42f);
    m.Door(house, Front, roofs[i], -0.22f);
    m.Window(house, Front, {0.22f, 0.36f});
    m.Storeys(house, 2, 2, 0.82f);
    m.WindowRow(house, Side, 2, 0.36f);
    m.Bush({house.base.x + 0.25f, -0.56f}, 0.11f);
  }
}

void Market(BuildingModel& m) {
  m.Lot(1, 2, Paving);
  const Block hall = m.Walls(Brick, {1.1f, 0.85f, 1.4f}, {-0.08f, 0, 0.9f});
  m.GableRoof(hall, Front, Slate, Cream, 0.45f);
  m.Door(hall, Front, Gold, 0, {0.4f, 0.52f});
  m.WindowRow(hall, Side, 3, 0.42f, {0.24f, 0.34f});
  m.Clock(hall, Front, 0.98f, 0.11f);
  const Color stripes[] = {Red, Blue};
  for (int i = 0; i < 2; ++i) {
    // The stalls stand at z = -1.25 and -0.4, each 0.66 deep, so the second ends at -0.07, short
    // of the hall at 0.2.
    const Block stall = m.Walls(Wood, {0.55f, 0.24f, 0.66f}, {-0.1f, 0, -1.25f + i * 0.85f});
    // The taller back overlaps the counter from behind and carries the awning, which hangs out
    // over the fruit.
    const Block back = m.Walls(Cream, {0.3f, 0.68f, 0.66f}, stall.base - Vec3(0.3f, 0, 0));
    m.Awning(back, Side, stripes[i], 0.66f);
    m.FlatRoof(back, stripes[i]);
    for (int fruit = 0; fruit < 3; ++fruit) {
      // The centres are 0.05 above the counter with a radius of 0.09, so the fruit sinks in a
      // little and looks piled up.
      m.Segments(6)
          .Paint(fruit == 1 ? Leaf : Orange)
          .Sphere(0.09f, {stall.Top(0.05f) + Vec3(0.15f, 0, (fruit - 1) * 0.2f)});
    }
  }
  m.Bush({0.52f, -1.52f});
}

void Farm(BuildingModel& m) {
  m.Lot(2, 1, Lawn);
  const Block barn = m.Walls(Red, {1.1f, 0.78f, 1.1f}, {-0.35f, 0, 0.06f});
  m.GableRoof(barn, Front, Slate, Red, 0.5f);
  m.Door(barn, Front, Wood, 0, {0.46f, 0.52f});
  m.Window(barn, Front, {0, 0.9f}, {0.15f, 0.15f});
  m.WindowRow(barn, Side, 2, 0.42f);
  m.Dome(Blue, 0.35f, m.Drum(Cream, 0.33f, 1.25f, {-1.3f, 0, -0.1f}));
  m.Patch(Wood, {1.05f, 1.1f}, {1.05f, 0});
  for (int row = 0; row < 3; ++row) {
    for (int plant = 0; plant < 3; ++plant) {
      // Rows at x = 0.72, 1.05 and 1.38 and plants 0.34 apart keep the crop centred on the bed,
      // whose middle is (1.05, 0).
      m.Bush({0.72f + row * 0.33f, (plant - 1) * 0.34f}, 0.1f, row == 1 ? Orange : Leaf);
    }
  }
  // Two sides are enough, the ones towards the camera; they meet at the corner (1.65, -0.65).
  m.Fence({0.45f, -0.65f}, {1.65f, -0.65f});
  m.Fence({1.65f, -0.65f}, {1.65f, 0.65f});
}

}  // namespace

// Files the designs without carrying them out. A name here becomes the template key
// "Buildings/<name>", so renaming one changes the key that other code must ask for.
void RegisterHouses() {
  RegisterBuilding("TownHall", TownHall);
  RegisterBuilding("Cottage", Cottage);
  RegisterBuilding("Townhouse", Townhouse);
  RegisterBuilding("Bakery", Bakery);
  RegisterBuilding("Chalet", Chalet);
  RegisterBuilding("TurretHouse", TurretHouse);
  RegisterBuilding("Villa", Villa);
  RegisterBuilding("Apartments", Apartments);
  RegisterBuilding("Cafe", Cafe);
  RegisterBuilding("Florist", Florist);
  RegisterBuilding("Terrace", Terrace);
  RegisterBuilding("Market", Market);
  RegisterBuilding("Farm", Farm);
}

}  // namespace CityBuilder::art
