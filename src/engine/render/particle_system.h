#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/gradient.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

// What a particle system emits and how its particles live. Lengths are in the node's local units, so an
// effect scales with its node, in the world and in a canvas alike.
struct ParticleSettings {
  // Each particle draws its own value between the two ends.
  struct Range {
    Range(float value = 0) : min(value), max(value) {}
    Range(float min, float max) : min(min), max(max) {}
    float min;
    float max;
  };
  struct Burst {
    int count = 0;
    float time = 0;
  };
  enum class Shape {
    Circle,  // Outwards in the xy plane, from within `radius`.
    Sphere,  // Outwards, from within `radius`.
    Cone,    // Within `spread` degrees of `direction`, from within `radius`.
    Box,     // Within `spread` degrees of `direction`, from anywhere in `boxSize`.
  };

  float duration = 1;
  float delay = 0;
  bool loop = false;
  bool playOnActivate = true;
  bool worldSpace = false;  // Particles stay behind when the node moves.
  bool realTime = false;    // Ignores the time scale.
  int maxParticles = 200;

  float rate = 0;  // Particles a second.
  std::vector<Burst> bursts;

  Shape shape = Shape::Circle;
  float radius = 0;
  Vec3 boxSize = Vec3(1);
  Vec3 direction = Vec3(0, 1, 0);
  float spread = 0;

  Range lifetime = 1;
  Range speed = 1;
  Range size = 0.2f;
  Range rotation = 0;  // Degrees.
  Range spin = 0;      // Degrees a second.
  Color startColor = Color::White();
  std::vector<Color> palette;  // Each particle takes one, times `startColor`.

  Vec3 gravity = Vec3(0);  // Along the world's axes.
  float drag = 0;
  float noise = 0;  // The speed of a wandering drift.
  Gradient colorOverLife;
  std::vector<float> sizeOverLife;  // Factors, evenly spaced from birth to death.

  // Each particle takes one; without any it is a round dot. The stock shapes are "particles/" + glow, ring,
  // spark, star, square, puff, bubble, drop, shard.
  std::vector<Sprite> sprites;
  bool additive = false;
  bool depthTest = true;  // False shows sprites through the meshes in front of them.
  float stretch = 0;      // Above 0, points along its velocity and grows by this many seconds of travel.
  Mesh mesh;              // Tumbling meshes with the renderer's material in place of sprites.
};

// Emits, moves and draws particles. It has its own random numbers, so effects never change the game's.
class ParticleSystem : public Renderer {
 public:
  // Adds a child of that name with these settings.
  static ParticleSystem& AddChild(Node& parent, std::string name, ParticleSettings settings);

  // May be changed at any time.
  ParticleSettings& Settings() { return _settings; }
  const ParticleSettings& Settings() const { return _settings; }
  void SetStartColor(Color color) { _settings.startColor = color; }
  void SetEmissionEnabled(bool enabled) { _emissionEnabled = enabled; }

  // Starts from the beginning unless it is still emitting.
  void Play(bool withChildren = true);
  // Ends the emission; the particles that are out live on.
  void Stop(bool withChildren = true);
  void Clear(bool withChildren = true);
  void Restart(bool withChildren = true);
  void Emit(int count);

  bool IsEmitting() const { return _emitting; }
  // Whether this system is emitting or still has particles.
  bool IsPlaying() const { return _emitting || !_particles.empty(); }
  int ParticleCount() const { return static_cast<int>(_particles.size()); }

  Bounds WorldBounds() const override;
  void Draw(Painter& painter) const override;

  void OnActivated() override;
  void OnDeactivated() override;

 private:
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    Color color;
    float age = 0;
    float lifetime = 0;
    float size = 0;
    float rotation = 0;
    float spin = 0;
    float variant = 0;  // 0..1; picks the sprite, the drift and the axis of a tumble.
  };

  void ForEachSystem(bool withChildren, void (*action)(ParticleSystem&));
  void Advance();
  void RunEmission(float seconds);
  void EmitBursts(float from, float to);
  void MoveParticles(float seconds);
  Particle NewParticle();
  float Random(ParticleSettings::Range range = {0, 1});
  Vec3 RandomDirection(Vec3 axis, float spread);
  void DrawSprites(Painter& painter, const Mat4& toWorld, float scale) const;
  void DrawMeshes(Painter& painter, const Mat4& toWorld, float scale) const;

  ParticleSettings _settings;
  std::vector<Particle> _particles;
  float _time = 0;
  float _owed = 0;  // The fraction of a particle that the rate has built up.
  uint32_t _randomState = 0;
  bool _emitting = false;
  bool _emissionEnabled = true;
};
