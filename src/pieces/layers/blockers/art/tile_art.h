#pragma once

#include "pieces/layers/blockers/tiles/piece_layer_tile_renderer.h"

// The shared meshes of grass and flower boxes. Either shows one flower, or bud, for each life.
namespace tile_art {

inline constexpr int kLeafSets = 3;

Mesh Turf(PieceLayerTiledRendererHelper::EVisualType shape);
// The last life is the leaves alone.
Mesh GrassGrowth(int health, int leafSet);

Mesh Planter(PieceLayerTiledRendererHelper::EVisualType shape);
// The buds open for the last life.
Mesh PlanterGrowth(int health);

}  // namespace tile_art
