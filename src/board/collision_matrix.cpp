#include "board/collision_matrix.h"

#include "core/utils/layers.h"
#include "engine/physics/physics.h"

namespace {

constexpr int kLayerCount = 32;

void MeetOnly(int layer, LayerMask others) {
  for (int other = 0; other < kLayerCount; ++other) {
    physics::SetLayersCollide(layer, other, (others & LayerBit(other)) != 0);
  }
}

}  // namespace

void SetUpCollisionMatrix() {
  // Pieces that are on display, in the launcher or held by an animation pass through everything.
  MeetOnly(Layers::UI_INT, 0);
  MeetOnly(Layers::PIECE_SHOOTER_INT, 0);
  MeetOnly(Layers::PIECE_MERGING_INT, 0);
  MeetOnly(Layers::DEATH_ZONE_INT, Layers::Mask(Layers::PIECE_INT, Layers::PIIECE_DEATH_COLLIDER_INT));
  MeetOnly(Layers::PIIECE_DEATH_COLLIDER_INT, Layers::Mask(Layers::DEATH_ZONE_INT));
  MeetOnly(Layers::SIMULATE_INT, Layers::Mask(Layers::SIMULATE_INT));
}
