/*
 * Builds the templates for the arrow over a chosen building and for the bursts with which
 * buildings and citizens appear. RegisterEffectTemplates files the builder functions under their
 * names, and a builder fills in the root node it is given. Both bursts are made of the same dust
 * and confetti, set apart by a delay, which lines them up with the appearance, and by a scale.
 */
#include "city/art/effects.h"

#include "city/controller/city_camera.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "look/clips.h"
#include "look/theme.h"

namespace CityBuilder::art {
namespace {

Mesh MakeArrow() {
  const std::vector<Vec2> outline = {{0, 0},     {0.5f, 0.55f},  {0.2f, 0.55f}, {0.2f, 1},
                                     {-0.2f, 1}, {-0.2f, 0.55f}, {-0.5f, 0.55f}};
  MeshBuilder arrow;
  arrow.Paint(look::White)
      .Extrude(outline, 0.1f, 0, {.position = {0, -0.14f, 0.1f}, .scale = {1.3f, 1.22f, 1}});
  return arrow.Paint(look::Orange, look::Gold).Extrude(outline, 0.2f, 0.04f).Build();
}

void BuildSelectedArrow(Node& root) {
  Node& arrow = MeshRenderer::AddChild(root, "Arrow", Mesh::Shared("city/arrow", MakeArrow)).GetNode();
  // Turned as the camera is, so that the flat outline faces the viewer.
  arrow.SetLocalRotation(CityCamera::ViewRotation()).SetLocalPosition({0, 0.4f, 0});
  clips::Play(arrow, clips::Bob(arrow, 0.2f, 0.9f));
}

// A ring of dust that rolls out along the ground.
void AddDust(Node& root, float delay, float scale) {
  // The quarter turn about x lays the ring flat on the ground. The node's scale shrinks the whole
  // burst, and the lift of 0.35 shrinks with it.
  ParticleSystem::AddChild(root, "Dust",
                           {.delay = delay,
                            .bursts = {{18}},
                            .radius = 0.7f,
                            .lifetime = {0.5f, 0.85f},
                            .speed = {3, 4.5f},
                            .size = {0.6f, 1},
                            .rotation = {0, 360},
                            .startColor = look::Cream,
                            .drag = 3.5f,
                            .colorOverLife = Gradient::FadeOut(0.4f),
                            .sizeOverLife = {0.6f, 1, 1.1f},
                            .sprites = {Sprite::Find("particles/puff")}})
      .GetNode()
      .SetLocalPosition({0, 0.35f * scale, 0})
      .SetLocalEulerAngles({90, 0, 0})
      .SetLocalScale(scale);
}

// The scale does not thin out the pieces, so a small burst has to ask for a lower count as well.
void AddConfetti(Node& root, float delay, float scale, int count) {
  ParticleSystem::AddChild(root, "Confetti",
                           {.delay = delay,
                            .bursts = {{count}},
                            .shape = ParticleSettings::Shape::Cone,
                            .radius = 0.5f,
                            .spread = 35,
                            .lifetime = {0.9f, 1.4f},
                            .speed = {6, 10},
                            .size = {0.25f, 0.45f},
                            .spin = {-300, 300},
                            .palette = {look::Gold, look::Pink, look::Blue, look::White},
                            .gravity = {0, -10, 0},
                            .drag = 1,
                            .colorOverLife = Gradient::FadeOut(0.7f),
                            .sprites = {Sprite::Find("particles/star")}})
      .GetNode()
      .SetLocalScale(scale);
}

void BuildBuildingSpawnFx(Node& root) {
  // Equal to kLanding in building_template.cpp: with a longer fall there, the dust would burst
  // before the building is down.
  constexpr float kLanding = 0.16f;  // When the "Place" clip reaches the ground.
  AddDust(root, kLanding, 1);
  AddConfetti(root, kLanding, 1, 26);
}

void BuildCitizenSpawnFx(Node& root) {
  constexpr float kAppearing = 0.4f;
  AddDust(root, kAppearing, 0.3f);
  AddConfetti(root, kAppearing, 0.45f, 5);
  // The last confetti is gone after 0.4 + 1.4 = 1.8 seconds, so nothing is cut short; longer
  // delays or lifetimes need more than 2.
  root.DestroyAfter(2);
}

}  // namespace

void RegisterEffectTemplates() {
  templates::Register("City/SelectedArrow", BuildSelectedArrow);
  templates::Register("City/BuildingSpawnFx", BuildBuildingSpawnFx);
  templates::Register(kCitizenSpawnFx, BuildCitizenSpawnFx);
}

}  // namespace CityBuilder::art
