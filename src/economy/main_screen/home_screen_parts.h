#pragma once

#include <functional>
#include <string>

#include "engine/async/task.h"
#include "engine/scene/component.h"

class CityMainScreenController;
class GameScoreSystem;

// The bar under the home screen's top bar, into which a won level's stars fly and which pays once it is full.
// A live feature builds it as its part of the home screen; the home screen and the town's level-up drive it.
class HomeStarBar : public Component {
 public:
  // While the bar is not shown, a won level's stars are neither stored on it nor flown in.
  virtual bool IsShown() const = 0;
  // Each time the town is loaded under the home screen.
  virtual void OnTownLoaded(CityMainScreenController& home) = 0;

  // The stars won since the bar last took some in.
  virtual int StarsWaiting() const = 0;
  virtual bool HasReachedNextReward() const = 0;
  virtual bool IsFull() const = 0;

  // These two show what the bar holds, and do nothing before the town has been loaded.
  virtual void UpdateProgressBar() = 0;
  virtual void UpdateStats(bool barCompleted) = 0;
  // Stores a won level's stars on the bar; they fly in after.
  virtual void StoreStars(int starsEarned) = 0;
  // Resumes in the frame where the last star lands.
  virtual Task<> FlyStars(Ref<GameScoreSystem> score) = 0;
  // Pays the bar if it is full and begins the next; answers whether the reward was a special building.
  virtual Task<bool> PayIfFull(Ref<CityMainScreenController> home) = 0;
};

// What the live features add to the home screen, which stands below them and names none of them. A feature
// registers its part under a key at start, as templates register in their folder's list; registering a key
// again replaces its part.
struct HomeScreenPart {
  // Builds the star bar into its slot, once, as the home screen is built.
  std::function<HomeStarBar&(Node& slot)> buildStarBar;
};

void RegisterHomeScreenPart(std::string key, HomeScreenPart part);

namespace home_screen {

// The star bar of the first part registered that has one; null, with the slot left empty, if none has.
Ref<HomeStarBar> BuildStarBar(Node& slot);

}  // namespace home_screen
