#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

class CameraCulling;

// Marks a cell that the building being placed may take.
class Tile : public Component {
 public:
  enum class TileStates { Normal = 0, Selected = 1, Tutorial = 2 };

  void Build(Node& root);

  TileStates TileState() const { return _tileState; }
  // Tutorial hides it. Only the change to Normal can be animated.
  void SetState(TileStates state, bool animated);

 private:
  Ref<Node> _normalTile;
  Ref<Node> _selectedTile;
  TileStates _tileState = TileStates::Normal;
};

// A patch of cloud over the unbuilt land. Its puffs drift and breathe; they have no nodes.
class CloudTile : public Component {
 public:
  void Build(Node& root);

  static constexpr Vec3 SpawnBoxSize() { return {2, 1, 2}; }

  void OnStarted() override;
  void OnFrame() override;

 private:
  struct CloudParticle {
    float seed = 0;
    Vec3 position;
    Vec3 scale;
  };

  Ref<CameraCulling> _culling;
  Mesh _mesh;
  Material _material;
  std::vector<CloudParticle> _particles;
};
