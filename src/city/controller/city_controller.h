#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "city/city_scene.h"
#include "city/state/city_state.h"
#include "city/world/place.h"
#include "engine/async/reactive.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

class BuildingStash;
class CityMainScreen;
class CityMainScreenController;

namespace CityBuilder {

class BuildingRandomizer;
class BuildMode;
class CharactersController;
class CitizensManager;
class EmojisController;
class MapRewards;

// The root of the city scene. It builds the city from its state (city_controller.cpp), greets a player who
// comes home (city_level_up.cpp) and leads the placing of buildings (city_build_flow.cpp).
class CityController : public Component {
 public:
  enum class CityMode { Idle = 0, Build = 1 };
  using PendingCounter = std::function<void(int pending)>;

  static constexpr char kCityTutorialId[] = "CityTutorial";

  // These outlive every city. The last two also fire when the value stays the same.
  // As a town starts, once it is built and before those who wait for it hear that it is loaded.
  static Event<CityController&>& OnStarting();
  static Event<CityController&>& OnLoaded();
  static Event<Ref<IBuilding>>& OnBuildingBuilt();
  static Event<bool>& OnLevelUp();
  static Event<CityMode>& OnMode();

  explicit CityController(const CityWorld& world);
  ~CityController() override;

  Data::CityState& State() const { return *_state; }
  City& GetCity() const { return *_world.city; }
  CityCamera& GetCamera() const { return *_world.camera; }
  MapRewards& MapsRewards() const { return *_mapsRewards; }
  CharactersController& GetCharactersController() const { return *_world.charactersController; }
  EmojisController& GetEmojisController() const { return *_world.emojisController; }
  const Property<CityMode>& ModeReactive() const { return _mode; }
  CityMode Mode() const { return _mode.Value(); }
  const Property<bool>& IsOnLevelUpReactive() const { return _isOnLevelUp; }
  bool IsOnLevelUp() const { return _isOnLevelUp.Value(); }
  // Whether the last level check found a new level.
  bool IsLevelUpDone() const { return _isLevelUpDone; }

  // Once for each load: runs the first visit, a level-up, or just brings the panels back.
  void CheckLevel(CityMainScreenController& mainScreenController, Action onNoLevelUp,
                  Action onBuildingAndLevelUp);
  void StartTutorial(int starsEarned, Action callback);
  void FocusTownHall(bool animated);
  // Tells the camera, ahead, that it will glide to the view of `FocusTownHall` next, as the level-up ends.
  void ExpectTownHallFocus();
  void EnableTouches(bool enable);
  void UpdateNavMesh();

  // Places the stash's buildings one after the other. Stopping leaves the rest, and the offer, as they are.
  void StartContinuosBuildMode(PendingCounter counter);
  void StopContinuosBuildMode();
  // The player's confirmation.
  void FinishBuildMode();
  void AddBuildingToState(const IBuilding& building, int x, int z, const PlaceList& places,
                          bool spaceChanged);

  // The building that the reward names, or else the next special one.
  const BuildingDefinition& AddSpecialBuilding(const RewardDefinition& reward, bool addToStash);
  // The same with its popup; calls back when that has closed.
  void StartSpecialBuilding(const RewardDefinition& reward, bool addToStash, Action finishCallback);

  // Where a new building is first proposed: beside the point given here while one is, else where the camera
  // looks. A map reward that the town must grow to reach sets it.
  void SetBuildTowards(std::optional<Vec3> point) { _buildTowards = point; }
  const std::optional<Vec3>& BuildTowards() const { return _buildTowards; }

  // Without bonus fruit levels, there is no fruit building to wait for.
  bool CheckFruitBuildingIsBuilt() const;

  // For the debug tools.
  void ResetProgress(bool withClear);
  void ForceLevelUp(int stars);
  void BuildRandom();
  void BuildDebug(const BuildingDefinition& definition);

  void OnStarted() override;
  void OnDestroyed() override;

  Property<bool> IsOnTutorial;

 private:
  using Placement = Task<Ref<IBuilding>>;

  void StartUp();
  void LoadState();
  void InitCity();
  void AnnounceLoaded();
  Task<> AnnounceOnNextFrame();
  void SaveInAFrameOfItsOwn(int framesOn = 2);
  Task<> SaveOnNextFrame();
  Task<> SaveAfterFrames(int frames);
  void CreateTownhall();
  void CreateBuildings();
  float ZoomThatShowsTheTown(Vec3 focus) const;
  // Where `FocusTownHall` looks, and how far out; none without a town hall.
  std::optional<std::pair<Vec3, float>> TownHallFocus() const;
  void CreateOtherCityObjects();
  void StopAllActions();
  void SetMode(CityMode mode);
  void SetOnLevelUp(bool running);
  void HideCityMainUI();
  void ShowCityMainUI();

  void LevelUp(int starsEarned, Action onFinish, bool skipRegularBuilding);
  Task<> DoLevelUp(int starsEarned, Action onFinish, bool skipRegularBuilding);
  Task<> GiveLevelRewards(int starsEarned, bool skipRegularBuilding);
  // Those of GiveLevelRewards before the stars go into the bar: the citizens, the coins, the features'.
  Task<> GiveRewardsBeforeTheStars(bool skipRegularBuilding, int starsEarned);
  Task<> ResumeWithoutNewLevel(int starsEarned, Action onNoLevelUp, Action onLevelUp);
  Task<> ShowMainIdleUI(int starsEarned, Action onNoLevelUp);
  Task<> DoTutorial(int starsEarned, Action callback);
  Task<> ShowTutorialWelcome();
  Task<> TeachMoving();
  Task<> HideTutorialPage(int page);

  Task<> StartContinuosBuildModeRoutine(PendingCounter counter);
  // Each answers whether the building was built.
  Task<bool> BuildModeRoutine(BuildingChoices choices);
  Task<bool> BuildSpecialModeRoutine(BuildingPlacementInfo choice);
  Task<bool> ConfirmationRoutine(Placement placement);
  Task<> FinishBuildRoutine(Ref<IBuilding> building);
  Task<> SpecialBuildingScreenRoutine(const BuildingDefinition* definition, Action finishCallback);
  // It ends with the confirmed building, or with null when none could be placed.
  Placement BeginPlacement(bool bySelection);
  Placement InitBuildingChoices(const BuildingChoices& choices);
  void SelectBuildingToBuild(const BuildingPlacementInfo& choice, bool initPanel);
  void EnterBuildMode(const BuildingPlacementInfo& choice);
  void EndPlacement(Ref<IBuilding> building);
  void LeaveBuildMode();
  void GivePlacementReward(const std::optional<RewardDefinition>& reward);
  void SetIdleMode();
  const BuildingDefinition* GetRandomBuilding() const;
  const BuildingDefinition* GetBuildingDefinitionFromReward(const RewardDefinition& reward) const;

  CityWorld _world;
  std::unique_ptr<Data::CityState> _state;
  std::unique_ptr<CitizensManager> _citizensManager;
  std::unique_ptr<BuildingRandomizer> _randomizer;
  std::unique_ptr<MapRewards> _mapsRewards;
  Ref<BuildingStash> _buildingStash;
  Ref<CityMainScreenController> _mainScreenController;
  Ref<CityMainScreen> _mainScreen;

  Property<CityMode> _mode;
  Property<bool> _isOnLevelUp;
  bool _isLevelUpDone = false;
  std::optional<Vec3> _buildTowards;

  TaskHandle _continousBuildingMode;
  std::unique_ptr<BuildMode> _buildMode;
  Completion<Ref<IBuilding>> _placement;
  std::optional<RewardDefinition> _placementReward;
  bool _placingBySelection = false;
  int _fruitsBuildingId = 0;  // No building has the id 0.
};

}  // namespace CityBuilder
