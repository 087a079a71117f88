/*
 * Decides when the shop button's bubble may appear and takes it away again. SetData connects it to
 * screen changes and to the feature's availability; visibility is checked while the main screen is
 * active, CanShow adds the free chest's readiness to the base conditions, and TryShowTooltip
 * queues the command that the other methods hide or remove.
 */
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

void ShopChestTooltip::Build(Node& root) { BuildBubble(root, "chests/wood", "ID_CHESTSHOP_TOOLTIP"); }

void ShopChestTooltipComponent::SetData(ShopChestFeature& shopChestFeature, Action tooltipClicked) {
  _shopChestFeature = shopChestFeature;
  TooltipComponent::SetData(Tuning(), std::move(tooltipClicked));
  // Readiness is passed as a function, so it is judged when asked for and not at the time of this
  // call.
  if (Tuning().ShowAfterCityBuildStep()) ShowAfterCityLevelUps([this] { return FeatureCondition(); });
  _screenChangeDisposable =
      UiPackage::UiSystem::OnScreenActivated().Subscribe([this](const Ref<UiPackage::UiScreen>& screen) {
        if (screen.As<MainScreen>()) {
          StartCheckingVisibility();
          // The screen's tooltip pass may come before the first second is over.
          return CheckTooltipVisibility();
        }
        // Any screen other than the main one ends the checks and hides a bubble whose command is
        // still running.
        StopCheckingVisibility();
        if (_command && _command->IsExecuting()) _command->HideTooltip();
      });
  _availableDisposable = shopChestFeature.IsAvailable().SubscribeToChanges(
      [this](bool available) { OnShopChestAvailable(available); });
  // Starts at once too, without waiting for the next screen activation.
  StartCheckingVisibility();
  CheckTooltipVisibility();
}

// Acts only on the loss of availability; a return is left to the visibility checks.
void ShopChestTooltipComponent::OnShopChestAvailable(bool available) {
  if (!available && IsShowing() && _command) _command->ForceHideTooltip();
}

void ShopChestTooltipComponent::OnDestroyed() {
  TooltipComponent::OnDestroyed();
  // The command has to leave the queue with its component. Either pointer may be null here, for
  // instance if no tooltip was ever queued.
  if (_command && _mainScreenCommandQueue) _mainScreenCommandQueue->RemoveCommand(_command);
}

// Reads the stored answer and doesn't work it out again, so it is as recent as the feature's last
// check. False until SetData has supplied the feature.
bool ShopChestTooltipComponent::FeatureCondition() const {
  return _shopChestFeature && _shopChestFeature->IsChestReadyToOpen().Value();
}

bool ShopChestTooltipComponent::CanShow() const { return TooltipComponent::CanShow() && FeatureCondition(); }

void ShopChestTooltipComponent::TryShowTooltip() { QueueCommand(_command, kCommandId, 2); }
