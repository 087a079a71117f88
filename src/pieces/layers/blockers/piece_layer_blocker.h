#pragma once

#include "pieces/layers/piece_layer.h"
#include "pieces/piece_messages.h"

// A layer that never merges and loses health to nearby merges, activations, explosions and boosters.
class PieceLayerBlockerBase : public PieceLayer {
 public:
  int Health() const { return BlockerDef().Health(); }
  // False when it was already broken. At 0 health the layer is acting; the kind then breaks and disables it.
  virtual bool TakeDamage(int damage);

 protected:
  void RegisterTriggers() override;
  // Scales the piece to the definition's size.
  void OnEnableLayer() override;
  void OnInitForUi(UIType uiType) override;
  // Lowers the health to the stages that the art has, if it has any.
  void ClampHealth(int healthPiecesCount);
  PieceLayerBlockerDef& BlockerDef() const { return static_cast<PieceLayerBlockerDef&>(RequireDef()); }
};

template <std::derived_from<PieceLayerBlockerDef> LayerDef>
using PieceLayerBlocker = TypedPieceLayer<LayerDef, PieceLayerBlockerBase>;
