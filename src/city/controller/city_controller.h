#pragma once

#include <memory>

#include "city/city_scene.h"
#include "city/state/city_state.h"
#include "engine/async/reactive.h"
#include "engine/scene/component.h"

class CityMainScreenController;

namespace CityBuilder {

// Switched off: the level check, the tutorial and the build flow.
// The root of the city scene: owns the city's state and builds the city from it.
class CityController : public Component {
 public:
  enum class CityMode { Idle = 0, Build = 1 };

  explicit CityController(const CityWorld& world) : _world(world) {}

  Data::CityState& State() const { return *_state; }
  const Property<CityMode>& ModeReactive() const { return _mode; }
  CityMode Mode() const { return _mode.Value(); }

  // Fires each time a city has been built from its state.
  static Event<CityController&>& OnLoaded();
  // Calls the first action if the town does not level up, and the second after a level-up.
  void CheckLevel(CityMainScreenController& mainScreenController, Action onNoLevelUp, Action onLevelUp);

  void OnStarted() override;
  void OnDestroyed() override;

  Property<bool> IsOnTutorial;

 private:
  void LoadState();
  void InitCity();
  void CreateTownhall();
  void CreateBuildings();
  void CreateOtherCityObjects();

  CityWorld _world;
  std::unique_ptr<Data::CityState> _state;
  Property<CityMode> _mode;
};

}  // namespace CityBuilder
