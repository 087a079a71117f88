#pragma once

#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

class MeshBuilder;
class Node;
class Renderer;

// The land under the city, and what grows and is laid on it.
namespace CityBuilder::art {

inline constexpr Color kSea = Color::Hex(0x3fb4f0);
// With its pavements. Buildings keep half of it clear on every side.
inline constexpr float kRoadWidth = 0.56f;

// The model's mesh with only the triangles whose fronts the town's camera can see, for a model that stands
// unturned on the map: the camera's view never turns, and it would cull the others after paying for their
// corners. A model drawn stretched, from `leastStretch` to `mostStretch` times as wide (along x and z) for
// its height, keeps what shows then too.
Mesh SeenFromTheMap(const MeshBuilder& model, float leastStretch = 1, float mostStretch = 1);

// Before any season restyles them.
Material GrassMaterial();
Material RoadMaterial();
// A tree's leaves, and its trunk with what it casts on the grass if shadows show, in the tree's material and
// place.
Mesh TreeCrownMesh();
Mesh TreeTrunkMesh(bool withShadow);
Mesh CloudMesh();
Material CloudMaterial();

// Gives the renderer of the grass.
void AddIsland(Node& parent);
// Makes the meshes of the island, its trees and its clouds, for a caller that makes them ahead of the frame
// that builds the town.
void PrepareLandscape();
void RegisterRoadTemplates();
void RegisterTreeTemplates();

}  // namespace CityBuilder::art
