#pragma once

#include "engine/navigation/nav_mesh.h"

// Turns sources into the squares of a mesh, which lie on a grid through the world's origin.
namespace navigation {

float TileSize(const NavBuildSettings& settings);
// How far outside a tile a source can still shape it.
float TileBorder(const NavBuildSettings& settings);

// On any thread: it reads nothing but its arguments.
TileData BuildTile(Vec2Int tile, const NavTileInput& input, const NavBuildSettings& settings);
// Puts the tile in the place of the one there, or leaves none there for no data.
void PutTile(dtNavMesh& mesh, Vec2Int tile, TileData data);

}  // namespace navigation
