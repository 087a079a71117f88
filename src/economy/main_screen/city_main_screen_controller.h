#pragma once

#include "economy/settings/journey_settings_controller.h"
#include "engine/async/task.h"
#include "level/states/home_screen.h"
#include "ui/boosters/pre_level_booster_popup_controller.h"

class CityMainScreen;
class RewardDefinition;
class FeaturesSystem;

namespace CityBuilder {
class CityController;
}

// The logic behind the home screen: starts a level, opens the settings, and plays the rewards of a won level
// for the city's level-up. The meta state keeps one for as long as it exists.
class CityMainScreenController : public Object, public HomeScreen {
 public:
  CityMainScreenController();

  void ShowMainScreen() override;
  void DeInit() override;
  // Null outside the meta state's first showing.
  Ref<CityMainScreen> GetMainScreen() const { return _mainScreen; }
  Ref<CityBuilder::CityController> GetCityController() const { return _cityController; }

  void ExecuteCommandQueue() { ExecuteCommands(0.5f); }
  // What the city runs when the town has not levelled up.
  void CityLoadedCommands() { ExecuteCommands(0.5f); }
  void ExecuteCommands(float delay);
  // `showAllButtons` brings the panels back if the player turns back at the booster popup.
  void PlayLevel(bool showAllButtons);
  // Leaves for the current level behind the loading cover, as the booster popup's Play does; without
  // `fadeIn` the cover is there at once.
  void StartLevel(bool fadeIn);
  void ShowMainMenu();
  void HideMainMenu();
  void ShowCoins(bool active);

  // The coins are in the wallet already; this flies them to the counter.
  Task<> GiveRewardsFromLevelRoutine();
  Task<> GiveFeatureRewardsRoutine(Ref<FeaturesSystem> featuresSystem, int starsEarned);
  // Stores the stars on the home screen's star bar, and flies them in.
  Task<> GiveChestStartsRoutine(int starsEarned, Action callback = nullptr);
  // Pays the star bar if it is full and begins the next; either way it lifts the curtain that the stars drew.
  // Answers whether the reward was a special building.
  Task<bool> GiveStarBarRewardRoutine();
  // A special building that a season left unclaimed: the first goes into the stash, the second announces it.
  void AddSpecialBuilding(const RewardDefinition& reward);
  void AddSpecialBuildingLeftoverToPlayerState(const RewardDefinition& reward, Action finishCallback);
  // At most once for each version of the app.
  void TryToShowAppRater() const;
  // A special building, which the city announces and places.
  void AddSpecialRewardsToPlayerState(const RewardDefinition& reward, Action finishCallback);

 private:
  void OnCityLoaded(CityBuilder::CityController& cityController);
  void StarsAnimationFinished();
  void OnPlay() { PlayLevel(true); }
  void OnSettings();
  void OpenPreLevelBoosters(bool showAllButtons);
  void GoToGamePlay() { StartLevel(true); }

  JourneySettingsController _journeySettingsController;
  PreLevelBoosterPopupController _preLevelBoostersController;
  Ref<CityMainScreen> _mainScreen;
  Ref<CityBuilder::CityController> _cityController;
  Subscription _citySubscription;
  int _lastLevel = 0;
  bool _leaving = false;
  // Raised by the stars' flight, and cleared as the last one lands.
  bool _processingStars = false;
};
