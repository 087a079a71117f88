#include "pieces/layers/blockers/art/blocker_effects.h"

#include "engine/data/archive.h"
#include "engine/engine.h"
#include "engine/render/particle_system.h"

namespace blocker_effects {

Clip Hit(Node& model) {
  return Clip()
      .Stretch(model,
               {{0, Vec3(1)}, {0.06f, {1.16f, 0.86f, 1}}, {0.15f, {0.94f, 1.07f, 1}}, {0.28f, Vec3(1)}})
      .Roll(model, {{0, 0}, {0.07f, -7}, {0.16f, 5}, {0.28f, 0}});
}

ParticleSystem& AddPuff(Node& parent, std::string_view shape, std::vector<Color> colors) {
  ParticleSettings settings;
  settings.playOnActivate = false;
  settings.duration = 0.05f;
  settings.bursts = {{8}};
  settings.sprites = {Sprite::Find(shape)};
  settings.palette = std::move(colors);
  settings.radius = 0.4f;
  settings.lifetime = {0.4f, 0.7f};
  settings.size = {0.16f, 0.3f};
  settings.speed = {1.5f, 3};
  settings.rotation = {0, 360};
  settings.drag = 4;
  settings.gravity = {0, -5, 0};
  settings.sizeOverLife = {1, 1, 0};
  settings.depthTest = false;
  return ParticleSystem::AddChild(parent, "Puff", settings);
}

RotationPieceData FacingThePlayer(float rollDegrees) {
  RotationPieceData data(0, 0, rollDegrees);
  records::Read(Json::Parse(R"({"_applyLimits": true})"), data);
  return data;
}

}  // namespace blocker_effects
