#pragma once

#include <vector>

#include "pieces/layers/piece_layer.h"

// A piece's stack of layers, bottom first, and the properties they have put on it.
class PieceLayers : public Component {
 public:
  void OnCreated() override;
  void Init(Piece& piece);
  // Forgets the layers; the factory has taken them back.
  void DeInit();

  const std::vector<Ref<PieceLayer>>& Layers() const { return _layers; }
  PieceProperties& Properties() { return _pieceProperties; }
  // The top enabled layer when a layer last came or went. It may have been disabled since.
  Ref<PieceLayer> ActiveLayer() const { return _activeLayer; }
  bool HasActiveLayer() const { return bool(_activeLayer); }
  bool IsDisabled() const { return !_activeLayer || _activeLayer->IsDisabled(); }

  // On top; ignored if the piece has a layer of that type.
  void AddLayer(PieceLayer& layer);
  void RemoveLayer(PieceLayer& layer);
  void UpdateActiveLayer();
  void SetActiveLayer(PieceLayer& layer);

  // These find the lowest that fits, or null. T may be an interface.
  Ref<PieceLayer> GetLayerByType(PieceLayerTypes type) const;
  bool HasLayerByType(PieceLayerTypes type) const { return bool(GetLayerByType(type)); }
  template <class T>
  Ref<T> GetLayer() const {
    for (const Ref<PieceLayer>& layer : _layers) {
      if (Ref<T> found = layer.As<T>()) return found;
    }
    return nullptr;
  }
  template <class T>
  Ref<T> GetActiveLayer() const {
    return _activeLayer.As<T>();
  }

  // These go to the active layer alone.
  bool ReceiveTrigger(TriggerTypes type, TriggerArgs args = {});
  void OnCollision(const Contact& contact);
  void CollisionStay(const Contact& contact);
  void CollisionExit(const Contact& contact);

  void InitForUi(UIType uiType);
  void ResetFromUi();

 private:
  std::vector<Ref<PieceLayer>> _layers;
  PieceProperties _pieceProperties;
  Ref<PieceLayer> _activeLayer;
};
