#pragma once

#include <memory>

#include "economy/main_screen/tooltips/tooltip.h"
#include "economy/products/products_settings.h"

class Label;

namespace UiPackage {
class UiScreen;
}

// The promotion tooltip's tuning.
struct PromotionTooltipData : TooltipData {
  void Fields(Archive& archive);

  bool showOnNewOfferGenerated = false;
  bool showAfterCityBuildStep = false;
};

// The bubble with the running offer's name and the time it has left.
class PromotionTooltip : public Tooltip {
 public:
  static constexpr const char* kTemplate = "PromotionTooltip";

  void Build(Node& root);
  void Show() override;
  // Null if no offer ran when it was shown.
  const ProductPtr& GetProduct() const { return _product; }

 private:
  void ShowRemainingTime();

  Ref<Label> _time;
  Ref<Label> _titleText;
  ProductPtr _product;
};

// Advertises the time-limited offer above the shop button; a tap on its bubble opens the shop.
class PromotionTooltipComponent : public TooltipComponent {
 public:
  static constexpr const char* PromotionCommandId = "PromotionTooltip";

  bool CanShow() const override;
  void TryShowTooltip() override;

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void OnScreenActivated(Ref<UiPackage::UiScreen> screen);
  void OnCityLevelUpEnded();
  void OnOfferChanged(const ProductPtr& offer);
  void OnOfferExpired(const ProductPtr& offer);

  std::shared_ptr<MainScreenTooltipCommand> _command;
  Subscription _buildingDisposable;
};
