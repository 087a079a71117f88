#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/base/math.h"
#include "engine/base/subscription.h"
#include "engine/render/sprite.h"

class Archive;

// The city's tuning assets, each in assets/tuning under its class's name. Templates are named by their keys.
namespace CityBuilder::Data {

class BuildingSettings;

// Who lives in the city, and how many come at a time.
struct CitizenSettings {
  std::vector<std::string> characterAssets;  // The pets come first, in the order of EPet.
  int populationIncomeMin = 15;
  int populationIncomeMax = 20;  // Excluded.
  int rescuePopulation = 10;
  int maxPopulationInTownhall = 15;

  void Fields(Archive& archive);
};

// How citizens walk, and the bubbles over their heads. The pairs are ranges of seconds.
struct CharacterSettings {
  static const CharacterSettings& Get();

  float turnSpeed = 0;
  float moveSpeed = 0;
  float moveSpeedOffset = 0;
  float walkDelayMin = 0;
  float walkDelayMax = 0;
  float popupDuration = 0;
  // The flight of a citizen who moves into a house: up, a pause, then down into it.
  float goingToSkyAnimTime = 1;
  float delayBetweenSkyNBuilding = 1;
  float goingToBuildingAnimTime = 1;
  std::string popupTemplate;
  int maxAmountTooltips = 4;
  Vec2 popupInterval{0};
  Vec2 popupFirstDelay{0};
  std::vector<Sprite> popupHappyImages;
  std::vector<Sprite> popupSadImages;

  void Fields(Archive& archive);
};

// What a new city starts with.
struct MetaInitialSettings {
  std::string name;
  int people = 4;
  int housedPeople = 6;

  void Fields(Archive& archive);
};

// A rank of the city, and the player's level from which it applies.
struct CityLevelInfo {
  Sprite badge;
  int level = 0;

  void Fields(Archive& archive);
};

// A footprint of special buildings, and its weight in the draw.
struct SpecialBuilding {
  std::string name;
  Vec3Int size{1, 0, 1};
  float chance = 0;

  void Fields(Archive& archive);
};

// The city's growth: its ranks, its housing and the pauses of its sequences.
struct CityMetaSettings {
  static const CityMetaSettings& Get();

  const CityLevelInfo& GetLevelInfo(int level) const;
  // By chance; null if there are none.
  const SpecialBuilding* GetSpecialBuilding() const;

  MetaInitialSettings initial;
  std::vector<CityLevelInfo> levels;  // By rising level.
  std::vector<SpecialBuilding> specialBuildings;
  int buildingHousedPeople = 2;
  int specialBuidlingHousedPeople = 6;
  float delayBeforeAnimationStars = 1;
  float delayAfterSpecialBuildingScreen = 0.5f;
  float delayAfterHumanGoesToBuilding = 1.5f;
  float delayBeforeHumanGoesToUi = 0.5f;
  float delayAfterHumanGoesToUi = 1;

  void Fields(Archive& archive);
};

// The grid, the decor and the camera; and the catalogue and citizen settings that the sheets have chosen.
class CitySettings {
 public:
  // A kind of tree group, and how often it is picked.
  struct TreeWeight {
    std::string Tree;
    int Weight = 1;

    void Fields(Archive& archive);
  };

  // Made on first use, in step with the sheets from then on.
  static CitySettings& Get();
  CitySettings();

  void Sync();
  BuildingSettings& GetBuildingSettings() const { return *_currentBuildingSettings; }
  const CitizenSettings& GetCitizenSettings() const { return *_currentCitizenSettings; }

  void Fields(Archive& archive);

  int size = 20;  // Cells to a side.
  // A town holds no more buildings than it has cells, nor does a player ever have more waiting.
  size_t MaxBuildings() const { return size_t(std::max(size, 1)) * size_t(std::max(size, 1)); }
  float gridSize = 2;  // World units to a cell.
  std::vector<TreeWeight> trees;
  float treesCloudsDistanceOfffset = 3;  // In cells from the built area.
  float cloudsRate = 0.1f;
  std::string cloudTile;
  std::string road;
  std::string road90;
  std::string roadX;
  std::string roadT;

  std::string tile;
  std::string selectedArrow;
  std::string buildingSpawnFx;
  float lerpBuildingAnimationTime = 0;
  Curve lerpBuildingAnimationCurve;
  Color treeBuildModeColor;

  float defaultZoom = 12;
  float townhallZoom = 20;
  float minZoom = 5;
  float maxZoom = 20;
  float damping = 5;
  float boundsStretch = 10;
  float bottomSafeZone = 0;  // The share of the screen's height where a touch does not move the map.
  // From the town hall's middle: where the camera looks when it shows the town hall, and where citizens wait.
  Vec3 cameraOffset{0};
  Vec3 townhallCitizensOffset{1.25f, 0, -1};

 private:
  // From the sheets' id to the name of a tuning asset.
  std::map<std::string, std::string> _buildingSettings;
  std::map<std::string, std::string> _citizenSettings;
  BuildingSettings* _currentBuildingSettings = nullptr;
  const CitizenSettings* _currentCitizenSettings = nullptr;
  Subscription _sheetsUpdated;
};

}  // namespace CityBuilder::Data
