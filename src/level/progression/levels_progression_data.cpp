/*
 * Finds levels in a list that is split into episodes. LevelsProgressionData turns a number over
 * the whole list into an episode and a number within it, and the episode then reads the entry.
 * Every lookup by level number goes through GetEpisodeThatContains, so they agree on where the
 * list ends. Definitions are deserialized on request and are not kept here.
 */
#include "level/progression/levels_progression_data.h"

#include "engine/data/archive.h"
#include "level/file/level_definition.h"

using DifficultyLevelLabeling::LevelLabelingType;

void LevelPathDefintion::Fields(Archive& archive) {
  archive("LevelLabelingType", LevelLabelingType);
  archive("levelRef", levelRef);
}

int LevelsEpisodeData::GetValidIndex(int index) const {
  // Five entries allow 0 to 4, so -1 gives 0 and 7 gives 4. An empty episode has no valid index,
  // and Entry's at() would throw.
  return math::Clamp(index, 0, static_cast<int>(_episodeLevels.size()) - 1);
}

std::shared_ptr<LevelDefinition> LevelsEpisodeData::LoadLevelDefinitionFromJsonByNumber(int number) const {
  return LevelDefinition::Deserialize(Entry(number).levelRef);
}

LevelLabelingType LevelsEpisodeData::LoadLevelTypeByNumber(int number) const {
  return Entry(number).LevelLabelingType;
}

std::string LevelsEpisodeData::GetLevelNameByNumber(int number) const {
  return LevelDefinition::NameOfFile(Entry(number).levelRef);
}

void LevelsEpisodeData::Fields(Archive& archive) {
  archive("_bgSpriteReference", _bgSpriteReference);
  archive("EpisodeLevels", _episodeLevels);
}

int LevelsProgressionData::GetAmountOfLevelsInProgression() const {
  size_t count = 0;
  for (const LevelsEpisodeData& episode : _episodes) count += episode.EpisodeLevels().size();
  return static_cast<int>(count);
}

LevelsProgressionData::Place LevelsProgressionData::GetEpisodeThatContains(int levelNumber) const {
  // Takes each episode's length off until the number fits. With episodes of 10 and 20 levels, 15
  // exceeds 10, leaves 5, and so is the second episode's fifth level. A number below 1 lands in
  // the first episode that has levels, where Entry clamps it to the first one.
  for (const LevelsEpisodeData& episode : _episodes) {
    const int count = static_cast<int>(episode.EpisodeLevels().size());
    // Empty episodes are passed over, so an episode returned here has at least one entry to read.
    if (count > 0 && levelNumber <= count) return {&episode, levelNumber};
    levelNumber -= count;
  }
  return {};
}

std::shared_ptr<LevelDefinition> LevelsProgressionData::LoadLevelDefByNumber(int levelNumber) const {
  const auto [episode, number] = GetEpisodeThatContains(levelNumber);
  return episode ? episode->LoadLevelDefinitionFromJsonByNumber(number) : nullptr;
}

std::string LevelsProgressionData::GetLevelNameByNumber(int levelNumber) const {
  const auto [episode, number] = GetEpisodeThatContains(levelNumber);
  return episode ? episode->GetLevelNameByNumber(number) : "";
}

LevelLabelingType LevelsProgressionData::LoadLevelLabelingTypeByNumber(int levelNumber) const {
  const auto [episode, number] = GetEpisodeThatContains(levelNumber);
  return episode ? episode->LoadLevelTypeByNumber(number) : LevelLabelingType::Normal;
}

const LevelsEpisodeData* LevelsProgressionData::GetEpisodeDataByLevel(int levelNumber) const {
  if (const LevelsEpisodeData* episode = GetEpisodeThatContains(levelNumber).episode) return episode;
  // Levels past the end still need a background, so they get the last episode's.
  return _episodes.empty() ? nullptr : &_episodes.back();
}

int LevelsProgressionData::GetEpisodeNumber(int levelNumber) const {
  const LevelsEpisodeData* episode = GetEpisodeThatContains(levelNumber).episode;
  // The episode points into the vector, so its distance from the first element is its index. A 0
  // can mean the first episode or no match.
  return episode ? static_cast<int>(episode - _episodes.data()) : 0;
}

void LevelsProgressionData::Fields(Archive& archive) { archive("Episodes", _episodes); }
