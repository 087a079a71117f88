/*
 * Declares the promotion's popup, its home-screen button and the controller that ties them to one
 * PromoIAPFeature. In both widgets Build takes the node to fill, while Init brings the feature and
 * the callbacks. The controller takes its feature and tracking from outside, and its methods for
 * buying, closing and opening the popup take the shapes those callbacks need. It also holds the
 * button and the home screen through Ref.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "core/transactions/transaction_types.h"
#include "economy/events/events_screen.h"
#include "economy/products/product_package_definition.h"
#include "engine/async/event.h"
#include "ui/screens/ui_screen.h"

// Names are enough here: the classes below hold or take such types through Ref or a reference.
class Label;
class PromoIAPData;
class PromoIAPFeature;
class PromoIAPTracking;
class ShopItem;
class MainScreen;
namespace UiPackage {
class UiButton;
}

// The promotion's popup: what the package holds, its price in videos and the time it has left.
class PromoIAPScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(PromoIAPFeature& feature, const ProductPtr& product, int offerMultiplier, int expirationTime,
            Action onBuy, Action onClose);

 protected:
  // Assigning an empty Subscription lets go of the one held, so whatever it drives no longer
  // reaches the screen once it has closed.
  void OnClose() override { _timeDisposable = {}; }

 private:
  void RefreshTimer();
  void LayOutRewards(const ProductPackageDefinition& product);

  Ref<Node> _infiniteLivesItem;
  Ref<Node> _coinsItem;
  Ref<Node> _timerItem;
  std::vector<Ref<Node>> _rewardSlots;
  Ref<Label> _timer;
  Ref<Label> _buyButtonLabel;
  Ref<Label> _coinsAmountText;
  Ref<Label> _infiniteLivesText;
  Ref<UiPackage::UiButton> _closeButton;
  Ref<UiPackage::UiButton> _buyButton;
  Ref<Label> _timeLimitLbl;
  Action _onClose;
  Action _onBuy;
  Subscription _timeDisposable;
  Ref<PromoIAPFeature> _feature;  // Its saved record holds the time.
  std::vector<Ref<ShopItem>> _items;
};

// The promotion's button in the home screen's left column, with its countdown.
class PromoIAPButton : public EventsTimerButton {
 public:
  static constexpr char kTemplate[] = "PromoIAPButton";

  void Build(Node& root);
  void Init(PromoIAPFeature& feature, Action onOpen);

 protected:
  void UpdateTimer() override;

 private:
  Ref<Label> _promoTimer;
  Ref<PromoIAPFeature> _promoFeature;
};

// The promotion's popup and button, and its purchase through the shop.
class PromoIAPUiController {
 public:
  PromoIAPUiController(PromoIAPFeature& feature, PromoIAPTracking& tracking);
  ~PromoIAPUiController();

  void DeInit();
  Ref<MainScreen> GetMainScreen();
  void ShowIAPScreen(Tracking::TransactionSubPlacement placement, Action iapCallback);
  void OnBuyProduct();
  void OnPurchasePurchased(const ProductPtr& product);
  void OnCloseIAPScreen();
  void OnMainScreen(const Ref<MainScreen>& screen);
  void CreatePromoButton();
  void OnPromoButtonClicked();
  void RemovePromoButton();
  Ref<PromoIAPButton> Button() const { return _promoIAPButton; }

 private:
  void RestoreMainScreen();

  // Bound in the constructor and never rebound: both objects must outlive the controller.
  PromoIAPFeature& _feature;
  PromoIAPTracking& _tracking;
  SubscriptionGroup _disposables;
  // The braces give it a defined value before a call to ShowIAPScreen brings a placement.
  Tracking::TransactionSubPlacement _placement{};
  Ref<PromoIAPButton> _promoIAPButton;
  Action _iapCallback;
  Ref<MainScreen> _mainScreen;
};
