#pragma once

#include <functional>
#include <string>
#include <vector>

#include "economy/events/events_screen.h"
#include "economy/products/product_package_definition.h"
#include "economy/rewards/reward_definition.h"
#include "economy/shop/shop_shelf.h"
#include "ui/popups/close_button_popup.h"
#include "ui/screens/ui_screen.h"

class Animator;
class Image;
class Label;
class SeasonPassSystem;
class TutorialActionDefinition;
class TutorialSystem;
namespace UiPackage {
class RvButton;
class UiButton;
}  // namespace UiPackage

// A new season is presented; its clock starts when this closes.
class SeasonPassWelcomeScreen : public CloseButtonPopup {
 public:
  using CloseButtonPopup::Init;
  void Build(Node& root);
  void Init(const std::string& title, Action onRemove);

 private:
  Ref<Label> _title;
  Ref<Label> _description;
};

// Between two seasons.
class SeasonPassComingSoonScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(Action finishCallback);
  void Close();

 private:
  Ref<UiPackage::UiButton> _closeButton;
  Ref<UiPackage::UiButton> _continueButton;
  Action _finishCallback;
};

// How many days the season has left.
class SeasonPassInGameNotificationScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void SetDays(int daysLeft, const std::string& seasonTitle, Action finishCallback);
  void OnCloseScreen();

 private:
  Ref<Label> _step2Lbl;
  Ref<Label> _daysLeftLbl;
  Ref<UiPackage::UiButton> _closeButton;
  Ref<UiPackage::UiButton> _continueButton;
  Action _onClose;
};

// The season pass explained in four steps. It shows and hides by animations, and a tutorial can wait for
// it to have gone.
class SeasonPassStepByStepScreen : public UiPackage::UiScreen {
 public:
  enum class State { HIDDEN = 0, VISIBLE = 1, HIDING = 2 };

  void Build(Node& root);
  void Init(Action onRemoved) { _onRemoved = std::move(onRemoved); }
  // The show and hide animations end here.
  void OnAnimationEnd();
  State GetState() const { return _state; }

  void OnActivated() override;
  void OnDeactivated() override;

 private:
  void OnCloseButton();

  Ref<Animator> _animator;
  Ref<UiPackage::UiButton> _closeButton;
  const TutorialActionDefinition* _definition = nullptr;  // Of a shared sequence.
  State _state = State::HIDDEN;
  Action _onRemoved;
  SubscriptionGroup _listeners;
};

// What the premium pass gives, and its price.
class SeasonPassBuyScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(int seasonPassMaxLives, int infiniteTime, int coins, int boosters, ProductPtr product,
            int currentMaxLives, Action onBuy, Action onClose);
  void OnBuyButton();
  void OnCloseButton();

 private:
  Ref<UiPackage::UiButton> _buyButton;
  Ref<UiPackage::UiButton> _closeButton;
  Ref<Label> _priceLbl;
  Ref<Label> _livesLbl;
  Ref<Label> _boostersLbl;
  Ref<Label> _coinsLbl;
  Ref<Label> _infiniteTimeLbl;
  Ref<Node> _noAdsObj;
  Action _onBuy;
  Action _onClose;
};

// The season has ended: what the premium pass would still give, and the choice to buy it or to take what
// is owed.
class SeasonPassEndsLastCallScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(int infiniteTime, int coins, int boosters, int specialBuildings, int chests,
            int bankMultiplierCoins, ProductPtr product, ProductPtr productOffer,
            std::function<void(ProductPtr)> onBuyPremium, Action onClaim);
  void OnClaim();
  void OnBuyPremium();
  // With 2 or 3 banks drawn.
  virtual void SetupBankPremium(int bankMultiplierCoins);

 protected:
  void BuildCommon(Node& root, std::string titleTerm, std::string descriptionTerm, bool withBank);

  Ref<Node> _2banksSignedObj;
  Ref<Node> _3banksSignedObj;
  std::vector<Ref<Node>> _bankObjects;

 private:
  Ref<Label> _infiniteTimeLbl;
  Ref<Label> _coinsLbl;
  Ref<Label> _boostersLbl;
  Ref<Label> _specialBuildingsLbl;
  Ref<Label> _chestsLbl;
  Ref<Label> _offerPriceLbl;
  Ref<Label> _priceLbl;
  Ref<Label> _bankValueLbl;
  Ref<UiPackage::UiButton> _claimButton;
  Ref<UiPackage::UiButton> _buyButton;
  ProductPtr _productOffer;
  std::function<void(ProductPtr)> _onBuyPremium;
  Action _onClaim;
};

// The same, for a season whose bank was not reached.
class SeasonPassEndsLastCallNoBankScreen : public SeasonPassEndsLastCallScreen {
 public:
  void Build(Node& root);
  void SetupBankPremium(int /*bankMultiplierCoins*/) override {}
};

// A claimed tier's reward, offered twice over for a video.
class SeasonPassGiveRewardScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(const RewardDefinition& rewardDefinition, std::function<void(bool watched)> buttonCallback);
  void RvButtonCallback();
  void CancelButtonCallback();
  void CloseScreen();

 private:
  Ref<UiPackage::RvButton> _rvButton;
  Ref<UiPackage::UiButton> _cancelButton;
  Ref<Image> _rewardIcon;
  Ref<Label> _rewardText;
  std::function<void(bool)> _buttonCallback;
  bool _watched = false;
  bool _closing = false;
};

// The closed bank of an ended season: a tap breaks it open, and its coins show.
class SeasonPassTapToOpenBank : public Component {
 public:
  void InitOpenBank(bool premium, Action onBankOpen);
  void OpenBank();
  // The end of the opening animation.
  void OpenEvent() { CallIfSet(_onBankOpen); }

  Ref<Animator> _animator;
  Ref<Image> _chestImage;
  std::string _bankBasicSprite = "season/bank";
  std::string _bankPremiumSprite = "season/bank_premium";

 private:
  Action _onBankOpen;
};

class SeasonPassBankRewardsScreen : public Component {
 public:
  void SetCoins(int coins);

  Ref<Label> _coinsLbl;
};

class SeasonPassOpenBankScreen : public CloseButtonPopup {
 public:
  void Build(Node& root);
  // The coins have been granted already.
  void InitOpenBank(int coins, bool premium);
  void OnBankOpen();

  void OnUpdate() override;

 private:
  Ref<Animator> _successPopup;
  Ref<SeasonPassTapToOpenBank> _tapToOpenBank;
  Ref<SeasonPassBankRewardsScreen> _bankRewardsScreen;
  std::vector<Ref<Node>> _activateObjsWhenOpenPopup;
  bool _bankState = true;
};

// The season's tile on the events screen.
class SeasonPassEventsButton : public EventsTimerButton {
 public:
  static constexpr char kTemplate[] = "SeasonPassEventsButton";

  void Build(Node& root);
  void Init(SeasonPassSystem& seasonPassSystem, const std::string& seasonTitle, Action onOpen);
  void UpdateTimer() override;

 private:
  void ShowStars();

  Ref<SeasonPassSystem> _seasonPassSystem;
  Ref<Label> _title;
  Ref<Label> _timer;
  Ref<Label> _starsLbl;
  Ref<Label> _tierLbl;
  Ref<Image> _starFill;
  Ref<Node> _starPart;
  Ref<Node> _bankPart;
  Ref<Image> _bankIcon;
};

// The premium pass in the shop; its button opens the pass's own buy screen.
class SeasonPassShopShelf : public ShopShelf {
 public:
  static constexpr char kTemplate[] = "ShopSeasonPassItem";

  void Build(Node& root);
  void Init(ProductPtr product, const std::string& seasonTitle, Action onOpenClicked);

 protected:
  void SetupRewards(const std::vector<RewardDefinition>& rewardDefinitions) override;

 private:
  Ref<Node> _noAdsLayout;
  Ref<Node> _noAdsPurchasedLayout;
  Ref<Label> _seasonPassTitle;
  Ref<UiPackage::UiButton> _openButton;
  Ref<Label> _openLabel;
};
