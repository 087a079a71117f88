#pragma once

#include "city/rewards/map_reward.h"
#include "engine/async/task.h"
#include "engine/render/sprite.h"
#include "engine/ui/pointer.h"

class ArrowHelper;

namespace CityBuilder {

class CityController;

// Turns its node about the vertical while it is enabled.
class MapRewardRotator : public Component {
 public:
  void OnFrame() override;
};

// A gift on the map that is won by building on it. It spins while lifted, and explains itself when tapped.
class MapRewardCurrency : public MapReward, public PointerHandler {
 public:
  static constexpr char kTemplate[] = "City/MapRewardCurrency";

  void Build(Node& root);
  using MapReward::Init;
  void Init(CityController& cityController, Sprite rewardSprite, bool isInfinite,
            std::function<void(Ref<MapReward>)> arrowHelperClicked);

  void TileAnimation(float height) override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnDestroyed() override;

 private:
  void CreateTooltip();
  Task<> TooltipRoutine();

  Ref<ArrowHelper> _arrowHelper;
  Ref<MapRewardRotator> _mapRewardRotator;
  Ref<Node> _infiniteMesh;
  Ref<CityController> _cityController;
  Ref<Node> _currentTooltip;
  TaskHandle _tooltipsRoutine;
};

}  // namespace CityBuilder
