#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

class MeshRenderer;
class RigidBody;

// What is left of something that broke: loose shards that fly apart and shrink away. They have no
// colliders, so they never disturb the board. BrokenTemplate makes one; it removes itself after 3 s.
class PieceLayerBrokenRenderer : public Component {
 public:
  // For a template's builder. The mesh should be centred on its origin.
  MeshRenderer& AddShard(Mesh mesh, Vec3 localPosition = Vec3(0), Material material = Material::Lit());
  // Particles that take the shards' colours.
  void AddParticlesToChangeColor(Renderer& particles) {
    _renderParticlesToChangeColor.emplace_back(particles);
  }
  // For breaks whose owner only creates the effect: it then flies apart and shrinks by itself.
  void BurstOnStart(float explosionForce = 1000) { _burstForce = explosionForce; }

  void OnCreated() override { InitParts(); }
  void OnStarted() override;
  void OnDestroyed() override;
  // Collects the active bodies and renderers, once.
  void InitParts();
  // Makes these the only parts.
  void Init(RigidBody& rigidBody, Renderer& renderer);
  int HealthPiecesCount();

  void SetTextureOffset(float x, float y);
  void SetShaderColors(Color tint, Color emission);
  // From the effect's own position, or from the middle of its shards.
  void Explode(float explosionForce, float upwardsModifier, bool calculateCenterOfMass);
  Vec3 CalculateCenterOfMass() const;
  // The callback runs once for each shard, when that is gone.
  void Shrink(float timeBeforeShrink, float shrinkTime, Action callback = nullptr);

  // What the events of the effect's clips run, by index.
  void SetAnimationEvents(std::vector<Action> actions) { _animationActionEvents = std::move(actions); }
  void OnAnimationEvent(int index);

  static void ScaleAround(Node& target, Vec3 pivot, Vec3 newScale);

 private:
  static Task<> ShrinkPart(Ref<RigidBody> part, float timeBeforeShrink, float shrinkTime, Action callback);

  std::vector<Ref<Renderer>> _renderParticlesToChangeColor;
  std::vector<Ref<RigidBody>> _rbParts;
  std::vector<Ref<Renderer>> _renderParts;
  std::vector<Action> _animationActionEvents;
  std::optional<float> _burstForce;
};

// How one kind of thing breaks. A cheap value, which layer renderers keep in a field.
class BrokenTemplate {
 public:
  using Builder = std::function<void(PieceLayerBrokenRenderer&)>;

  BrokenTemplate() = default;
  explicit BrokenTemplate(Builder build) : _build(std::move(build)) {}
  // One shard: the part itself comes off.
  static BrokenTemplate Whole(Mesh mesh, Material material = Material::Lit());
  // Chips of those colours, scattered over a thing of that size, which burst by themselves.
  static BrokenTemplate Chips(std::vector<Color> colors, int count = 8, Vec2 size = Vec2(1));

  explicit operator bool() const { return bool(_build); }
  // At the node's place and turn, outside its tree, and scaled by `size` alone.
  PieceLayerBrokenRenderer& CreateEffect(const Node& at, float size) const;
  // How many renderers an effect has.
  int HealthPiecesCount() const;

 private:
  PieceLayerBrokenRenderer& Instantiate(Vec3 position, Quat rotation, float size) const;

  Builder _build;
  mutable std::optional<int> _healthPiecesCount;
};
