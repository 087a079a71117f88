#pragma once

#include "engine/scene/component.h"
#include "level/labeling/labeling_kinds.h"

namespace DifficultyLevelLabeling {

// What both labelling components can restyle. The template fills the kinds that it needs.
class UILabeling : public Component {
 public:
  virtual void OnShowLevelLabeling(std::string_view label);

  ChangeTextSettingsLevelLabeling textSettings;
  ChangeOutlineColorLevelLabeling outlineColors;
  ActivateSceneObjectLevelLabeling sceneObjects;
};

// Restyles things for the level's difficulty, whenever it turns live and when the level list changes.
class LevelLabeling : public UILabeling {
 public:
  void RefreshLabeling();
  void OnShowLevelLabeling(std::string_view label) override;

  void OnActivated() override { RefreshLabeling(); }
  void OnStarted() override;

  bool previousLevel = false;  // For what is shown after a win, when the player's level has moved on.
  ChangeSpriteLevelLabeling sprites;
  ChangeMaterialLevelLabeling materials;
  ChangeBoardMaterialLevelLabeling boardMaterials;
};

}  // namespace DifficultyLevelLabeling

namespace SeasonPassLabeling {

// The styles that a season may name.
enum class SeasonPassLabelingType { Normal = 0, Autumn = 1, Xmas = 2, ChineseNewYear = 3 };

// Restyles things for the season, before its first frame and whenever a season starts.
class SeasonPassLabeling : public DifficultyLevelLabeling::UILabeling {
 public:
  void RefreshLabeling();
  // Leaves the cameras alone.
  void OnShowLevelLabeling(std::string_view style) override;
  void OnChangeCameraLevelLabeling(std::string_view style);

  void OnStarted() override;
  void OnDestroyed() override;

  bool fromUi = true;  // The world keeps the last season's style until the next one is available.
  DifficultyLevelLabeling::ChangeSpriteByTagNameLevelLabeling spritesByTag;
  DifficultyLevelLabeling::ChangeFXSpriteByTagNameLevelLabeling fxSpritesByTag;
  DifficultyLevelLabeling::ChangeMaterialByTagLevelLabeling materialsByTag;
  DifficultyLevelLabeling::ChangeCameraColorLevelLabeling cameraColors;
};

}  // namespace SeasonPassLabeling
