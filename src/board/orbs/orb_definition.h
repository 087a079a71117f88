#pragma once

#include <memory>
#include <vector>

#include "pieces/model/piece_layer_def.h"

class Archive;

// How merges fill the orb.
struct OrbFillDefinition {
  int _maxValue = 0;
  int _baseScore = 0;
  int _ballFusePoints = 10;
  std::vector<float> _scoreFactorRelatedToChain;

  void Fields(Archive& archive);
};

// Which ball a full orb turns into which power-up.
struct OrbSpawnDefinition {
  struct PieceLayerCandidate {
    std::shared_ptr<PieceLayerDef> _pieceLayerDef;
    int _probWeight = 0;

    void Fields(Archive& archive);
  };

  std::vector<int> _probWeightsByTier;
  std::vector<PieceLayerCandidate> _pieceLayersCandidatesToCreate;

  // A candidate's own definition, drawn by weight, and never a golden one. If all are ignored, any of them;
  // null if there are none.
  std::shared_ptr<PieceLayerDef> GetRandomPieceLayer(
      const std::vector<PieceLayerTypes>& ignoreLayers = {}) const;
  void Fields(Archive& archive);
};

// The pieces that the orb leaves alone.
struct OrbBlacklistDefinition {
  std::vector<int> _blacklistedIDs;

  void Fields(Archive& archive);
};

// The orb's settings, of the game or of one level.
struct OrbDefinition {
  OrbFillDefinition _orbFillDef;
  OrbSpawnDefinition _orbSpawnDef;
  OrbBlacklistDefinition _orbBlacklistDef;

  void Fields(Archive& archive);
};
