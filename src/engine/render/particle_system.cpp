/*
 * Each active system is stepped once per Effects phase: existing particles move and age, then
 * emission adds new ones, so a newborn is first drawn at the place and age it was born with. Play,
 * Stop and the end of a cycle only switch emission, while the particles live on in their own list
 * until age removes them. World-space particles take the node's matrix once, at birth; the others
 * stay in local units and take it at each draw. Moving, bounds and drawing all branch on that same
 * setting and have to agree on it.
 */
#include "engine/render/particle_system.h"

#include "engine/base/frame.h"
#include "engine/base/global.h"
#include "engine/render/gpu/view.h"
#include "engine/render/painter.h"
#include "engine/scene/node.h"

namespace {

constexpr float kTurn = 2 * math::Pi;
// Keeps the divisor of the cycle's fmod above zero when the duration is set to 0.
constexpr float kShortestCycle = 0.01f;
constexpr ShaderId kColor = "_Color";

// Gives each system a different run of numbers, the same from one game to the next.
struct ParticleSeeds {
  uint32_t last = 0;
};

// Reads a curve whose values are spread evenly over 0..1; an empty one gives the neutral factor 1.
// With {1, 3, 2} and time 0.75 the position is 1.5, so the result lies halfway between 3 and 2, at
// 2.5. At time 1 the index is already the last, hence the limit on its neighbour.
float SampleEvenly(const std::vector<float>& values, float time) {
  if (values.empty()) return 1;
  const float position = math::Clamp01(time) * (values.size() - 1);
  const size_t index = size_t(position);
  return math::Lerp(values[index], values[std::min(index + 1, values.size() - 1)], position - index);
}

// Needs a count of at least 1, as count - 1 would wrap round at 0. A count of 4 and a fraction of
// 0.6 give index 2.
size_t Pick(size_t count, float fraction) { return std::min(size_t(fraction * count), count - 1); }

Vec3 Wander(float variant, float age) {
  const float phase = variant * 97;
  return Vec3(std::sin(age * 3.1f + phase), std::sin(age * 2.3f + phase * 1.7f), 0);
}

}  // namespace

ParticleSystem& ParticleSystem::AddChild(Node& parent, std::string name, ParticleSettings settings) {
  ParticleSystem* system = nullptr;
  // The callback has to run before this call returns, as the pointer it fills is dereferenced
  // below.
  parent.AddChild(std::move(name), [&](Node& node) {
    system = &node.Add<ParticleSystem>();
    system->_settings = std::move(settings);
  });
  return *system;
}

void ParticleSystem::Play(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& system) {
    if (system._emitting || !system.GetNode().IsActive()) return;
    system._emitting = true;
    // The delay is negative time: a delay of 0.5 starts the clock at -0.5, and neither rate nor
    // bursts at 0 or later yield anything until it passes zero.
    system._time = -system._settings.delay;
    system._owed = 0;
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& system) { system._emitting = false; });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& system) { system._particles.clear(); });
}

void ParticleSystem::Restart(bool withChildren) {
  // Stop has to come before Play, which skips a system that is still emitting.
  Stop(withChildren);
  Clear(withChildren);
  Play(withChildren);
}

// Works whether or not the system is emitting. What exceeds maxParticles is dropped, not made up
// for later.
void ParticleSystem::Emit(int count) {
  for (; count > 0 && ParticleCount() < _settings.maxParticles; --count) _particles.push_back(NewParticle());
}

void ParticleSystem::ForEachSystem(bool withChildren, void (*action)(ParticleSystem&)) {
  if (!withChildren) return action(*this);
  for (const auto& system : GetNode().GetAllInChildren<ParticleSystem>()) action(*system);
}

void ParticleSystem::OnActivated() {
  Renderer::OnActivated();
  OwnWhileActive(frame::On(Phase::Effects, [this] { Advance(); }));
  if (_settings.playOnActivate) Play(false);
}

void ParticleSystem::OnDeactivated() {
  Renderer::OnDeactivated();
  Stop(false);
  Clear(false);
}

void ParticleSystem::Advance() {
  const float seconds = _settings.realTime ? frame::RealDelta() : frame::Delta();
  if (seconds <= 0) return;
  MoveParticles(seconds);
  if (_emitting) RunEmission(seconds);
  if (!_settings.loop && ParticleCount() > 0) frame::MarkLively();
}

void ParticleSystem::RunEmission(float seconds) {
  const float duration = std::max(_settings.duration, kShortestCycle);
  const float from = _time;
  _time += seconds;
  const float end = _settings.loop ? _time : std::min(_time, duration);
  if (_emissionEnabled) {
    // Counts only the time between the delay's end and, without a loop, the cycle's end. With a
    // duration of 1, a rate of 20 and a step from 0.9 to 1.1, a single run owes 2 particles and a
    // loop 4.
    _owed += _settings.rate * std::max(end - std::max(from, 0.f), 0.f);
    Emit(int(_owed));
    // The fraction carries over, so a rate of 30 at 60 frames a second gives one particle every
    // other frame.
    _owed -= int(_owed);
  }
  EmitBursts(from, _time);
  if (_time <= duration) return;
  _emitting = _settings.loop;
  _time = std::fmod(_time, duration);
  // The wrapped clock starts a new cycle, whose bursts from 0 up to the new time fall within this
  // same step.
  if (_settings.loop) EmitBursts(0, _time);
}

void ParticleSystem::EmitBursts(float from, float to) {
  if (!_emissionEnabled) return;
  for (const auto& burst : _settings.bursts) {
    // Half-open, so that a burst on the border of two steps fires in the later one only.
    if (burst.time >= from && burst.time < to) Emit(burst.count);
  }
}

void ParticleSystem::MoveParticles(float seconds) {
  if (_particles.empty()) return;
  const Node& node = GetNode();
  const float unit = _settings.worldSpace ? render::LargestScale(node.WorldMatrix()) : 1;
  // Local particles turn with the node, so gravity is turned back to keep it along the world's
  // axes.
  const Vec3 gravity =
      _settings.worldSpace ? _settings.gravity * unit : glm::inverse(node.Rotation()) * _settings.gravity;
  // Held at 0, as a drag of 5 over a step of 0.3 s would otherwise give -0.5 and reverse the
  // velocity.
  const float kept = std::max(0.f, 1 - _settings.drag * seconds);
  for (Particle& particle : _particles) {
    particle.age += seconds;
    particle.velocity = (particle.velocity + gravity * seconds) * kept;
    particle.position += particle.velocity * seconds;
    particle.rotation += particle.spin * seconds;
    if (_settings.noise != 0) {
      // Shifts the position alone, so the drift neither builds up in the velocity nor turns a
      // stretched sprite.
      particle.position += Wander(particle.variant, particle.age) * (_settings.noise * unit * seconds);
    }
  }
  std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

ParticleSystem::Particle ParticleSystem::NewParticle() {
  using Shape = ParticleSettings::Shape;
  // The values are drawn in the order written here; adding or moving a call to Random changes
  // every later number of the system. The lifetime stays above zero because drawing divides by it.
  Particle particle{.color = _settings.startColor,
                    .lifetime = std::max(Random(_settings.lifetime), 1e-3f),
                    .size = Random(_settings.size),
                    .rotation = Random(_settings.rotation),
                    .spin = Random(_settings.spin),
                    .variant = Random()};
  if (!_settings.palette.empty()) {
    particle.color = particle.color * _settings.palette[Pick(_settings.palette.size(), Random())];
  }
  Vec3 direction =
      RandomDirection(_settings.direction, _settings.shape == Shape::Sphere ? 180 : _settings.spread);
  if (_settings.shape == Shape::Circle)
    direction = math::AngleAxis(Random({0, 360}), axis::Forward) * axis::Right;
  if (_settings.shape == Shape::Box) {
    particle.position = (Vec3{Random(), Random(), Random()} - 0.5f) * _settings.boxSize;
  } else {
    // Circle and Sphere start along their own direction of travel, hence outwards; a cone's start
    // is independent of its direction.
    const Vec3 outwards = _settings.shape == Shape::Cone ? RandomDirection(axis::Up, 180) : direction;
    // The root spreads a disc's particles evenly over its area: a quarter of them fall within half
    // the radius.
    particle.position = outwards * (_settings.radius * std::sqrt(Random()));
  }
  particle.velocity = direction * Random(_settings.speed);

  if (_settings.worldSpace) {
    const Mat4& matrix = GetNode().WorldMatrix();
    particle.position = Vec3(matrix * Vec4(particle.position, 1));
    // The 0 leaves the node's translation out of the velocity.
    particle.velocity = Vec3(matrix * Vec4(particle.velocity, 0));
    particle.size *= render::LargestScale(matrix);
  }
  return particle;
}

float ParticleSystem::Random(ParticleSettings::Range range) {
  // Zero means not seeded yet, and the shifts below could never leave it. The count starts at 1
  // and the factor is odd, so systems get different, nonzero states until the count wraps.
  if (_randomState == 0) _randomState = ++Global<ParticleSeeds>().last * 2654435761u;
  _randomState ^= _randomState << 13;
  _randomState ^= _randomState >> 17;
  _randomState ^= _randomState << 5;
  // A float holds the upper 24 bits exactly, which keeps the fraction below 1.
  return math::LerpUnclamped(range.min, range.max, float(_randomState >> 8) / (1 << 24));
}

Vec3 ParticleSystem::RandomDirection(Vec3 axis, float spread) {
  // An even height between cos(spread) and 1 covers that cap of the sphere evenly: a spread of 0
  // gives the axis itself, 180 the whole sphere.
  const float height = Random({std::cos(spread * math::DegToRad), 1});
  const float reach = std::sqrt(std::max(1 - height * height, 0.f));
  const float angle = Random({0, kTurn});
  return math::FromToRotation(axis::Up, axis) *
         Vec3(reach * std::cos(angle), height, reach * std::sin(angle));
}

Bounds ParticleSystem::WorldBounds() const {
  Bounds bounds{_settings.worldSpace ? GetNode().Position() : Vec3(0)};
  for (const Particle& particle : _particles)
    bounds.Encapsulate(Bounds{particle.position, Vec3(particle.size / 2)});
  return _settings.worldSpace ? bounds : bounds.Transformed(GetNode().WorldMatrix());
}

void ParticleSystem::Draw(Painter& painter) const {
  if (_particles.empty()) return;
  // World-space positions and sizes took the node's scale at birth; applying its matrix here would
  // count it twice.
  const Mat4 toWorld = _settings.worldSpace ? Mat4(1) : GetNode().DrawMatrix();
  const float scale = render::LargestScale(toWorld);
  _settings.mesh ? DrawMeshes(painter, toWorld, scale) : DrawSprites(painter, toWorld, scale);
}

void ParticleSystem::DrawSprites(Painter& painter, const Mat4& toWorld, float scale) const {
  const Vec3 right = painter.CameraRight();
  const Vec3 up = painter.CameraUp();
  std::vector<Sprite> sprites = _settings.sprites;
  // Blank entries go before the count is taken, so that no particle picks one.
  std::erase(sprites, Sprite());
  if (sprites.empty()) sprites.push_back(Sprite::Find("particles/dot"));
  std::vector<std::vector<PaintVertex>> corners(sprites.size());
  for (const Particle& particle : _particles) {
    const float life = particle.age / particle.lifetime;
    const size_t kind = Pick(sprites.size(), particle.variant);
    // The longer side becomes 1: a sprite of 64 by 32 gives (1, 0.5). The floor of 1 avoids
    // dividing by zero.
    const Vec2 proportions =
        sprites[kind].Size() / std::max({sprites[kind].Size().x, sprites[kind].Size().y, 1.f});
    Vec2 half = proportions * (particle.size * SampleEvenly(_settings.sizeOverLife, life) * scale / 2);
    float angle = particle.rotation * math::DegToRad;
    if (_settings.stretch > 0) {
      const Vec3 velocity(toWorld * Vec4(particle.velocity, 0));
      const Vec2 seen(glm::dot(velocity, right), glm::dot(velocity, up));
      angle = std::atan2(seen.y, seen.x);
      // Half, as this is half the length: a seen speed of 4 with a stretch of 0.05 adds 0.2 in
      // all. The angle above replaces the particle's own rotation.
      half.x += glm::length(seen) * _settings.stretch / 2;
    }
    AppendQuad(corners[kind], Vec3(toWorld * Vec4(particle.position, 1)),
               (right * std::cos(angle) + up * std::sin(angle)) * half.x,
               (up * std::cos(angle) - right * std::sin(angle)) * half.y,
               particle.color * _settings.colorOverLife.Evaluate(life));
  }
  // The corners are already in world space.
  painter.SetTransform(Mat4(1));
  painter.SetDepthTest(_settings.depthTest);
  painter.SetAdditive(_settings.additive);
  for (size_t kind = 0; kind < sprites.size(); ++kind) painter.DrawQuads(corners[kind], sprites[kind]);
}

void ParticleSystem::DrawMeshes(Painter& painter, const Mat4& toWorld, float scale) const {
  const Material material = GetMaterial() ? GetMaterial() : Material::Lit();
  ShaderValues values = Values();
  for (const Particle& particle : _particles) {
    const float life = particle.age / particle.lifetime;
    const float size = particle.size * SampleEvenly(_settings.sizeOverLife, life) * scale;
    // The 0.5 along z keeps the axis from being zero, which cannot be normalized; the fixed age of
    // 0 keeps it steady over the particle's life.
    const Vec3 tumble = glm::normalize(Wander(particle.variant, 0) + Vec3(0, 0, 0.5f));
    values.SetColor(kColor, particle.color * _settings.colorOverLife.Evaluate(life));
    painter.SetTransform(math::Compose(Vec3(toWorld * Vec4(particle.position, 1)),
                                       math::AngleAxis(particle.rotation, tumble), Vec3(size)));
    painter.DrawMesh(_settings.mesh, material, values);
  }
}
