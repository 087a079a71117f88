/*
 * Decides which label applies and passes it to the kinds that a component holds. LevelLabeling
 * takes it from the player's level, SeasonPassLabeling from the season's style. In both,
 * RefreshLabeling works out the label, and OnShowLevelLabeling runs the shared kinds of UILabeling
 * before the component's own.
 */
#include "level/labeling/level_labeling.h"

#include "core/messages/meta_messages.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_settings.h"
#include "engine/async/broker.h"
#include "level/progression/progression_override_system.h"
#include "level/progression/progression_settings.h"
#include "level/rules/season_pass_terms.h"
#include "pieces/model/piece_skins.h"

using Orvalis::ServiceLocator;

namespace DifficultyLevelLabeling {

namespace {

void ShowIfEnabled(ILevelLabeling& kind, std::string_view label) {
  // A kind that is switched off keeps its last look, and switching it on changes nothing until the
  // next label comes.
  if (kind.enabled) kind.OnShow(label);
}

void RemoveIfEnabled(ILevelLabeling& kind) {
  if (kind.enabled) kind.OnRemove();
}

}  // namespace

void UILabeling::OnShowLevelLabeling(std::string_view label) {
  ShowIfEnabled(textSettings, label);
  ShowIfEnabled(outlineColors, label);
  ShowIfEnabled(sceneObjects, label);
}

void LevelLabeling::OnShowLevelLabeling(std::string_view label) {
  UILabeling::OnShowLevelLabeling(label);
  ShowIfEnabled(sprites, label);
  ShowIfEnabled(materials, label);
  ShowIfEnabled(boardMaterials, label);
}

void LevelLabeling::RefreshLabeling() {
  // With the fruit re-skin on, the label is Normal whatever the level's difficulty.
  const LevelLabelingType label =
      IsFruitReSkinEnabled() ? LevelLabelingType::Normal : LevelLabelingOf(PlayerLevelNumber(previousLevel));
  OnShowLevelLabeling(ToString(label));
}

void LevelLabeling::OnStarted() {
  ProgressionSettings& progression = ServiceLocator::GetService<GameSettings>()->GetProgressionSettings();
  // The refresh runs a frame after the update. Own ties the subscription to the component, which
  // the lambda reaches through this.
  Own(progression.OnProgressionUpdated().DelayFrames(1).Subscribe([this] { RefreshLabeling(); }));
}

}  // namespace DifficultyLevelLabeling

namespace SeasonPassLabeling {

void SeasonPassLabeling::OnShowLevelLabeling(std::string_view style) {
  UILabeling::OnShowLevelLabeling(style);
  DifficultyLevelLabeling::ShowIfEnabled(spritesByTag, style);
  DifficultyLevelLabeling::ShowIfEnabled(fxSpritesByTag, style);
  DifficultyLevelLabeling::ShowIfEnabled(materialsByTag, style);
}

void SeasonPassLabeling::OnChangeCameraLevelLabeling(std::string_view style) {
  DifficultyLevelLabeling::ShowIfEnabled(cameraColors, style);
}

void SeasonPassLabeling::RefreshLabeling() {
  OnShowLevelLabeling(season_pass::GraphicStyle(fromUi));
  // The cameras ask for the world's style even if fromUi is true, so the two calls can show
  // different styles.
  OnChangeCameraLevelLabeling(season_pass::GraphicStyle(false));
}

void SeasonPassLabeling::OnDestroyed() {
  // The list's type is spelled out because the pointers differ in type and no common one could be
  // deduced. A new kind that overrides OnRemove has to be added here.
  for (DifficultyLevelLabeling::ILevelLabeling* kind :
       std::initializer_list<DifficultyLevelLabeling::ILevelLabeling*>{&spritesByTag, &fxSpritesByTag,
                                                                       &materialsByTag, &cameraColors}) {
    DifficultyLevelLabeling::RemoveIfEnabled(*kind);
  }
}

void SeasonPassLabeling::OnStarted() {
  RefreshLabeling();
  // The message brings its own style, which goes to the things only; the cameras keep theirs.
  Own(broker::Subscribe<GlobalGameMessages::SeasonPassStartMessage>(
      [this](const auto& message) { OnShowLevelLabeling(message.GraphicStyle); }));
}

}  // namespace SeasonPassLabeling
