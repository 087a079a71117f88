/*
 * Draws the markers of cells during placement and the clouds over the land. A Tile has two flat
 * faces, of which SetState shows one, and uses the scale of its node to hide or grow them. A
 * CloudTile picks its puffs' seeds, places and sizes once in OnStarted; from these and the clock
 * OnFrame works out each pose anew and draws the mesh directly.
 */
#include "city/objects/tiles.h"

#include <glm/gtc/noise.hpp>

#include "city/art/landscape.h"
#include "engine/animation/tween.h"
#include "engine/engine.h"
#include "engine/render/flat_renderers.h"
#include "engine/render/render.h"
#include "look/animation/camera_culling.h"
#include "look/theme.h"

namespace {

constexpr float kTileGrowSeconds = 0.5f;

constexpr float kCloudHeight = 3.2f;
constexpr int kPuffCount = 2;
constexpr Vec2 kPuffScales{0.6f, 1.05f};
constexpr float kDriftSpeed = 0.05f;
constexpr float kDriftDistance = 2;
constexpr float kBreathSpeed = 0.05f;
constexpr float kBreathAmount = 0.3f;

// The face is turned by 90 degrees to lie flat, and raised slightly above the tile's own height.
Node& AddTileFace(Node& tile, std::string name, Color fill, Color outline) {
  Node& face = tile.AddChild(std::move(name));
  face.SetLocalPosition({0, 0.04f, 0}).SetLocalEulerAngles({90, 0, 0});
  BoxRenderer& box = face.Add<BoxRenderer>();
  box.size = Vec2(1.72f);
  box.style = {.color = fill, .radius = 0.24f, .outlineWidth = 0.08f, .outlineColor = outline};
  box.SetSortingOrder(-1);
  return face;
}

// Smooth, and from about 0 to 1.
float Noise(float at) { return glm::perlin(Vec2(at, 0.37f)) * 0.5f + 0.5f; }

}  // namespace

void Tile::Build(Node& root) {
  _normalTile = AddTileFace(root, "Normal", look::White.WithAlpha(0.3f), look::White.WithAlpha(0.85f));
  _selectedTile = AddTileFace(root, "Selected", look::Gold.WithAlpha(0.85f), look::White);
  _selectedTile->SetActive(false);
}

void Tile::SetState(TileStates state, bool animated) {
  _tileState = state;
  Node& node = GetNode();
  // A growth still running would go on changing the scale that is set below.
  tween::KillAll(node);
  const bool grows = animated && state == TileStates::Normal;
  // Scale 0 serves both as the hidden Tutorial state and as the start of the growth.
  node.SetLocalScale(grows || state == TileStates::Tutorial ? 0.f : 1.f);
  // The faces keep their last setting while hidden; the next change to another state sets both
  // again.
  if (state == TileStates::Tutorial) return;
  _selectedTile->SetActive(state == TileStates::Selected);
  _normalTile->SetActive(state == TileStates::Normal);
  if (grows) tween::Scale(node, 1.f, kTileGrowSeconds, Ease::OutQuad);
}

void CloudTile::Build(Node& root) {
  root.SetLocalPosition({0, kCloudHeight, 0});
  _mesh = CityBuilder::art::CloudMesh();
  _material = CityBuilder::art::CloudMaterial();
  _culling = root.Add<CameraCulling>();
  // Puffs wander up to kDriftDistance along x and z, so the watched size has to include it: 2 + 3
  // = 5.
  _culling->size = kDriftDistance + 3;
}

void CloudTile::OnStarted() {
  RandomStream& random = rng::Cosmetic();
  for (int i = 0; i < kPuffCount; ++i) {
    CloudParticle& puff = _particles.emplace_back();
    puff.seed = random.Range(-1000.f, 1000.f);
    const Vec3 within{random.Range(-0.25f, 0.25f), random.Range(-0.25f, 0.25f), random.Range(-0.25f, 0.25f)};
    // At most 0.5 off the centre in x and z and 0.25 in y. The node's position is read just this
    // once, so moving the node later does not move the puffs.
    puff.position = GetNode().Position() + within * SpawnBoxSize();
    puff.scale = Vec3(random.Range(kPuffScales.x, kPuffScales.y));
  }
}

void CloudTile::OnFrame() {
  // Skipping frames loses nothing, as a pose depends on the time alone and not on the frame
  // before.
  if (!_culling->IsVisible()) return;
  const auto time = static_cast<float>(frame::RealTime());
  for (const CloudParticle& puff : _particles) {
    const float along = puff.seed + kDriftSpeed * time;
    // Noise of 0.75 gives 2 * 0.75 - 1 = 0.5, times 2 is 1 unit of drift. The shift of 100.5 reads
    // another stretch of the noise, so that x and z do not move together.
    const Vec3 drift = Vec3(2 * Noise(along) - 1, 0, 2 * Noise(along + 100.5f) - 1) * kDriftDistance;
    // Noise of 0.5 gives a factor of 1.15; the puff swells from its own scale up to about 1.3
    // times.
    const float breath = 1 + Noise(puff.seed + kBreathSpeed * time + 1000) * kBreathAmount;
    const Mat4 pose = math::Compose(puff.position + drift, Quat(1, 0, 0, 0), puff.scale * breath);
    render::DrawMesh(_mesh, pose, _material, GetNode().Layer());
  }
}
