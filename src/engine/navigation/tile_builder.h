#pragma once

#include "engine/navigation/nav_mesh.h"

// Turns sources into the squares of a mesh, which lie on a grid through the world's origin.
namespace navigation {

float TileSize(const NavBuildSettings& settings);
// How far outside a tile a source can still shape it.
float TileBorder(const NavBuildSettings& settings);

// Leaves no tile there if the input has nothing to walk on.
void ReplaceTile(dtNavMesh& mesh, Vec2Int tile, const NavTileInput& input, const NavBuildSettings& settings);

}  // namespace navigation
