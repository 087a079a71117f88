#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "economy/events/events_screen.h"
#include "economy/main_screen/tooltips/tooltip.h"
#include "economy/products/product_package_definition.h"
#include "economy/purchases/shop_purchase_screens.h"
#include "features/piggy_bank/piggy_bank_feature.h"
#include "ui/screens/ui_screen.h"

class Animator;
class Label;
namespace UiPackage {
class UiButton;
}

// The pig that every piggy-bank screen shows, and the clips its triggers play.
class PiggyBankPigAnimator : public Component {
 public:
  static constexpr std::string_view Show = "show";
  static constexpr std::string_view ShowFull = "idle_full";
  static constexpr std::string_view Hide = "hide";
  static constexpr std::string_view Idle = "idle";
  static constexpr std::string_view Full = "star_full";
  static constexpr std::string_view AddCoins = "star_add";
  static constexpr std::string_view AddFullCoins = "star_add_full";

  // Builds a pig of that size under `parent`.
  static PiggyBankPigAnimator& AddTo(Node& parent, float size);

  void ShowPig(bool show, PiggyBankFeature::PiggyBankState state);
  void PlayFull();
  void PlayAddCoins();
  void PlayFillCoins();
  void PlayIdle();
  // The coins that fell in.
  void HidePigObjects();

 private:
  Ref<Animator> _pigAnimator;
  std::vector<Ref<Node>> _deactivateObjs;
};

// Says that a new pig is there, and how much it must hold before it can be broken.
class PiggyBankPresentationScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(Action onClose, int floor);

 protected:
  void OnShow() override;
  void OnClose() override;
  void OnFocused() override;
  void OnUnfocused(UiScreen& topScreen) override;

 private:
  Ref<UiPackage::UiButton> _closeButton;
  Ref<UiPackage::UiButton> _startButton;
  Ref<PiggyBankPigAnimator> _pigAnimator;
  Ref<Label> _description;
};

// The pig with its coins and the button that breaks it for videos.
class PiggyBankBuyScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(const ProductPtr& product, Action onBuy, Action onClose,
            std::function<PiggyBankFeature::PiggyBankState()> getPiggyState,
            std::function<int()> getPiggyCoins, std::function<int()> getPiggyCoinsFloor);

 protected:
  void OnShow() override;
  void OnClose() override;
  void OnFocused() override;
  void OnUnfocused(UiScreen& topScreen) override;
  void OnDeactivated() override;

 private:
  void ShowPig(bool show);

  Ref<UiPackage::UiButton> _closeButton;
  Ref<UiPackage::UiButton> _buyButton;
  Ref<Label> _title;
  Ref<Label> _description;
  Ref<Label> _coinsLbl;
  Ref<Label> _hardCurrencyLbl;
  Ref<PiggyBankPigAnimator> _pigAnimator;
  std::function<PiggyBankFeature::PiggyBankState()> _getPiggyState;
  std::function<int()> _getPiggyCoins;
  std::function<int()> _getPiggyCoinsFloor;
};

// The pig's tile on the events screen.
class PiggyBankEventsButton : public EventsButton {
 public:
  static constexpr char kTemplate[] = "PiggyBankEventsButton";

  void Build(Node& root);
  void Init(PiggyBankFeature& feature, Action onOpen);
  void SetButton() override;
  void Deinit();

 private:
  Ref<Node> _fullRoot;
  Ref<Node> _coinsRoot;
  Ref<Node> _readyLoadedRoot;
  Ref<Node> _readyFullRoot;
  std::vector<Ref<Label>> _coinsText;
  Ref<Animator> _pigAnimator;
  Ref<PiggyBankFeature> _piggyBankFeature;
};

// When the pig's bubble shows beside the events button.
struct PiggyBankTooltipsData : TooltipData {
  void Fields(Archive& archive);

  bool showAfterCityBuildStep = false;
};

// The bubble that says the pig can be broken.
class PiggyBankTooltip : public Tooltip {
 public:
  static constexpr char kTemplate[] = "PiggyBankTooltip";

  void Build(Node& root);
  void SetData(PiggyBankFeature& feature) { _piggyBankFeature = feature; }
  void Show() override;

 private:
  friend class PiggyBankTooltipComponent;

  Ref<Node> _fullRoot;
  Ref<Node> _coinsRoot;
  Ref<Label> _coinsText;
  Ref<Animator> _pigAnimator;
  Ref<PiggyBankFeature> _piggyBankFeature;
};

// Decides when the pig's bubble is due.
class PiggyBankTooltipComponent : public TooltipComponent {
 public:
  static constexpr char PiggyBankTooltipCommandId[] = "PiggyBankTooltip";

  void Setup(PiggyBankFeature& feature, PiggyBankTooltipsData data, Action clicked);
  bool CanShow() const override;
  void TryShowTooltip() override;
  void OnDestroyed() override;

 protected:
  void SetDataBeforeShow() override;

 private:
  void OnScreenActivated(const Ref<UiPackage::UiScreen>& screen);

  Ref<PiggyBankFeature> _feature;
  bool _showAfterCityBuildStep = false;
  SubscriptionGroup _subscriptions;
  Subscription _buildingDisposable;
  std::shared_ptr<MainScreenTooltipCommand> _command;
};

// Covers the shop while the pig's video plays.
class PiggyBankShopPurchaseLoading : public ShopPurchaseLoading {
 public:
  void Build(Node& root);
};

// The pig, which a tap breaks open before the common thanks.
class PiggyBankSuccessPopup : public Component {
 public:
  static constexpr std::string_view Open = "open";

  void Init(PiggyBankFeature::PiggyBankState state, Action animationFinished);
  void OpenPiggyBank();
  void OpenEvent();

 private:
  friend class PiggyBankShopPurchaseSuccessPopup;

  Ref<Animator> _pigAnimator;
  Ref<Node> _pigLoaded;
  Ref<Node> _pigFull;
  Action _animationFinished;
};

// The thanks for the pig: first the pig to break, then the coins it held.
class PiggyBankShopPurchaseSuccessPopup : public ShopPurchaseSuccessPopup {
 public:
  void Build(Node& root);
  void InitPiggyBank(PiggyBankFeature& feature);

 protected:
  void InitUi(Action onRemoved) override;

 private:
  void OnPigOpened();

  Ref<Node> _successPanel;
  Ref<UiPackage::UiButton> _breakButton;
  Ref<PiggyBankSuccessPopup> _piggyBankPopup;
  Ref<Label> _coinsLbl;
  std::vector<Ref<Node>> _activateObjsWhenOpenPopup;
  bool _pigState = true;  // Still closed.
};
