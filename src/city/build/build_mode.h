#pragma once

#include <optional>
#include <vector>

#include "city/world/city.h"
#include "engine/animation/tween.h"
#include "engine/base/object.h"

class Tile;

namespace Touches {
struct TouchInfo;
}

namespace CityBuilder {

class CityController;

// The placing of one building: tiles on every spot that it may take, and a preview that the player drags or
// sends to a tile by a tap. All that it shows goes with it.
class BuildMode : public Object {
 public:
  BuildMode(CityController& controller, City& city, const BuildingDefinition& definition, bool isTutorial);
  ~BuildMode() override;

  // False, with nothing shown, if the map has no spot for the building.
  bool InitBuild();
  // Builds at the chosen spot and ends. Null if that is no longer free.
  Ref<IBuilding> FinishBuild();
  void StopBuild();

  // Whether the player has ever moved the preview to another spot.
  bool SpaceChanged() const { return _spaceChanged; }
  const Space& CurrentSpace() const { return _space; }

  // The tutorial starts with its tiles hidden.
  void ShowTiles();
  // Shows the spot nearest to the preview's, in place of the arrow; empty if there is no other.
  std::optional<Space> NextPlaceForTutorialArrow();

 private:
  void CreateTiles();
  void ShowDecor(bool shown);
  void EndBuildMode();

  bool IsBuildPlace(Vec3 point) const;
  Space GetClosestSpace(Vec3 point) const;
  Space GetClosestFreeSpace(Vec3 point) const;
  void UpdateSelectedTilePositions(bool tutorial, const Space& space);
  void TintTrees(std::vector<Ref<ITree>> trees);
  void AddHaptic(const Space& space);
  void DoTileAnim(const Space& space);
  void LiftRewards(std::vector<Ref<MapReward>> rewards);

  void TouchBegan(const Touches::TouchInfo& touch);
  void TouchMove(const Touches::TouchInfo& touch);
  void TouchEnd(const Touches::TouchInfo& touch);
  void SetBuilding(Space space);
  void MovePreviewTo(Vec3 point);

  Ref<CityController> _controller;
  Ref<City> _city;
  Ref<CityCamera> _camera;
  const BuildingDefinition& _definition;
  bool _isTutorial;

  BuildSpaces _candidates;
  std::vector<Ref<Tile>> _tiles;  // Index for index with the candidates' places.
  Ref<Node> _selectedArrow;
  Ref<BuildingVisuals> _preview;
  Space _space;
  bool _spaceChanged = false;

  bool _dragging = false;
  std::optional<Space> _lastSpace;          // Under the dragged preview.
  std::optional<Space> _lastBuildingSpace;  // The last to have given its feedback.
  Tween _move;
  std::vector<Ref<MapReward>> _lastMapRewards;
  std::vector<Ref<ITree>> _adjacentTrees;
  SubscriptionGroup _touches;
};

}  // namespace CityBuilder
