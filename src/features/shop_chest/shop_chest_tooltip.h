#pragma once

#include <memory>

#include "economy/main_screen/tooltips/tooltip.h"

class ShopChestFeature;

// The tooltip's tuning.
struct ShopChestTooltipData : LevelUpTooltipData {
  bool ShowAfterCityBuildStep() const { return showAfterCityBuildStep; }
};

// The bubble over the shop button: a free chest is ready.
class ShopChestTooltip : public Tooltip {
 public:
  static constexpr char kTemplate[] = "ShopChestTooltip";

  void Build(Node& root);
};

// Invites the player to the free chest while it is ready, from the shop button.
class ShopChestTooltipComponent : public TooltipComponent {
 public:
  static constexpr char kCommandId[] = "ShopChestTooltip";

  void SetData(ShopChestFeature& shopChestFeature, Action tooltipClicked);
  bool CanShow() const override;
  void TryShowTooltip() override;
  // Hides the bubble at once when the chest goes.
  void OnShopChestAvailable(bool available);
  void OnDestroyed() override;

 private:
  bool FeatureCondition() const;

  Ref<ShopChestFeature> _shopChestFeature;
  std::shared_ptr<MainScreenTooltipCommand> _command;
  Subscription _screenChangeDisposable;
  Subscription _availableDisposable;
};
