#pragma once

#include <memory>
#include <vector>

#include "city/world/graphic_style.h"
#include "city/world/place.h"
#include "core/utils/weighted_randomizer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace CityBuilder {

class City;

// A cloud's node, as the grid sees it.
class Cloud : public Object, public ICityEntity {
 public:
  explicit Cloud(Ref<Node> node) : _node(node) {}

  void Destroy() override;
  void SetActive(bool active) override;
  bool IsActive() const override;

 private:
  Ref<Node> _node;
};

// The root of a tree group's template. It is only ever a pattern: each mesh renderer below it stands for a
// tree.
class Tree : public Component {
 public:
  Vec3Int size{1, 0, 1};
};

// One tree on the map: a record that the forest draws, since there are too many for nodes.
class FakeTree : public Object, public ITree {
 public:
  FakeTree(const Mat4& matrix, Material material) : matrix(matrix), material(std::move(material)) {}

  void Destroy() override {}
  void SetActive(bool active) override { _active = active; }
  bool IsActive() const override { return _active; }
  void IsGonnaBeRemoved(Color color) override { property.SetColor("_Color", color); }

  Mat4 matrix;
  Material material;
  ShaderValues property;  // Of its crown and its trunk.

 private:
  bool _active = true;
};

// The city's trees, kept by cell so that only those in view are visited. They all share one mesh.
class Forest {
 public:
  explicit Forest(City& city);

  void Generate(const PlaceList& keepClear);
  void UpdateTrees(const GraphicStyle& style);
  void Remove(const FakeTree& tree);
  void Draw(const Space& cells) const;

 private:
  struct Kind {
    std::vector<Mat4> trees;
    Material original;
    Material material;
  };
  using Trees = std::vector<std::unique_ptr<FakeTree>>;

  void LoadKinds();
  void UpdateTreeMaterials(const GraphicStyle& style);
  void Plant(const Kind& kind, Vec3Int cell);
  int IndexOf(Vec3Int cell) const;

  City& _city;
  std::vector<Kind> _kinds;
  HalvexPackages::Tech::WeightedRandomizer<const Kind*> _randomizerTrees;
  std::vector<Trees> _fakeTrees;  // By x, then z.
  Mesh _crownMesh;
  Vec3Int _size{1, 0, 1};
};

}  // namespace CityBuilder
