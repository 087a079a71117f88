/*
 * Turns the table of layer kinds into entries and runs a pool for each, from which layers are lent
 * and to which they return. Init has to come first: it fills `_pools`, and a type not found there
 * yields null or false or is passed over, with no error. DeInit empties the map again, so Init can
 * build it anew.
 */
#include "pieces/factory/piece_layer_pools.h"

#include "core/pools/component_pool.h"
#include "pieces/factory/layer_kinds.h"
#include "pieces/layers/piece_layer.h"

PieceLayersEntries::PieceLayersEntries() {
  for (const LayerKind& kind : LayerKinds()) {
    if (!kind.build) continue;
    auto& list = kind.type == PieceLayerTypes::Merge ? _defaultEntries : _entries;
    list.push_back({kind.type, LayerTemplateKey(kind.type)});
  }
}

const PieceLayersEntries::Entry* PieceLayersEntries::GetEntry(PieceLayerTypes type) const {
  for (const auto* list : {&_defaultEntries, &_entries}) {
    const auto found = std::ranges::find(*list, type, &Entry::_layerType);
    if (found != list->end()) return &*found;
  }
  return nullptr;
}

// The layers of one type. Once it has any, they wait under a node named after the type.
class PieceLayerPools::LayerPool {
 public:
  LayerPool(const PieceLayersEntries::Entry& entry, Node& parent)
      : _pool(entry.AssetReference(), parent, true) {
    // The callback holds `this`, so a LayerPool must not move; the map keeps it behind a
    // unique_ptr for that. The name is worked out now, so the callback does not need `entry`
    // later.
    _onLoaded = _pool.OnAddressableLoaded.Subscribe([this, name = ToString(entry.LayerType())] {
      _pool.SetDeactivatedParent(_pool.DeactivatedParent()->AddChild(name));
    });
  }

  pool::AddressableComponentPool<PieceLayer>& Pool() { return _pool; }

 private:
  pool::AddressableComponentPool<PieceLayer> _pool;
  // Declared after `_pool` and so destroyed before it: the subscription ends while the pool still
  // exists.
  Subscription _onLoaded;
};

PieceLayerPools::PieceLayerPools(PieceLayersEntries layerEntries, Node& parent)
    : _layerEntries(std::move(layerEntries)), _parent(parent) {}

// Defined here because LayerPool is incomplete in the header, and unique_ptr needs the whole type
// to delete it.
PieceLayerPools::~PieceLayerPools() = default;

void PieceLayerPools::Init() {
  _layerRoot = _parent->AddChild("Layer_Pools");
  CreateDefaultEntries(*_layerRoot);
  CreateEntries(*_layerRoot);
}

void PieceLayerPools::DeInit() {
  // Pools are released and destroyed before the root node, as their waiting layers hang below it.
  for (auto& [type, layers] : _pools) layers->Pool().Release();
  _pools.clear();
  if (_layerRoot) _layerRoot->Destroy();
}

void PieceLayerPools::CreateDefaultEntries(Node& parent) {
  for (const auto& entry : _layerEntries.DefaultEntries()) CreatePool(entry, parent).Pool().Init(1);
}

void PieceLayerPools::CreateEntries(Node& parent) {
  for (const auto& entry : _layerEntries.Entries()) CreatePool(entry, parent);
}

PieceLayerPools::LayerPool& PieceLayerPools::CreatePool(const PieceLayersEntries::Entry& entry,
                                                        Node& parent) {
  return *(_pools[entry.LayerType()] = std::make_unique<LayerPool>(entry, parent));
}

Ref<PieceLayer> PieceLayerPools::GetPieceLayer(PieceLayerTypes type, Node& parent) {
  const auto found = _pools.find(type);
  if (found == _pools.end()) return nullptr;
  const Ref<PieceLayer> layer = found->second->Pool().GetObject(parent);
  // A reused layer may still carry the pose of its last piece, so it starts again at the parent's
  // origin, unrotated, at scale 1.
  layer->GetNode().SetLocalPosition(Vec3(0)).SetLocalRotation(Quat(1, 0, 0, 0)).SetLocalScale(1);
  return layer;
}

bool PieceLayerPools::MakeAhead(PieceLayerTypes type, int count) {
  const auto found = _pools.find(type);
  // With a count of 3 and 2 waiting, one is made and the result is true; the next call finds 3 and
  // returns false. A type without a pool is false too, so a caller that repeats until false comes
  // to an end.
  if (found == _pools.end() || found->second->Pool().AvailableCount() >= count) return false;
  found->second->Pool().Preload(1);
  return true;
}

void PieceLayerPools::ReleaseLayer(PieceLayer& layer) {
  const auto found = _pools.find(layer.LayerType());
  if (found != _pools.end()) found->second->Pool().ReleaseObject(layer);
}
