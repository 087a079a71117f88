#include "pieces/layers/blockers/art/blocker_art.h"

#include "engine/render/mesh_builder.h"
#include "look/theme.h"

namespace {

constexpr Color kWood = Color::Hex(0xe3a057);
constexpr Color kDarkWood = Color::Hex(0x9a5a28);
constexpr Color kPaleWood = Color::Hex(0xffdca0);
constexpr Color kSteel = Color::Hex(0xcfdaee);
constexpr Color kDarkSteel = Color::Hex(0x74829f);
constexpr Color kFrost = Color::Hex(0xf2fcff);
constexpr Color kIce = Color::Hex(0x9fe4ff);
constexpr Color kDeepGold = Color::Hex(0xf09a12);

// Turns a shape that stands along y towards the player.
constexpr Vec3 kFacing{90, 0, 0};

Mesh Model(std::string_view name, const std::function<void(MeshBuilder&)>& compose) {
  return Mesh::Shared(fmt::format("Blockers/{}", name), [&compose] {
    MeshBuilder builder;
    compose(builder.Segments(14));
    return builder.Build();
  });
}

Vec3 OnCircle(float degrees, float radius, float z) {
  return {radius * std::cos(degrees * math::DegToRad), radius * std::sin(degrees * math::DegToRad), z};
}

void AddFrame(MeshBuilder& mesh, float width, float z) {
  for (float side : {-1.f, 1.f}) {
    const float offset = side * (0.49f - width / 2);
    mesh.RoundedBox({width, 0.98f, 0.1f}, 0.035f, {{offset, 0, z}});
    mesh.RoundedBox({0.98f, width, 0.1f}, 0.035f, {{0, offset, z - 0.01f}});
  }
}

void AddRivets(MeshBuilder& mesh, float offset, float z) {
  for (float x : {-offset, offset}) {
    for (float y : {-offset, offset}) mesh.Segments(8).Sphere(0.045f, {{x, y, z}});
  }
}

// A board nailed across a face.
Mesh Plank(std::string_view name, Color color, float degrees, float z) {
  return Model(name, [=](MeshBuilder& mesh) {
    mesh.Push({{0, 0, z}, {0, 0, degrees}});
    mesh.Paint(color).RoundedBox({1.1f, 0.2f, 0.07f}, 0.03f);
    mesh.Paint(look::Brown).Disc(0.035f, {{-0.44f, 0, -0.04f}}).Disc(0.035f, {{0.44f, 0, -0.04f}});
  });
}

// A band round something upright.
Mesh Hoop(std::string_view name, Color color, float radius, float y, float height = 0.11f) {
  return Model(name, [=](MeshBuilder& mesh) {
    mesh.Paint(color).RoundedCylinder(radius, height, 0.03f, {{0, y, 0}});
  });
}

// A ring that faces the player.
Mesh Ring(std::string_view name, Color color, float radius, float tube, float z) {
  return Model(name, [=](MeshBuilder& mesh) { mesh.Paint(color).Torus(radius, tube, {{0, 0, z}, kFacing}); });
}

Mesh Padlock(std::string_view name, Vec3 place) {
  return Model(name, [=](MeshBuilder& mesh) {
    mesh.Push({place}).Paint(kSteel).Torus(0.085f, 0.028f, {{0, 0.11f, 0}, kFacing});
    mesh.Paint(look::Red).RoundedBox({0.28f, 0.22f, 0.12f}, 0.05f);
    mesh.Paint(look::Ink).Disc(0.04f, {{0, 0, -0.065f}});
  });
}

Mesh FrostCrystals(std::string_view name, float firstAngle, float lastAngle) {
  return Model(name, [=](MeshBuilder& mesh) {
    mesh.Faceted().Segments(5).Paint(kIce, kFrost);
    for (float angle = firstAngle; angle <= lastAngle; angle += 30) {
      mesh.Sphere(0.15f, {OnCircle(angle, 0.43f, -0.35f), {angle, 20, angle}});
    }
  });
}

}  // namespace

namespace blocker_art {

BlockerArt Box() {
  const Mesh body = Model("Box", [](MeshBuilder& mesh) {
    mesh.Paint(kDarkWood).Box({0.92f, 0.92f, 0.7f});
    mesh.Paint(Color::Hex(0xc47c3a));
    for (float y : {-0.24f, 0.f, 0.24f}) mesh.Box({0.8f, 0.21f, 0.04f}, {{0, y, -0.36f}});
    AddFrame(mesh.Paint(kWood), 0.15f, -0.38f);
  });
  const Mesh irons = Model("BoxIrons", [](MeshBuilder& mesh) {
    AddFrame(mesh.Paint(kSteel), 0.13f, -0.54f);
    AddRivets(mesh.Paint(kDarkSteel), 0.42f, -0.6f);
  });
  return {body,
          {Plank("BoxPlank1", kPaleWood, 45, -0.45f), Plank("BoxPlank2", kPaleWood, -45, -0.5f), irons},
          {kWood, kDarkWood, kPaleWood}};
}

BlockerArt PaperBox() {
  constexpr Color kCard = Color::Hex(0xf0cf9c);
  const Mesh body = Model("PaperBox", [=](MeshBuilder& mesh) {
    mesh.Paint(kCard.Darker(0.12f), kCard).RoundedBox({0.98f, 0.98f, 0.8f}, 0.06f);
    mesh.Paint(kDarkWood).Quad({0.9f, 0.025f}, {{0, 0.28f, -0.405f}});
    mesh.Paint(look::White).Quad({0.26f, 0.2f}, {{0.27f, -0.29f, -0.405f}});
    mesh.Paint(look::Brown)
        .Polygon({{-0.39f, -0.26f}, {-0.29f, -0.14f}, {-0.19f, -0.26f}}, {{0, 0, -0.405f}});
    mesh.Quad({0.07f, 0.14f}, {{-0.29f, -0.32f, -0.405f}});
  });
  const auto tape = [](std::string_view name, Color color, Vec3 size) {
    return Model(name, [=](MeshBuilder& mesh) { mesh.Paint(color).Box(size); });
  };
  return {body,
          {tape("PaperTape1", look::Red, {0.2f, 1, 0.84f}), tape("PaperTape2", look::Blue, {1, 0.2f, 0.88f})},
          {kCard, look::Cream}};
}

BlockerArt Fan() {
  constexpr Color kCase = Color::Hex(0x3fd0c0);
  const Mesh body = Model("Fan", [=](MeshBuilder& mesh) {
    mesh.Paint(kCase).RoundedBox({0.98f, 0.98f, 0.6f}, 0.14f);
    mesh.Paint(look::Ink).Disc(0.41f, {{0, 0, -0.31f}});
  });
  const Mesh guard = Model("FanGuard", [](MeshBuilder& mesh) {
    mesh.Paint(look::Red).Segments(6);
    for (float angle : {45.f, 135.f})
      mesh.Rod(OnCircle(angle, 0.52f, -0.5f), OnCircle(angle, -0.52f, -0.5f), 0.05f);
  });
  return {body, {Ring("FanRim", look::Gold, 0.39f, 0.06f, -0.4f), guard}, {kCase, look::White}};
}

Mesh FanBlades() {
  return Model("FanBlades", [](MeshBuilder& mesh) {
    mesh.Paint(look::White);
    for (float angle : {0.f, 120.f, 240.f}) {
      mesh.Sphere(0.18f, {OnCircle(angle, 0.2f, -0.35f), {0, 0, angle + 25}, {1, 0.65f, 0.2f}});
    }
    mesh.Paint(look::Orange).Sphere(0.08f, {{0, 0, -0.38f}});
  });
}

Mesh MetalBox() {
  return Model("MetalBox", [](MeshBuilder& mesh) {
    mesh.Paint(kDarkSteel).RoundedBox({0.99f, 0.99f, 0.8f}, 0.08f);
    mesh.Paint(kDarkSteel.Lighter(0.25f), kSteel).RoundedBox({0.8f, 0.8f, 0.12f}, 0.05f, {{0, 0, -0.4f}});
    AddRivets(mesh.Paint(look::Night), 0.28f, -0.46f);
  });
}

BlockerArt Barrel() {
  constexpr Color kStave = Color::Hex(0xcf7436);
  const Mesh body = Model("Barrel", [=](MeshBuilder& mesh) {
    mesh.Paint(kDarkWood.Darker(0.3f)).Sphere(0.42f, {.scale = {1, 1, 0.5f}});
    // Staves, each a slice that bulges in the middle.
    for (int stave = -2; stave <= 2; ++stave) {
      const float x = 0.19f * float(stave);
      std::vector<Vec2> outline;
      for (float edge : {-1.f, 1.f}) {
        for (float y : {-0.45f, -0.24f, 0.f, 0.24f, 0.45f}) {
          outline.emplace_back((x + edge * 0.09f) * (1 - 1.3f * y * y), y * edge);
        }
      }
      mesh.Paint(stave % 2 ? kStave : kStave.Lighter(0.15f))
          .Extrude(outline, 0.7f - std::abs(x) * 0.7f, 0.025f);
    }
    mesh.Paint(kDarkWood);
    for (float y : {-0.43f, 0.43f}) mesh.RoundedCylinder(0.38f, 0.09f, 0.03f, {{0, y, 0}});
  });
  return {body,
          {Hoop("BarrelHoop1", kSteel, 0.5f, 0), Hoop("BarrelHoop2", kSteel, 0.47f, 0.23f),
           Hoop("BarrelHoop3", kSteel, 0.47f, -0.23f)},
          {kStave, kDarkWood, kWood}};
}

BlockerArt Trunk() {
  const Mesh body = Model("Trunk", [](MeshBuilder& mesh) {
    mesh.Paint(kWood).RoundedCylinder(0.47f, 0.7f, 0.05f, {.rotation = kFacing});
    for (int ring = 0; ring < 5; ++ring) {
      const float step = float(ring);
      mesh.Paint(ring % 2 ? kWood : kPaleWood)
          .Disc(0.4f - 0.08f * step, {{0.01f * step, 0, -0.355f - 0.003f * step}});
    }
  });
  const Mesh moss = Model("TrunkMoss", [](MeshBuilder& mesh) {
    mesh.Paint(look::Green).Segments(8);
    for (float angle : {40.f, 65.f, 90.f, 115.f, 230.f, 255.f})
      mesh.Sphere(0.13f, {OnCircle(angle, 0.4f, -0.42f)});
  });
  return {
      body, {Ring("TrunkBark", kDarkWood.Darker(0.25f), 0.43f, 0.09f, -0.34f), moss}, {kPaleWood, kDarkWood}};
}

BlockerArt Ice() {
  const Mesh glass = Model("Ice", [](MeshBuilder& mesh) {
    mesh.Paint(look::Blue.Lighter(0.2f).WithAlpha(0.6f), kIce.WithAlpha(0.5f))
        .RoundedBox({0.98f, 0.98f, 0.8f}, 0.24f);
  });
  const Mesh glints = Model("IceGlints", [](MeshBuilder& mesh) {
    mesh.Paint(look::White).Segments(6).Rod({-0.36f, 0.16f, -0.42f}, {-0.16f, 0.36f, -0.42f}, 0.03f);
    mesh.Rod({0.24f, -0.36f, -0.42f}, {0.36f, -0.24f, -0.42f}, 0.02f);
  });
  const Mesh crack = Model("IceCrack", [](MeshBuilder& mesh) {
    mesh.Paint(look::White).Segments(4);
    for (float angle : {20.f, 95.f, 170.f, 235.f, 300.f}) {
      const Vec3 bend = OnCircle(angle + 18, 0.22f, -0.43f);
      mesh.Rod({0, 0, -0.43f}, bend, 0.02f).Rod(bend, OnCircle(angle, 0.46f, -0.43f), 0.014f);
    }
  });
  return {glints,
          {FrostCrystals("IceFrost1", 210, 330), FrostCrystals("IceFrost2", 0, 180), crack},
          {kIce, kFrost},
          glass};
}

BlockerArt Cage() {
  const Mesh body = Model("Cage", [](MeshBuilder& mesh) {
    mesh.Paint(kSteel).Segments(6);
    for (float x : {-0.45f, -0.26f, 0.26f, 0.45f}) mesh.Rod({x, -0.45f, -0.4f}, {x, 0.45f, -0.4f}, 0.03f);
    mesh.Paint(kWood);
    for (float y : {-0.45f, 0.45f}) mesh.RoundedBox({1.02f, 0.13f, 0.9f}, 0.04f, {{0, y, 0}});
  });
  return {body,
          {Padlock("CageLock1", {-0.3f, -0.33f, -0.55f}), Padlock("CageLock2", {0.3f, -0.33f, -0.55f})},
          {kWood, kSteel, kDarkWood}};
}

Mesh Trophy() {
  return Model("Trophy", [](MeshBuilder& mesh) {
    mesh.Push({.scale = {1, 1, 0.5f}}).Paint(kDeepGold, look::Gold.Lighter(0.25f));
    mesh.Lathe({{0, -0.5f},
                {0.3f, -0.5f},
                {0.28f, -0.41f},
                {0.09f, -0.35f},
                {0.09f, -0.26f},
                {0.28f, -0.14f},
                {0.38f, 0.1f},
                {0.39f, 0.42f},
                {0.44f, 0.48f},
                {0, 0.48f}});
    for (float x : {-0.4f, 0.4f}) mesh.Torus(0.14f, 0.04f, {{x, 0.2f, 0}, kFacing});
  });
}

BlockerArt ButterflyJar() {
  const Mesh lid = Hoop("JarLid", kWood, 0.3f, 0.42f, 0.16f);
  const Mesh glass = Model("JarGlass", [](MeshBuilder& mesh) {
    mesh.Paint(kFrost.WithAlpha(0.3f)).RoundedCylinder(0.45f, 0.84f, 0.24f, {{0, -0.06f, 0}});
  });
  return {
      lid,
      {Hoop("JarBand1", look::Red, 0.43f, 0.28f, 0.09f), Hoop("JarBand2", look::Red, 0.44f, -0.37f, 0.09f)},
      {kFrost, kIce, look::Orange},
      glass};
}

Mesh Butterfly() {
  return Model("Butterfly", [](MeshBuilder& mesh) {
    for (float side : {-1.f, 1.f}) {
      mesh.Paint(look::Orange).Disc(0.18f, {{side * 0.19f, 0.04f, 0}});
      mesh.Paint(look::Pink).Disc(0.125f, {{side * 0.14f, -0.19f, 0.01f}});
      mesh.Paint(look::Cream).Disc(0.07f, {{side * 0.23f, 0.07f, -0.01f}});
    }
    mesh.Paint(look::Ink).Segments(8).Capsule(0.045f, 0.44f, {{0, -0.05f, -0.02f}});
  });
}

BlockerArt BirdCage() {
  const Mesh body = Model("BirdCage", [](MeshBuilder& mesh) {
    mesh.Paint(kDeepGold, look::Gold).RoundedBox({0.98f, 0.13f, 0.8f}, 0.05f, {{0, -0.43f, 0}});
    mesh.Segments(6).Sphere(0.08f, {{0, 0.46f, -0.3f}});
    for (float x : {-0.45f, -0.17f, 0.17f, 0.45f}) {
      const Vec3 shoulder{x, 0.18f, -0.36f};
      const Vec3 dome{x * 0.65f, 0.37f, -0.34f};
      mesh.Rod({x, -0.42f, -0.36f}, shoulder, 0.022f)
          .Rod(shoulder, dome, 0.022f)
          .Rod(dome, {0, 0.45f, -0.3f}, 0.022f);
    }
  });
  return {body,
          {Padlock("BirdLock1", {-0.3f, -0.32f, -0.5f}), Padlock("BirdLock2", {0.3f, -0.32f, -0.5f})},
          {look::Gold, kDeepGold, look::Blue}};
}

Mesh Bird() {
  return Model("Bird", [](MeshBuilder& mesh) {
    mesh.Paint(look::Blue.Lighter(0.5f), look::Blue).Sphere(0.28f, {{0, -0.08f, 0}});
    mesh.Segments(8).Paint(look::Blue);
    for (float side : {-1.f, 1.f})
      mesh.Sphere(0.15f, {{side * 0.28f, -0.12f, 0}, {0, 0, side * 30}, {0.55f, 1, 1}});
    for (float x : {-0.09f, 0.09f}) {
      mesh.Paint(look::White).Disc(0.07f, {{x, 0.02f, -0.28f}});
      mesh.Paint(look::Ink).Disc(0.04f, {{x, 0.02f, -0.29f}});
    }
    mesh.Paint(look::Orange).Cone(0.07f, 0.13f, {{0, -0.1f, -0.3f}, {0, 0, 180}});
  });
}

Mesh GoldBar() {
  return Model("GoldBar", [](MeshBuilder& mesh) {
    mesh.Paint(kDeepGold, look::Gold.Lighter(0.3f));
    mesh.Extrude({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.41f, 0.5f}, {-0.41f, 0.5f}}, 1, 0.07f);
    mesh.Paint(kDeepGold).Polygon(MeshBuilder::RoundedRectOutline({0.5f, 0.36f}, 0.08f), {{0, 0, -0.505f}});
  });
}

BlockerArt Rock() {
  constexpr Color kStone = Color::Hex(0xa9a8b8);
  const Mesh body = Model("Rock", [=](MeshBuilder& mesh) {
    mesh.Faceted().Segments(7).Paint(kStone.Darker(0.2f), kStone.Lighter(0.2f));
    mesh.Sphere(0.52f, {.rotation = {25, 15, 30}}).Sphere(0.5f, {.rotation = {70, 40, -20}});
  });
  return {body, {}, {kStone, kStone.Darker(0.25f), kStone.Lighter(0.3f)}};
}

BlockerArt YarnBall() {
  const Mesh body = Model("YarnBall", [](MeshBuilder& mesh) {
    mesh.Paint(look::Pink.Darker(0.35f)).Sphere(0.44f);
    float radius = 0.44f;
    for (float angle : {100.f, 35.f, -30.f}) {
      mesh.Push({.rotation = {0, 0, angle}}).Paint(look::Pink.Lighter((radius - 0.44f) * 10));
      for (float y : {-0.11f, 0.f, 0.11f})
        mesh.Torus(std::sqrt(radius * radius - y * y), 0.042f, {{0, y, 0}});
      mesh.Pop();
      radius += 0.02f;
    }
  });
  return {body, {}, {look::Pink, look::Pink.Lighter(0.4f)}};
}

BlockerArt HoneyJar() {
  const Mesh body = Model("HoneyJar", [](MeshBuilder& mesh) {
    mesh.Paint(kDeepGold.Darker(0.1f), look::Gold).RoundedCylinder(0.45f, 0.8f, 0.26f, {{0, -0.08f, 0}});
    mesh.Cylinder(0.28f, 0.2f, {{0, 0.32f, 0}});
    mesh.Segments(6).Paint(look::Cream).Disc(0.22f, {{0, -0.1f, -0.46f}});
    mesh.Paint(kDeepGold).Disc(0.13f, {{0, -0.1f, -0.47f}});
  });
  return {body,
          {Hoop("HoneyLid", look::Red, 0.36f, 0.41f, 0.17f), Hoop("HoneyRibbon", look::Blue, 0.44f, 0.23f)},
          {look::Gold, kDeepGold, look::Cream}};
}

BlockerArt WaterBottle() {
  const Mesh body = Model("WaterBottle", [](MeshBuilder& mesh) {
    mesh.Paint(look::Blue.Darker(0.15f), kIce).Sphere(0.43f, {{0, -0.07f, 0}});
    mesh.Paint(kIce).Cylinder(0.15f, 0.24f, {{0, 0.38f, 0}});
    mesh.Paint(look::White).Disc(0.12f, {{0, -0.14f, -0.44f}});
    mesh.Polygon({{-0.105f, -0.08f}, {0, 0.12f}, {0.105f, -0.08f}}, {{0, 0, -0.44f}});
  });
  return {body,
          {Hoop("BottleCap", look::Red, 0.2f, 0.47f, 0.15f), Hoop("BottleCollar", look::Gold, 0.34f, 0.25f)},
          {look::Blue, kIce, kFrost}};
}

BlockerArt Sponge() {
  constexpr Color kFoam = Color::Hex(0xffe55c);
  const Mesh body = Model("Sponge", [=](MeshBuilder& mesh) {
    mesh.Paint(kFoam).RoundedBox({0.92f, 0.84f, 0.7f}, 0.2f);
    mesh.Paint(kDeepGold);
    for (float angle : {10.f, 80.f, 150.f, 215.f, 290.f}) {
      mesh.Disc(0.05f + angle / 8000, {OnCircle(angle, 0.22f, -0.355f)});
    }
  });
  return {body, {}, {kFoam}};
}

}  // namespace blocker_art
