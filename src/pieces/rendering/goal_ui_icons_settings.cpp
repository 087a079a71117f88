/*
 * Finds the goal icon of a piece by its definition, or by the kind of its top layer, which is the
 * last in its list. Asking by definition can change the settings, while asking by layer kind reads
 * iconSettings alone and never iconsByLayer.
 */
#include "pieces/rendering/goal_ui_icons_settings.h"

#include "core/tuning/tuning.h"

void IconByType::Fields(Archive& archive) {
  archive("definition", definition);
  archive("icon", icon);
}

Sprite GoalUIIconsSettings::GetSpriteByPieceDefinition(const PieceDefinition& definition) {
  for (const IconByType& entry : iconSettings) {
    // An entry added by an earlier miss matches here and returns its null icon, so a miss is
    // recorded once.
    if (entry.definition.EqualsForGoalsUi(definition)) return entry.icon;
  }
  if (const auto& layers = definition.PieceLayerDefinitions(); !layers.empty()) {
    const auto ofKind = iconsByLayer.find(ToString(layers.back()->LayerType()));
    if (ofKind != iconsByLayer.end()) return ofKind->second;
  }
  // This may reallocate iconSettings, so pointers to its entries do not survive a miss.
  Add({definition, Sprite()});
  return {};
}

Sprite GoalUIIconsSettings::GetSpriteByPieceLayerType(PieceLayerTypes layerType,
                                                      std::optional<PieceValue> value) const {
  for (const IconByType& entry : iconSettings) {
    const auto& layers = entry.definition.PieceLayerDefinitions();
    if (layers.empty() || layers.back()->LayerType() != layerType) continue;
    if (!value || entry.definition.GetPieceValue() == *value) return entry.icon;
  }
  return {};
}

void GoalUIIconsSettings::Fields(Archive& archive) {
  archive("iconSettings", iconSettings);
  archive("iconsByLayer", iconsByLayer);
  archive("spriteSize", spriteSize);
}
