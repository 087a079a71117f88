#include "level/labeling/level_labeling.h"

#include "core/messages/meta_messages.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_settings.h"
#include "core/tuning/progression_settings.h"
#include "engine/async/broker.h"
#include "features/season_pass/season_pass_system.h"
#include "online/ab/ab_test_utils.h"
#include "pieces/model/piece_skins.h"

using Orvalis::ServiceLocator;

namespace DifficultyLevelLabeling {

void UILabeling::OnShowLevelLabeling(std::string_view label) {
  textSettings.OnShow(label);
  outlineColors.OnShow(label);
  sceneObjects.OnShow(label);
}

void LevelLabeling::OnShowLevelLabeling(std::string_view label) {
  UILabeling::OnShowLevelLabeling(label);
  sprites.OnShow(label);
  materials.OnShow(label);
  boardMaterials.OnShow(label);
}

void LevelLabeling::RefreshLabeling() {
  const LevelLabelingType label = IsFruitReSkinEnabled()
                                      ? LevelLabelingType::Normal
                                      : ABTestUtils::GetCurrentLevelLabeling(previousLevel);
  OnShowLevelLabeling(ToString(label));
}

void LevelLabeling::OnStarted() {
  ProgressionSettings& progression = ServiceLocator::GetService<GameSettings>()->GetProgressionSettings();
  Own(progression.OnProgressionUpdated().DelayFrames(1).Subscribe([this] { RefreshLabeling(); }));
}

}  // namespace DifficultyLevelLabeling

namespace SeasonPassLabeling {
namespace {

std::string CurrentStyle(bool fromUi) {
  const auto seasonPass = ServiceLocator::TryGetService<SeasonPassSystem>();
  return seasonPass ? seasonPass->SeasonPassGraphicStyle(fromUi)
                    : std::string(DifficultyLevelLabeling::kNormal);
}

}  // namespace

void SeasonPassLabeling::OnShowLevelLabeling(std::string_view style) {
  UILabeling::OnShowLevelLabeling(style);
  spritesByTag.OnShow(style);
  fxSpritesByTag.OnShow(style);
  materialsByTag.OnShow(style);
}

void SeasonPassLabeling::RefreshLabeling() {
  OnShowLevelLabeling(CurrentStyle(fromUi));
  OnChangeCameraLevelLabeling(CurrentStyle(false));
}

void SeasonPassLabeling::OnStarted() {
  RefreshLabeling();
  Own(broker::Subscribe<GlobalGameMessages::SeasonPassStartMessage>(
      [this](const auto& message) { OnShowLevelLabeling(message.GraphicStyle); }));
}

}  // namespace SeasonPassLabeling
