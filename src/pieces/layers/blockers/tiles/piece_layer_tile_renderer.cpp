/*
 * Finds which sides of a tile adjoin its own kind and draws a ground to match, under a growth that
 * follows the health. FindShape packs the four sides into the decimal digits of an EVisualType,
 * and Outline reads them back to make a polygon. BuildTile has to run before SetShape, SetHealth
 * or Hit, which use the renderers and animator it creates.
 */
#include "pieces/layers/blockers/tiles/piece_layer_tile_renderer.h"

#include "core/utils/layers.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "pieces/layers/blockers/art/blocker_effects.h"
#include "pieces/live/piece.h"

namespace PieceLayerTiledRendererHelper {

namespace {

struct Side {
  Vec3 direction;
  int digit;

  // For shape 110, digit 100 gives 1, so down is joined, and digit 1 gives 110 % 10 = 0, so up is
  // free.
  bool IsJoinedIn(EVisualType shape) const { return int(shape) / digit % 10 != 0; }
};

// Clockwise.
constexpr std::array<Side, 4> kSides{
    {{axis::Up, 1}, {axis::Right, 10}, {axis::Down, 100}, {axis::Left, 1000}}};

}  // namespace

EVisualType FindShape(Vec3 position, float reach, const std::function<bool(Piece&)>& joins) {
  const auto isNeighbour = [&joins](const physics::Hit& hit) {
    const Ref<Piece> piece = hit.collider->GetNode().GetInParents<Piece>();
    return piece && !piece->IsDisabled() && joins(*piece);
  };
  int code = 0;
  for (const Side& side : kSides) {
    const auto hits = physics::RaycastAll(position, side.direction, reach, {LayerBit(Layers::PIECE_INT)});
    // One joining piece settles a side, and `joins` is not asked about the rest. Joins above and
    // to the left give 1 + 1000 = 1001, Bot_Right.
    if (std::ranges::any_of(hits, isNeighbour)) code += side.digit;
  }
  return EVisualType(code);
}

std::vector<Vec2> Outline(EVisualType shape, float inset, float cornerRadius) {
  const auto edge = [=](const Side& side) {
    return Vec2(side.direction) * (side.IsJoinedIn(shape) ? 0.5f : 0.5f - inset);
  };
  std::vector<Vec2> outline;
  for (size_t i = 0; i < kSides.size(); ++i) {
    const Side& from = kSides[i];
    // Wraps from left back to up. Each pair forms a corner only because kSides goes round in
    // order.
    const Side& to = kSides[(i + 1) % kSides.size()];
    // With an inset of 0.1, two free sides meet at 0.4 and 0.4, while a joined side reaches the
    // full 0.5 and so meets the next tile.
    const Vec2 corner = edge(from) + edge(to);
    if (from.IsJoinedIn(shape) || to.IsJoinedIn(shape)) {
      outline.push_back(corner);
      continue;
    }
    for (float degrees : {0.f, 30.f, 60.f, 90.f}) {
      const float angle = degrees * math::DegToRad;
      // At 0 degrees the point lies on the `from` edge, one radius before the corner; at 90 it
      // lies on the `to` edge, one radius past it.
      outline.push_back(corner +
                        Vec2(from.direction * (std::cos(angle) - 1) + to.direction * (std::sin(angle) - 1)) *
                            cornerRadius);
    }
  }
  return outline;
}

}  // namespace PieceLayerTiledRendererHelper

Node& PieceLayerTileRenderer::BuildTile() {
  Node& model = GetNode().AddChild("Model");
  SetMainRenderer(MeshRenderer::AddChild(model, "Ground", GroundMesh(_shape), Material::Matte()));
  _growth = MeshRenderer::AddChild(model, "Growth", GrowthMesh(1));

  _animator = GetNode().Add<Animator>();
  // No state answers to -1, so a new tile rests in Idle until its first Hit.
  _animator->SetDefault(Life, -1);
  _animator->State("Idle");
  for (int stage = 1; stage <= kStages; ++stage) {
    _animator->State(fmt::format("life_{}", stage), blocker_effects::Hit(_growth->GetNode()))
        .OnInteger(Life, stage);
  }
  return model;
}

void PieceLayerTileRenderer::SetHealth(int health) {
  // There is no mesh for 0, so a dying tile keeps that of stage 1.
  _growth->SetMesh(GrowthMesh(math::Clamp(health, 1, kStages)));
}

void PieceLayerTileRenderer::SetShape(EVisualType shape) {
  _shape = shape;
  MeshFilter()->SetMesh(GroundMesh(shape));
}

void PieceLayerTileRenderer::Hit(int currentHealth) {
  SetHealth(currentHealth);
  _animator->SetInteger(Life, currentHealth);
}
