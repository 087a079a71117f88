#pragma once

#include "engine/async/task.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

// Pulses the one material that all the possible targets of a booster wear.
class HighlightPiecesManager : public Component {
 public:
  static constexpr ShaderId EffectStrength = "_EffectStrength";

  HighlightPiecesManager();

  const Material& HighlightMaterial() const { return _highlightMaterial; }
  // A pulse that is running keeps its phase.
  void StartHighlight();
  void StopHighlight() { _routine.Stop(); }

  void OnDeactivated() override;

 private:
  Task<> Pulse();

  Material _highlightMaterial;
  TaskHandle _routine;
};
