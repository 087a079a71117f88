#pragma once

#include <vector>

#include "economy/shop/shop_shelf.h"
#include "ui/popups/close_button_popup.h"
#include "ui/screens/ui_screen.h"

class Label;
class ShopChestFeature;
namespace UiPackage {
class RvButton;
class UiButton;
}  // namespace UiPackage

// The two chests side by side: the free one for a video, or its countdown, and the one for coins.
class ShopChestSelectionScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(ShopChestFeature& feature, Action onCloseScreen, Action onBuyPremium, Action onBuyFree);
  // Shows as many cards under each chest as its draw holds.
  void UpdateRewards(int freeRewardsCount, int premiumRewardsCount, int premiumPriceCoins);
  void UpdateButtonState(bool freeChestReady);
  void Show3dChests(bool active);
  void OnInfo();

  void OnFrame() override;

 protected:
  void OnShow() override { Show3dChests(true); }
  void OnHide() override { Show3dChests(false); }
  void OnFocused() override { Show3dChests(true); }
  void OnUnfocused(UiScreen& /*topScreen*/) override { Show3dChests(false); }

 private:
  Ref<UiPackage::UiButton> _closeButton;
  Ref<UiPackage::UiButton> _infoButton;
  Ref<UiPackage::RvButton> _rvFreeChestButton;
  Ref<Node> _freeChestCountdownObj;
  Ref<Label> _freeChestTimer;
  Ref<Label> _freeCardsNumberLbl;
  Ref<Label> _premiumCardsNumberLbl;
  std::vector<Ref<Node>> _freeCardList;
  std::vector<Ref<Node>> _premiumCardList;
  Ref<Node> _free3dChest;
  Ref<Node> _premium3dChest;
  Ref<UiPackage::UiButton> _buyPremiumButton;
  Ref<Label> _buyPremiumCoinsLbl;

  Ref<ShopChestFeature> _shopChestFeature;
  bool _isFreeChestReady = false;
};

// What the two chests are.
class ShopChestSelectionInfoScreen : public CloseButtonPopup {
 public:
  void Build(Node& root);
};

// The shelf of the chests, first on every page of the shop, with a badge while the free chest is ready.
class ChestShopShelf : public ShopShelf {
 public:
  static constexpr char kTemplate[] = "ChestShopShelf";

  void Build(Node& root);
  void Init(Action onOpenClicked, bool chestIsReady);
  void ShowNotificationBadge(bool active);

 private:
  Ref<Node> _notificationsBadge;
  std::vector<Ref<Node>> _chestEnabledObjects;
  std::vector<Ref<Node>> _chestDisabledObjects;
  Ref<UiPackage::UiButton> _openButton;
};
