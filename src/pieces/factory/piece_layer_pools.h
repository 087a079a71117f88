#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/object.h"
#include "pieces/model/piece_layer_types.h"

class Node;
class PieceLayer;

// Which template each layer type is made from.
class PieceLayersEntries {
 public:
  struct Entry {
    PieceLayerTypes _layerType = PieceLayerTypes::Invalid;
    std::string _assetRefMember;

    PieceLayerTypes LayerType() const { return _layerType; }
    const std::string& AssetReference() const { return _assetRefMember; }
  };

  // Every kind there is.
  PieceLayersEntries();

  // Those that every level needs, of which one is made in advance; and the rest.
  const std::vector<Entry>& DefaultEntries() const { return _defaultEntries; }
  const std::vector<Entry>& Entries() const { return _entries; }
  // Null for a type that has no template.
  const Entry* GetEntry(PieceLayerTypes type) const;

 private:
  std::vector<Entry> _defaultEntries;
  std::vector<Entry> _entries;
};

// Lends layers to pieces.
class IPieceLayerCreator {
 public:
  virtual ~IPieceLayerCreator() = default;
  virtual void Init() = 0;
  virtual void DeInit() = 0;
  // Null for a type that has no template.
  virtual Ref<PieceLayer> GetPieceLayer(PieceLayerTypes type, Node& parent) = 0;
  // The layer must still have its definition.
  virtual void ReleaseLayer(PieceLayer& layer) = 0;
  // Makes one layer of the type ahead, if fewer than `count` wait for their use; false if none was made.
  virtual bool MakeAhead(PieceLayerTypes type, int count) = 0;
};

// One pool for each layer type.
class PieceLayerPools : public IPieceLayerCreator {
 public:
  PieceLayerPools(PieceLayersEntries layerEntries, Node& parent);
  ~PieceLayerPools() override;

  void Init() override;
  void DeInit() override;
  Ref<PieceLayer> GetPieceLayer(PieceLayerTypes type, Node& parent) override;
  void ReleaseLayer(PieceLayer& layer) override;
  bool MakeAhead(PieceLayerTypes type, int count) override;

 private:
  class LayerPool;

  void CreateDefaultEntries(Node& parent);
  void CreateEntries(Node& parent);
  LayerPool& CreatePool(const PieceLayersEntries::Entry& entry, Node& parent);

  PieceLayersEntries _layerEntries;
  std::map<PieceLayerTypes, std::unique_ptr<LayerPool>> _pools;
  Ref<Node> _parent;
  Ref<Node> _layerRoot;
};
