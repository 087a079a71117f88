/*
 * Runs one endless task that writes a wave into the shared material each frame, until it is
 * stopped.
 */
#include "level/effects/highlight_pieces_manager.h"

#include "core/tuning/game_data.h"
#include "engine/engine.h"

HighlightPiecesManager::HighlightPiecesManager() : _highlightMaterial("highlight", BlendMode::Alpha) {}

void HighlightPiecesManager::StartHighlight() {
  if (!_routine.IsRunning()) _routine = Start(Pulse());
}

Task<> HighlightPiecesManager::Pulse() {
  const PieceParametersData& parameters = GameData::Get().GetPieceParametersData();
  for (float elapsed = 0;;) {
    elapsed += frame::Delta();
    const float wave = std::abs(std::sin(elapsed * parameters.HighlightSpeed()));
    // The wave lies between 0 and 1, so a minimum of 0.4 gives 0.7 at half a wave.
    const float strength = math::Clamp01(math::Lerp(parameters.HighlightMinStrengthValue(), 1, wave));
    _highlightMaterial.Values().SetFloat(EffectStrength, strength);
    co_await NextFrame();
  }
}

void HighlightPiecesManager::OnDeactivated() {
  StopTasks();
  // Otherwise the material would keep the strength of the last frame.
  _highlightMaterial.Values().SetFloat(EffectStrength, 0);
}
