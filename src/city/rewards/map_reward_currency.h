#pragma once

#include "city/rewards/map_reward.h"
#include "engine/async/task.h"
#include "engine/render/mesh.h"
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
  // One look for each kind of gift that the tuning names; the plain gift serves the others.
  static constexpr char kChestTemplate[] = "City/MapRewardChest";
  static constexpr char kCoinsTemplate[] = "City/MapRewardCoins";
  static constexpr char kBoosterTemplate[] = "City/MapRewardBooster";
  static void RegisterTemplates();

  void Build(Node& root);
  void Build(Node& root, const Mesh& look);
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
