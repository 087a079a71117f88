/*
 * Models the power-ups in code from painted primitives. Each mesh goes through Mesh::Shared under
 * a key of its own, so one built shape serves all who ask for it, and a new shape needs a new key.
 * A Paint stays in force for the primitives after it until the next Paint. Sparks returns fresh
 * settings with each call, which the caller may change freely.
 */
#include "pieces/layers/powerups/powerup_models.h"

#include "engine/render/mesh_builder.h"
#include "look/theme.h"

namespace powerup_models {

namespace {

constexpr Color kRed = Color::Hex(0xf5333f);
constexpr Color kDarkRed = Color::Hex(0xc21f3a);
constexpr Color kAmber = Color::Hex(0xffa51f);
// Tips a cylinder, which stands along y, by 90 degrees about x so that its flat end faces the
// viewer.
constexpr Vec3 kFacing{90, 0, 0};

}  // namespace

Mesh Dynamite() {
  return Mesh::Shared("Powerups/Dynamite", [] {
    MeshBuilder mesh;
    mesh.Segments(12);
    for (const float x : {-0.3f, 0.f, 0.3f}) {
      // The middle stick is the taller one, so its cap sits at 0.5 and those beside it at 0.43.
      const float height = x == 0 ? 1 : 0.86f;
      mesh.Paint(kDarkRed, kRed).RoundedCylinder(0.17f, height, 0.05f, {{x, 0, 0}});
      mesh.Paint(look::Cream).Cylinder(0.12f, 0.04f, {{x, height / 2, 0}});
    }
    // The sticks reach 0.3 + 0.17 = 0.47 to each side, and the band reaches 0.495, so it wraps all
    // three.
    mesh.Paint(look::Gold).RoundedBox({0.99f, 0.2f, 0.38f}, 0.08f);
    mesh.Paint(look::Sand).Rod({0, 0.5f, 0}, {0.03f, 0.62f, 0}, 0.03f);
    mesh.Rod({0.03f, 0.62f, 0}, kDynamiteFuseTip, 0.03f);
    return mesh.Build();
  });
}

Mesh Rocket() {
  return Mesh::Shared("Powerups/Rocket", [] {
    MeshBuilder mesh;
    // Flattens the body, nose and nozzle to 0.7 of their depth. The Pop below ends this, so the
    // fins keep their own thickness.
    mesh.Push({.scale = {1, 1, 0.7f}});
    mesh.Paint(look::Cream, look::White)
        .Lathe({{0, -0.4f}, {0.24f, -0.4f}, {0.34f, -0.2f}, {0.36f, 0.02f}, {0.31f, 0.26f}, {0, 0.26f}});
    // The nose starts at 0.25, just under the body's top at 0.26, so no gap shows between them.
    mesh.Paint(kRed).Lathe({{0, 0.25f}, {0.33f, 0.25f}, {0.22f, 0.46f}, {0, 0.68f}});
    mesh.Paint(kAmber, look::Gold).Frustum(0.22f, 0.15f, 0.14f, {{0, -0.46f, 0}});
    mesh.Pop().Paint(kDarkRed, kRed);
    for (const float side : {-1.f, 1.f}) {
      mesh.Extrude(
          {{0.3f * side, 0.05f}, {0.53f * side, -0.24f}, {0.53f * side, -0.52f}, {0.2f * side, -0.34f}},
          0.12f, 0.03f);
    }
    return mesh.Build();
  });
}

Mesh Star() {
  return Mesh::Shared("Powerups/Star", [] {
    MeshBuilder mesh;
    // The amber star is wider but thinner than the gold one, so it shows only as a rim around it.
    mesh.Paint(kAmber).Extrude(MeshBuilder::StarOutline(5, 0.68f, 0.4f), 0.16f, 0.04f);
    mesh.Paint(look::Gold, Color::Hex(0xfff08a))
        .Extrude(MeshBuilder::StarOutline(5, 0.6f, 0.35f), 0.3f, 0.07f);
    return mesh.Build();
  });
}

Mesh Jar() {
  return Mesh::Shared("Powerups/Jar", [] {
    MeshBuilder mesh;
    mesh.Paint(kAmber, look::Gold).RoundedCylinder(0.29f, 0.17f, 0.05f, {{0, 0.48f, 0}});
    mesh.Paint(look::Pink).Torus(0.28f, 0.045f, {{0, 0.38f, 0}});
    mesh.Paint(Color::Hex(0xbfeaff)).RoundedCylinder(0.33f, 0.07f, 0.03f, {{0, -0.47f, 0}});
    return mesh.Build();
  });
}

Mesh JarGlass() {
  return Mesh::Shared("Powerups/JarGlass", [] {
    // The glass is see-through and needs a transparent material, so it cannot be part of the solid
    // jar mesh.
    return MeshBuilder()
        .Paint(Color::Hex(0xbfeaff).WithAlpha(0.55f))
        .Lathe({{0.3f, -0.46f}, {0.47f, -0.32f}, {0.52f, -0.05f}, {0.48f, 0.2f}, {0.27f, 0.38f}},
               {.scale = {1, 1, 0.6f}})
        .Build();
  });
}

Mesh Coin() {
  return Mesh::Shared("Powerups/Coin", [] {
    MeshBuilder mesh;
    mesh.Segments(24).Paint(kAmber).RoundedCylinder(0.47f, 0.2f, 0.04f, {.rotation = kFacing});
    mesh.Paint(look::Gold).Torus(0.42f, 0.09f, {{0, 0, -0.08f}, kFacing});
    return mesh.Build();
  });
}

ParticleSettings Sparks(float rate, float size) {
  ParticleSettings sparks;
  sparks.loop = true;
  sparks.rate = rate;
  sparks.lifetime = {0.2f, 0.4f};
  sparks.speed = {0.3f, 1};
  // Each spark takes a size between 60 and 100 percent: for 0.6, from 0.36 to 0.6.
  sparks.size = {size * 0.6f, size};
  sparks.sizeOverLife = {1, 0.8f, 0};
  sparks.palette = {look::Gold, look::Orange, look::Cream};
  sparks.sprites = {Sprite::Find("particles/spark")};
  return sparks;
}

}  // namespace powerup_models
