#include "features/shop_chest/shop_chest_tooltip.h"

#include "city/controller/city_controller.h"
#include "core/tuning/tuning.h"
#include "economy/main_screen/main_screen.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "features/shop_chest/shop_chest_feature.h"
#include "look/kit.h"
#include "ui/screens/ui_system.h"

namespace {

const ShopChestTooltipData& Tuning() { return tuning::Get<ShopChestTooltipData>("ShopChestTooltipData"); }

}  // namespace

void ShopChestTooltipData::Fields(Archive& archive) {
  TooltipData::Fields(archive);
  archive("_showAfterCityBuildStep", _showAfterCityBuildStep);
}

void ShopChestTooltip::Build(Node& root) {
  const look::Widget bubble = look::Widget(BuildBubble(root)).AsColumn(8).Padding(14);
  look::Icon(bubble, "chests/wood", 96);
  look::Paragraph(bubble, "ID_CHESTSHOP_TOOLTIP", 260).FontSize(36);
}

void ShopChestTooltipComponent::SetData(ShopChestFeature& shopChestFeature, Action tooltipClicked) {
  _shopChestFeature = shopChestFeature;
  TooltipComponent::SetData(Tuning(), std::move(tooltipClicked));
  _cityLoadedDisposable =
      CityBuilder::CityController::OnLoaded().Subscribe([this](CityBuilder::CityController& city) {
        if (!Tuning().ShowAfterCityBuildStep()) return;
        _buildingDisposable = city.IsOnLevelUpReactive().SubscribeToChanges([this](bool levellingUp) {
          const bool mayShow =
              _shownTimesInSession == 0 || (_shownTimesInSession == 1 && _data.showOnSessionStart);
          if (!levellingUp && mayShow && FeatureCondition()) TryShowTooltip();
        });
      });
  _screenChangeDisposable =
      UiPackage::UiSystem::OnScreenActivated().Subscribe([this](const Ref<UiPackage::UiScreen>& screen) {
        if (screen.As<MainScreen>()) {
          StartCheckingVisibility();
          // The screen's tooltip pass may come before the first second is over.
          return CheckTooltipVisibility();
        }
        StopCheckingVisibility();
        if (_command && _command->IsExecuting()) _command->HideTooltip();
      });
  _availableDisposable = shopChestFeature.IsAvailable().SubscribeToChanges(
      [this](bool available) { OnShopChestAvailable(available); });
  StartCheckingVisibility();
  CheckTooltipVisibility();
}

void ShopChestTooltipComponent::OnShopChestAvailable(bool available) {
  if (!available && IsShowing() && _command) _command->ForceHideTooltip();
}

void ShopChestTooltipComponent::OnDestroyed() {
  TooltipComponent::OnDestroyed();
  if (_command && _mainScreenCommandQueue) _mainScreenCommandQueue->RemoveCommand(_command);
}

bool ShopChestTooltipComponent::FeatureCondition() const {
  return _shopChestFeature && _shopChestFeature->IsChestReadyToOpen().Value();
}

bool ShopChestTooltipComponent::CanShow() const { return TooltipComponent::CanShow() && FeatureCondition(); }

void ShopChestTooltipComponent::TryShowTooltip() {
  if (!_mainScreenCommandQueue) return;
  if (!_mainScreenCommandQueue->Exists(kCommandId)) {
    _command = std::make_shared<MainScreenTooltipCommand>(this, _data, kCommandId, 2);
    _mainScreenCommandQueue->AddCommand(_command);
  } else if (_command) {
    _command->ResetTooltip();
  }
}
