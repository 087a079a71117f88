/*
 * Plants, restyles and draws the city's trees, and lets a cloud's node stand on the grid. Generate
 * reads the tree templates into kinds, fills the weighted randomizer with them and plants a group
 * wherever the footprint is free. The forest owns the tree records, while the city's places only
 * refer to them. Draw later looks the records up by cell, and UpdateTrees deals out new materials
 * without moving a tree.
 */
#include "city/world/decor.h"

#include "city/art/landscape.h"
#include "city/state/city_settings.h"
#include "city/world/city.h"
#include "engine/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render.h"

namespace CityBuilder {

void Cloud::Destroy() {
  if (_node) _node->Destroy();
}

void Cloud::SetActive(bool active) {
  if (_node) _node->SetActive(active);
}

// A cloud whose node is gone counts as inactive.
bool Cloud::IsActive() const { return _node && _node->IsActiveSelf(); }

Forest::Forest(City& city) : _city(city), _fakeTrees(city.Settings().size * city.Settings().size) {}

void Forest::Generate(const PlaceList& keepClear) {
  LoadKinds();
  if (_kinds.empty()) return;
  // Must follow LoadKinds: the randomizer holds pointers into the list of kinds, which loading
  // rebuilds.
  UpdateTreeMaterials(GraphicStyle::Current());
  for (const Place* place : _city.GetBuildPlaces(Vec3Int(0), Vec3Int(_city.Settings().size))) {
    const Kind& kind = *_randomizerTrees.TakeOne();
    const bool keptClear = std::ranges::find(keepClear, place) != keepClear.end();
    // Plant enters its trees in the places at once, so this check also keeps later groups from
    // overlapping earlier ones.
    if (!keptClear && _city.IsFreeSpace(place->Cell(), _size)) Plant(kind, place->Cell());
  }
}

// The first kind decides the mesh and the footprint for all.
void Forest::LoadKinds() {
  _kinds.clear();
  for (const auto& entry : _city.Settings().trees) {
    // The pattern stands unturned at the origin, so its renderers' world matrices serve as poses
    // relative to a group's centre.
    const Ref<Node> pattern = Instantiate(entry.Tree, Vec3(0), Quat(1, 0, 0, 0), _city.TreesRoot());
    const auto renderers = pattern->GetAllInChildren<MeshRenderer>();
    if (_kinds.empty()) {
      _crownMesh = renderers.at(0)->GetMesh();
      _size = pattern->Get<Tree>()->size;
    }
    Kind& kind = _kinds.emplace_back();
    kind.original = renderers.at(0)->GetMaterial();
    for (const Ref<MeshRenderer>& renderer : renderers)
      kind.trees.push_back(renderer->GetNode().WorldMatrix());
    pattern->SetActive(false);
    pattern->Destroy();
  }
}

void Forest::UpdateTreeMaterials(const GraphicStyle& style) {
  _randomizerTrees.ClearWeigths();
  for (size_t i = 0; i < _kinds.size(); ++i) {
    _kinds[i].material = style.Apply(_kinds[i].original);
    // Kinds and settings match index for index. A weight of 0 or less counts as 1.
    _randomizerTrees.AddElement(&_kinds[i], std::max(1, _city.Settings().trees[i].Weight));
  }
}

void Forest::Plant(const Kind& kind, Vec3Int cell) {
  const Vec3 center = _city.GetCenter(cell, _size);
  const Mat4 toCell = math::Compose(center, Quat(1, 0, 0, 0), Vec3(1));
  for (const Mat4& pose : kind.trees) {
    auto tree = std::make_unique<FakeTree>(toCell * pose, kind.material);
    _city.PlaceObject(*tree, center, _size);
    // Moving the pointer leaves the tree itself where it is, so the reference given to the city
    // stays good.
    _fakeTrees[IndexOf(cell)].push_back(std::move(tree));
  }
}

void Forest::UpdateTrees(const GraphicStyle& style) {
  UpdateTreeMaterials(style);
  for (const Trees& trees : _fakeTrees) {
    for (const auto& tree : trees) {
      if (tree->IsActive()) tree->material = _randomizerTrees.TakeOne()->material;
    }
  }
}

void Forest::Remove(const FakeTree& tree) {
  for (Trees& trees : _fakeTrees) {
    // A tree is kept under one cell only, so the first hit ends the search.
    if (std::erase_if(trees, [&tree](const auto& own) { return own.get() == &tree; }) > 0) return;
  }
}

void Forest::Draw(const Space& cells) const {
  const int layer = _city.TreesRoot().Layer();
  const Mesh trunk = art::TreeTrunkMesh(render::DrawsShadows());
  for (const Place* place : _city.GetBuildPlaces(cells.start, cells.size)) {
    for (const auto& tree : _fakeTrees[IndexOf(place->Cell())]) {
      if (!tree->IsActive()) continue;
      render::DrawMesh(_crownMesh, tree->matrix, tree->material, layer, &tree->property);
      render::DrawMesh(trunk, tree->matrix, tree->material, layer, &tree->property);
    }
  }
}

int Forest::IndexOf(Vec3Int cell) const { return cell.x * _city.Settings().size + cell.z; }

}  // namespace CityBuilder
