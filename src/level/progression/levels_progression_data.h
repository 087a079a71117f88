#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/player/level_labeling_type.h"

class Archive;
class LevelDefinition;

// One entry of the level list.
struct LevelPathDefintion {
  DifficultyLevelLabeling::LevelLabelingType LevelLabelingType =
      DifficultyLevelLabeling::LevelLabelingType::Normal;
  std::string levelRef;  // The level's file among the assets.

  void Fields(Archive& archive);
};

// A run of levels in front of one background. Numbers count from 1 within it, and are clamped to it.
class LevelsEpisodeData {
 public:
  // A sprite's key.
  const std::string& BgSpriteReference() const { return _bgSpriteReference; }
  const std::vector<LevelPathDefintion>& EpisodeLevels() const { return _episodeLevels; }

  int GetValidIndex(int index) const;
  std::shared_ptr<LevelDefinition> LoadLevelDefinitionFromJsonByNumber(int number) const;
  DifficultyLevelLabeling::LevelLabelingType LoadLevelTypeByNumber(int number) const;
  std::string GetLevelNameByNumber(int number) const;

  void Fields(Archive& archive);

 private:
  const LevelPathDefintion& Entry(int number) const { return _episodeLevels.at(GetValidIndex(number - 1)); }

  std::string _bgSpriteReference;
  std::vector<LevelPathDefintion> _episodeLevels;
};

// A tuning asset: the level list. Level numbers run from 1 over all its episodes.
class LevelsProgressionData {
 public:
  struct Place {
    const LevelsEpisodeData* episode = nullptr;  // Null beyond the list.
    int numberInEpisode = 0;
  };

  const std::vector<LevelsEpisodeData>& Episodes() const { return _episodes; }
  int GetAmountOfLevelsInProgression() const;
  Place GetEpisodeThatContains(int levelNumber) const;

  // Beyond the list these give null, an empty name and Normal.
  std::shared_ptr<LevelDefinition> LoadLevelDefByNumber(int levelNumber) const;
  std::string GetLevelNameByNumber(int levelNumber) const;
  DifficultyLevelLabeling::LevelLabelingType LoadLevelLabelingTypeByNumber(int levelNumber) const;

  // Beyond the list the last episode; null if there is none.
  const LevelsEpisodeData* GetEpisodeDataByLevel(int levelNumber) const;
  // From 0; beyond the list 0 too.
  int GetEpisodeNumber(int levelNumber) const;

  void Fields(Archive& archive);

 private:
  std::vector<LevelsEpisodeData> _episodes;
};
