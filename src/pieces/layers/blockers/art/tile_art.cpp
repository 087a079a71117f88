/*
 * Builds the meshes that tiled blockers of grass and planters share: a flat slab for the ground
 * and a growth mesh laid over it. Both kinds of ground go through Ground, and the growth meshes
 * place tufts, flowers and buds at the points Spots gives. Each mesh is asked for by a key made
 * from what sets it apart, so a new parameter that alters a shape has to enter its key as well.
 */
#include "pieces/layers/blockers/art/tile_art.h"

#include "engine/render/mesh_builder.h"
#include "look/theme.h"

using PieceLayerTiledRendererHelper::EVisualType;
using PieceLayerTiledRendererHelper::Outline;

namespace {

// Half of the slab's 0.8 depth. Smaller z is nearer the player, so details subtract a little more
// to lie on top.
constexpr float kFront = -0.4f;

// Laid out like the spots of a die, so that they can be counted at a glance.
std::vector<Vec2> Spots(int count) {
  constexpr float kOut = 0.2f;
  std::vector<Vec2> spots;
  // An odd count takes the centre and the rest come in diagonal pairs: 3 is the centre and one
  // diagonal, 4 is the corners alone. Counts above 5 add no more spots.
  if (count % 2 == 1) spots.emplace_back(0, 0);
  if (count >= 2) spots.insert(spots.end(), {{-kOut, -kOut}, {kOut, kOut}});
  if (count >= 4) spots.insert(spots.end(), {{-kOut, kOut}, {kOut, -kOut}});
  return spots;
}

void AddFlower(MeshBuilder& mesh, Vec2 place, float radius, Color petals) {
  mesh.Segments(10).Paint(petals);
  // Five petals, at 90, 162, 234, 306 and 378 degrees; the next step reaches 450 and ends the
  // loop.
  for (float degrees = 90; degrees < 450; degrees += 72) {
    const Vec2 outwards{std::cos(degrees * math::DegToRad), std::sin(degrees * math::DegToRad)};
    mesh.Disc(radius * 0.42f, {Vec3(place + outwards * radius * 0.6f, kFront - 0.06f)});
  }
  // The heart lies 0.01 in front of the petals, so that it covers their inner ends.
  mesh.Paint(look::Gold).Disc(radius * 0.33f, {Vec3(place, kFront - 0.07f)});
}

// A fan of blades that rises from `root`.
void AddTuft(MeshBuilder& mesh, Vec2 root, float height) {
  for (float degrees : {-32.f, 0.f, 32.f}) {
    mesh.Polygon({{0, 0}, {0.045f, height / 2}, {0, height}, {-0.045f, height / 2}},
                 {Vec3(root, kFront - 0.04f), {0, 0, degrees}});
  }
}

Mesh Ground(std::string_view name, EVisualType shape, Color rim, Color middle, float rimWidth,
            float cornerRadius) {
  // Colours and widths are not in the key, so one name must stand for one set of them.
  return Mesh::Shared(fmt::format("Tiles/{}{}", name, int(shape)), [=] {
    MeshBuilder mesh;
    mesh.Paint(rim).Extrude(Outline(shape, 0.01f, cornerRadius), -2 * kFront);
    mesh.Paint(middle).Polygon(Outline(shape, rimWidth, cornerRadius * 0.7f), {{0, 0, kFront - 0.02f}});
    return mesh.Build();
  });
}

}  // namespace

namespace tile_art {

Mesh Turf(EVisualType shape) {
  return Ground("Turf", shape, Color::Hex(0x2c9632), look::Green, 0.08f, 0.24f);
}

Mesh GrassGrowth(int health, int leafSet) {
  return Mesh::Shared(fmt::format("Tiles/Grass{}_{}", health, leafSet), [=] {
    MeshBuilder mesh;
    for (int tuft = 0; tuft < 3; ++tuft) {
      // Tufts stand 120 degrees apart and each leaf set turns them by 40, so set 3 would fall on
      // the places of set 0.
      const float angle = float(tuft * 120 + leafSet * 40) * math::DegToRad;
      mesh.Paint(Color::Hex(0x2c9632), Color::Hex(0xc4f77e));
      AddTuft(mesh, {0.23f * std::cos(angle), 0.23f * std::sin(angle) - 0.13f}, 0.3f);
    }
    // Health 3 gives two flowers and health 1 gives none.
    for (Vec2 spot : Spots(health - 1)) AddFlower(mesh, spot, 0.19f, look::White);
    return mesh.Build();
  });
}

Mesh Planter(EVisualType shape) {
  return Ground("Planter", shape, Color::Hex(0xf08a62), Color::Hex(0x63402a), 0.12f, 0.14f);
}

Mesh PlanterGrowth(int health) {
  return Mesh::Shared(fmt::format("Tiles/Flowers{}", health), [=] {
    constexpr Color kPetals = Color::Hex(0xff7ab8);
    MeshBuilder mesh;
    if (health == 1) {
      AddFlower(mesh, {0, 0}, 0.36f, kPetals);
      return mesh.Build();
    }
    for (Vec2 spot : Spots(health)) {
      AddTuft(mesh.Paint(look::Green), spot + Vec2(0, -0.13f), 0.27f);
      mesh.Segments(8).Paint(kPetals).Sphere(0.09f, {Vec3(spot, kFront - 0.08f)});
    }
    return mesh.Build();
  });
}

}  // namespace tile_art
