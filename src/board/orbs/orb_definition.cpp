/*
 * Binds the orb's settings to their stored keys and draws the power-up that a full orb gives, by
 * weight and with a fallback to a wider list of candidates.
 */
#include "board/orbs/orb_definition.h"

#include "core/utils/weighted_randomizer.h"
#include "engine/data/archive.h"

void OrbFillDefinition::Fields(Archive& archive) {
  archive("_maxValue", _maxValue);
  archive("_baseScore", _baseScore);
  archive("_ballFusePoints", _ballFusePoints);
  archive("_scoreFactorRelatedToChain", _scoreFactorRelatedToChain);
}

void OrbSpawnDefinition::PieceLayerCandidate::Fields(Archive& archive) {
  archive("_pieceLayerDef", _pieceLayerDef);
  archive("_probWeight", _probWeight);
}

std::shared_ptr<PieceLayerDef> OrbSpawnDefinition::GetRandomPieceLayer(
    const std::vector<PieceLayerTypes>& ignoreLayers) const {
  std::vector<std::shared_ptr<PieceLayerDef>> all;
  HalvexPackages::Tech::WeightedRandomizer<std::shared_ptr<PieceLayerDef>> draw;
  for (size_t index = _pieceLayersCandidatesToCreate.size(); index-- > 0;) {
    const auto& [layer, weight] = _pieceLayersCandidatesToCreate[index];
    // Golden and empty entries are left out of both lists, so not even the fallback can return
    // them.
    if (!layer || layer->LayerType() == PieceLayerTypes::Golden) continue;
    all.push_back(layer);
    // A weight below 1 or an ignored type bars a candidate from the draw only. It stays in the
    // list for the fallback, so with weights 0 and 5 and the second one ignored, either can come
    // out.
    if (weight >= 1 && std::ranges::count(ignoreLayers, layer->LayerType()) == 0)
      draw.AddElement(layer, weight);
  }
  if (draw.Count() > 0) return draw.TakeOne();
  return all.empty() ? nullptr : rng::Pick(all);
}

void OrbSpawnDefinition::Fields(Archive& archive) {
  archive("_probWeightsByTier", _probWeightsByTier);
  archive("_pieceLayersCandidatesToCreate", _pieceLayersCandidatesToCreate);
}

void OrbBlacklistDefinition::Fields(Archive& archive) { archive("_blacklistedIDs", _blacklistedIDs); }

void OrbDefinition::Fields(Archive& archive) {
  archive("_orbFillDef", _orbFillDef);
  archive("_orbSpawnDef", _orbSpawnDef);
  archive("_orbBlacklistDef", _orbBlacklistDef);
}
