#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "economy/coins/coins_button_controller.h"
#include "ui/screens/ui_screen.h"

class EgpPowerupItem;
class Label;
class RewardsUIHandler;

namespace UiPackage {
class RvButton;
class UiButton;
}  // namespace UiPackage

// Offers a few moves for a video, beside the package that coins buy.
class EGPScreenRV : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void SetProductPackageDefinition(ProductPtr egp, int rvMoves);
  // Only the first is shown, but coins buy them all.
  void SetBoostersForCoinsPanel(std::vector<RewardDefinition> preLevelBoosters);
  // One of the two runs, once the screen is gone.
  void SetupCallbacks(std::function<void(bool paidWithCoins)> onEgpBought, Action onClosed);

 private:
  void OnInitCanvas() override;
  void OnHide() override;
  void RvWatched();
  void Purchased();
  void CloseAsBought(bool paidWithCoins);
  void CloseWithoutPurchase();

  Ref<UiPackage::UiButton> _closeButton;
  Ref<UiPackage::RvButton> _rvButton;
  Ref<CoinsButton> _buyButton;
  // The coins' side shows the moves alone, or the moves beside the first booster.
  Ref<Node> _noBoosterPanel;
  Ref<Node> _boosterPanel;
  Ref<EgpPowerupItem> _booster;
  Ref<Label> _adsMoves;
  std::vector<Ref<Label>> _coinsMovesLabels;  // One in each panel.
  Ref<RewardsUIHandler> _rewardsUIHandler;
  std::unique_ptr<CoinsButtonController> _buyButtonController;
  std::function<void(bool)> _onEgpBought;
  Action _onClosed;
  ProductPtr _eEgpDef;
  int _rvMoves = 0;
  std::vector<RewardDefinition> _preLevelBoosters;
};
