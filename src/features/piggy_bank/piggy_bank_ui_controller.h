#pragma once

#include <memory>
#include <vector>

#include "core/transactions/transaction_info.h"
#include "economy/main_screen/main_screen_command_queue.h"
#include "economy/products/product_package_definition.h"
#include "engine/async/event.h"

class GoalDefinition;
class LevelWonScreen;
class PiggyBankData;
class PiggyBankEventsButton;
class PiggyBankFeature;
class PiggyBankLevelWonScreen;
class PiggyBankTooltipComponent;
class ShopPurchaseLoading;
class ShopPurchaseSuccessPopup;
namespace UiPackage {
class UiScreen;
}

// Announces a new pig on the main screen.
class PiggyBankCommandPresentation : public MainScreenCommand {
 public:
  PiggyBankCommandPresentation(PiggyBankFeature& feature, std::function<void(Action)> onExecute,
                               Action onPresentationClose);

  bool CanExecute() override;

 private:
  void OnExecute() override;
  void PresentationScreenClose();

  Ref<PiggyBankFeature> _piggyBankFeature;
  std::function<void(Action)> _onExecute;
  Action _onPresentationClose;
};

// Shows the announcement of a new pig.
class PiggyBankPresentationController {
 public:
  void Show(Action onClose, int floor);

 private:
  Action _onClose;
};

// Shows the pig's buy screen.
class PiggyBankBuyController {
 public:
  PiggyBankBuyController(PiggyBankFeature& feature, ProductPtr piggyProduct);

  // Either action runs once the screen has closed.
  void Show(Action onBuy, Action onClose);

 private:
  ProductPtr _piggyProduct;
  Ref<PiggyBankFeature> _feature;
  Action _onClose;
  Action _onBuy;
};

// The pig's screens and buttons outside a level: its presentation, its badge, its tile on the events
// screen, its buy screen and its purchase, and the screens it puts in the place of the common ones.
class PiggyBankUiController {
 public:
  enum class ELastScreenShown { None = 0, Buy = 1, Reminder = 2, WonLevel = 3 };
  static constexpr char PiggyBankCommandId[] = "piggyBankPresentation";
  static constexpr char screenDelegateId[] = "PiggyBank";
  static constexpr char kBadgeKey[] = "piggybank";

  PiggyBankUiController(PiggyBankFeature& feature, PiggyBankData& data, ProductPtr piggyProduct);
  ~PiggyBankUiController();

  void DeInit();
  void AddPresentationToQueue(Action closeScreen);
  void ShowPresentationScreen(Action closeScreen);
  bool NeedsToShowPresentationScreen() const;
  ELastScreenShown LastScreenShown() const { return _lastScreenShown; }
  void ShowBadge(bool active);
  void OnPiggyBankButton();
  void OnPiggyBankButtonFromTooltip();
  void ShowBuyScreen(bool reminderMode, Action closeScreen, Action buyCallback);
  void BuyCallback();
  void OnProductFailed();
  // What the buy screen's closing leads to.
  void CloseBuyScreen() { CallIfSet(_closeBuyScreen); }
  void OnPiggyScreenClosed();
  void OnBuyPiggyBankSuccess();
  Ref<LevelWonScreen> ShowWinScreen(const std::vector<std::shared_ptr<GoalDefinition>>& goals,
                                    int levelNumber, int starsCount, const Action& buttonCallback);
  void BuyPiggyBankOnGameplay();
  void CloseBuyPiggyBankScreen() {}
  void BuyPiggyBankSuccess();
  void TriggerBuyPiggyBankCallback();
  void UpdateEventsButton();
  // The level-won screen that the pig's buy button was pressed on.
  void SetLevelWonScreen(PiggyBankLevelWonScreen& screen);
  Ref<ShopPurchaseLoading> GetShopPurchaseLoading(TransactionLocation location);
  Ref<ShopPurchaseSuccessPopup> GetShopPurchaseSuccessPopup(TransactionLocation location,
                                                            const ProductPtr& product,
                                                            const Action& onRemoved);

 private:
  void OnScreenActivated(const Ref<UiPackage::UiScreen>& screen);
  void CreateTooltip();
  bool ServesPurchase(TransactionLocation location) const;

  PiggyBankFeature& _feature;
  PiggyBankData& _data;
  ProductPtr _piggyProduct;
  SubscriptionGroup _disposable;
  PiggyBankPresentationController _piggyBankPresentationController;
  PiggyBankBuyController _piggyBankBuyController;
  std::shared_ptr<PiggyBankCommandPresentation> _presentationCommand;  // While it is queued.
  Ref<PiggyBankTooltipComponent> _tooltip;
  Ref<PiggyBankEventsButton> _piggyBankEventsButton;
  Ref<PiggyBankLevelWonScreen> _levelWonScreen;
  Action _closeBuyScreen;
  Action _buyPiggyBankCallback;
  ELastScreenShown _lastScreenShown = ELastScreenShown::None;
  TransactionInfo transactionInfo_BuySuccess;
};
