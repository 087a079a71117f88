/*
 * Builds shards, throws them apart and shrinks them, with one coroutine for each body. A
 * BrokenTemplate holds a builder function, which it runs on a fresh root node to fill a new
 * effect. CreateEffect also registers that root for scene clean-up and limits its life. From there
 * either the effect bursts by itself, if the builder asked for that, or its owner calls Explode
 * and Shrink.
 */
#include "pieces/rendering/piece_layer_broken_renderer.h"

#include "core/components/auto_destroy_gameplay_scene_objects.h"
#include "engine/engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "pieces/rendering/piece_layer_renderer.h"

namespace {

constexpr float kLifetime = 3;
constexpr float kExplosionRadius = 5;
constexpr float kShardMass = 3.5f;  // The usual force of 1000 then tosses a shard about a unit.

Mesh ChipMesh() {
  return Mesh::Shared("Chip", [] {
    // An uneven four-cornered outline about one unit wide; each chip scales it down on its own
    // mesh node.
    const std::vector<Vec2> outline = {{-0.5f, -0.3f}, {0.35f, -0.42f}, {0.5f, 0.12f}, {-0.15f, 0.45f}};
    return MeshBuilder().Extrude(outline, 0.35f).Build();
  });
}

}  // namespace

// The body sits on the shard node and the mesh on a child, which is what is returned. Size and
// turn a shard through that child: shrinking overwrites the shard node's own scale, starting from
// 1.
MeshRenderer& PieceLayerBrokenRenderer::AddShard(Mesh mesh, Vec3 localPosition, Material material) {
  Node& shard = GetNode().AddChild("Shard");
  shard.SetLocalPosition(localPosition);
  shard.Add<RigidBody>().SetMass(kShardMass);
  return MeshRenderer::AddChild(shard, "Mesh", std::move(mesh), std::move(material));
}

void PieceLayerBrokenRenderer::OnStarted() {
  if (!_burstForce) return;
  Explode(*_burstForce, 0.1f, false);
  // The shards are gone after about 0.65 s, well within the effect's lifetime.
  Shrink(0.25f, 0.4f);
}

void PieceLayerBrokenRenderer::OnDestroyed() {
  AutoDestroyGameplaySceneObjects::Instance().Remove(GetNode());
}

void PieceLayerBrokenRenderer::InitParts() {
  // A list that is still empty is gathered again at the next call, while parts found earlier or
  // given to Init are kept.
  if (!_renderParts.empty()) return;
  _rbParts = GetNode().GetAllInChildren<RigidBody>();
  for (const auto& mesh : GetNode().GetAllInChildren<MeshRenderer>()) _renderParts.emplace_back(mesh);
  // The particles join the parts so that colours reach them, and they add to HealthPiecesCount
  // too.
  _renderParts.insert(_renderParts.end(), _renderParticlesToChangeColor.begin(),
                      _renderParticlesToChangeColor.end());
}

void PieceLayerBrokenRenderer::Init(RigidBody& rigidBody, Renderer& renderer) {
  _rbParts = {rigidBody};
  _renderParts = {renderer};
}

int PieceLayerBrokenRenderer::HealthPiecesCount() {
  InitParts();
  return static_cast<int>(_renderParts.size());
}

void PieceLayerBrokenRenderer::SetTextureOffset(float x, float y) {
  // The first two numbers are the tiling, kept at 1, and the last two the offset.
  for (const Ref<Renderer>& part : _renderParts) part->Values().SetVector("_MainTex_ST", {1, 1, x, y});
}

void PieceLayerBrokenRenderer::SetShaderColors(Color tint, Color emission) {
  for (const Ref<Renderer>& part : _renderParts) {
    part->Values().SetColor(PieceLayerRenderer::TintColor, tint);
    part->Values().SetColor(PieceLayerRenderer::EmissionColor, emission);
  }
}

void PieceLayerBrokenRenderer::Explode(float explosionForce, float upwardsModifier,
                                       bool calculateCenterOfMass) {
  if (_rbParts.empty()) return;
  const Vec3 center = calculateCenterOfMass ? CalculateCenterOfMass() : GetNode().Position();
  for (const Ref<RigidBody>& part : _rbParts) {
    part->AddExplosionForce(explosionForce, center, kExplosionRadius, upwardsModifier);
  }
}

Vec3 PieceLayerBrokenRenderer::CalculateCenterOfMass() const {
  if (_rbParts.empty()) return GetNode().Position();
  // A plain average that ignores mass, which is the same for all bodies made by AddShard.
  Vec3 sum(0);
  for (const Ref<RigidBody>& part : _rbParts) sum += part->WorldCenterOfMass();
  return sum / static_cast<float>(_rbParts.size());
}

void PieceLayerBrokenRenderer::Shrink(float timeBeforeShrink, float shrinkTime, Action callback) {
  // Without bodies no task starts, and the callback never runs.
  for (const Ref<RigidBody>& part : _rbParts) Start(ShrinkPart(part, timeBeforeShrink, shrinkTime, callback));
}

Task<> PieceLayerBrokenRenderer::ShrinkPart(Ref<RigidBody> part, float timeBeforeShrink, float shrinkTime,
                                            Action callback) {
  co_await Seconds(timeBeforeShrink);
  float timer = 0;
  do {
    timer += frame::kPhysicsStep;
    // With a shrinkTime of 0.4 the scale is 0.75 at 0.1 s and 0.25 at 0.3 s. The last step sets no
    // scale, which would be zero or negative, and the shard is switched off instead. A shrinkTime
    // of 0 goes straight there.
    if (timer < shrinkTime)
      ScaleAround(part->GetNode(), part->WorldCenterOfMass(), Vec3(1 - timer / shrinkTime));
    co_await NextPhysicsStep();
  } while (timer < shrinkTime);
  part->GetNode().SetActive(false);
  CallIfSet(callback);
}

void PieceLayerBrokenRenderer::OnAnimationEvent(int index) {
  // A clip may fire an index for which no action was set; it is ignored.
  if (index >= 0 && index < std::ssize(_animationActionEvents)) CallIfSet(_animationActionEvents[index]);
}

void PieceLayerBrokenRenderer::ScaleAround(Node& target, Vec3 pivot, Vec3 newScale) {
  // Scales are taken to be uniform, so x speaks for all axes. With the pivot at 2 and the node at
  // 4, going from scale 1 to 0.5 moves the node to 3, and the pivot stays put on screen. A scale
  // of 0 has no ratio to work from.
  const float oldScale = target.LocalScale().x;
  if (math::Approximately(oldScale, 0)) return;
  target.SetLocalScale(newScale).SetPosition(pivot + (target.Position() - pivot) * (newScale.x / oldScale));
}

BrokenTemplate BrokenTemplate::Whole(Mesh mesh, Material material) {
  return BrokenTemplate([mesh, material](PieceLayerBrokenRenderer& effect) {
    const Vec3 center = mesh.LocalBounds().center;
    // The two offsets cancel out, so the mesh appears where it was, but the body's origin is now
    // at the middle of the mesh and it tumbles about that point.
    effect.AddShard(mesh, center, material).GetNode().SetLocalPosition(-center);
  });
}

BrokenTemplate BrokenTemplate::Chips(std::vector<Color> colors, int count, Vec2 size) {
  return BrokenTemplate([colors, count, size](PieceLayerBrokenRenderer& effect) {
    RandomStream& random = rng::Cosmetic();
    for (int i = 0; i < count; ++i) {
      // Each chip gets a random angle within its own slice, which keeps them spread out. With 8
      // chips the slices are 45 degrees, and chip 2 lands between 90 and 135.
      const float angle = 2 * math::Pi * (i + random.Value()) / count;
      const Vec2 place = Vec2(std::cos(angle), std::sin(angle)) * size * random.Range(0.15f, 0.4f);
      MeshRenderer& chip = effect.AddShard(ChipMesh(), Vec3(place, 0));
      // Colours repeat in turn; the list needs at least one, since the index is taken modulo its
      // length.
      chip.SetColor(colors.at(i % colors.size()));
      chip.GetNode().SetLocalRotation(random.Rotation()).SetLocalScale(random.Range(0.26f, 0.44f));
    }
    effect.BurstOnStart();
  });
}

PieceLayerBrokenRenderer& BrokenTemplate::Instantiate(Vec3 position, Quat rotation, float size) const {
  const Node& node = Node::Create("Broken", [&](Node& root) {
    root.SetPose(position, rotation).SetLocalScale(size);
    auto& effect = root.Add<PieceLayerBrokenRenderer>();
    // A default template has no builder and yields an effect without shards.
    if (_build) _build(effect);
  });
  return *node.Get<PieceLayerBrokenRenderer>();
}

PieceLayerBrokenRenderer& BrokenTemplate::CreateEffect(const Node& at, float size) const {
  PieceLayerBrokenRenderer& effect = Instantiate(at.Position(), at.Rotation(), size);
  AutoDestroyGameplaySceneObjects::Instance().Add(effect.GetNode());
  effect.GetNode().DestroyAfter(kLifetime);
  return effect;
}

int BrokenTemplate::HealthPiecesCount() const {
  // The count is only known by building, so one sample is made, counted and removed, and the
  // result is kept for later calls.
  if (!_healthPiecesCount) {
    PieceLayerBrokenRenderer& sample = Instantiate(Vec3(0), Quat(1, 0, 0, 0), 1);
    _healthPiecesCount = sample.HealthPiecesCount();
    sample.GetNode().SetActive(false);
    sample.GetNode().Destroy();
  }
  return *_healthPiecesCount;
}
