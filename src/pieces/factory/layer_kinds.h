#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/scene/node.h"
#include "pieces/model/piece_layer_def.h"

// Everything that goes with one layer type code. The table is in layer_kinds.cpp.
struct LayerKind {
  PieceLayerTypes type;
  std::string_view typeTag;  // The definition's class, as a level file's "$type" names it.
  std::shared_ptr<PieceLayerDef> (*createDef)();
  void (*listDef)(RecordTypes<PieceLayerDef>& types, std::string_view typeTag);
  void (*build)(Node& root);  // The template; null for a further tag of a type that has a line already.
};

std::span<const LayerKind> LayerKinds();
// Such as "Layers/Merge".
std::string LayerTemplateKey(PieceLayerTypes type);
