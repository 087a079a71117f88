#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/rewards/reward_type.h"
#include "economy/events/events_screen.h"
#include "economy/main_screen/tooltips/tooltip.h"
#include "economy/products/product_package_definition.h"
#include "ui/screens/ui_screen.h"

class AchievementOfferData;
class AchievementOfferFeature;
class Animator;
class Image;
class Label;
class RewardsAnimator;
class ShopPurchaseLoading;
namespace UiPackage {
class RvButton;
class UiButton;
}  // namespace UiPackage

// One reward of the offer's product: its picture and its amount, which rolls in with the screen.
class AchievementOfferBuyScreenReward : public Component {
 public:
  static constexpr char kCoinsTemplate[] = "AchievementOfferCoinsRow";
  static constexpr char kRewardTemplate[] = "AchievementOfferRewardRow";

  void Build(Node& root, bool coins);
  void Init(ERewardType type, int amount);
  void UpdateAmount(int amount);
  void SetLabel(int amount);
  // The event of its "UpdateValue" clip.
  void OnUpdateValue();

  ERewardType Type = ERewardType::None;

 private:
  Ref<Image> _image;
  Ref<Label> _amount;
  Ref<Animator> _animator;
  int _newAmount = 0;
};

// Sells the unlocked offer while its time runs; in this edition its price is paid in videos.
class AchievementOfferBuyScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(AchievementOfferData& data, ProductPtr offerProduct, Action onBuy, bool animated, Action onClose);
  void Close();
  void Buy();
  // The events of its clips.
  void OnPopupHidden();
  void UpdateRewards();

 protected:
  void OnRemove() override { _disposable.Clear(); }

 private:
  void FillProduct(bool animated);
  void FillRewards(const ProductPackageDefinition& product);
  Ref<Node> GetRootByType(ERewardType type) const;
  void UpdateExpirationTime();
  void ShowPurchaseLoadingScreen(const ProductPtr& product);
  void OnPurchaseSuccess(const ProductPtr& product);
  void OnPurchaseFail(const std::string& error);
  void AnimatePurchase();
  void CloseAndBuy();

  Ref<RewardsAnimator> _rewardsAnimator;
  Ref<Animator> _animator;
  Ref<Node> _coinsRoot;
  Ref<Node> _powerUpsRoot;
  Ref<Node> _boostersRoot;
  Ref<Label> _timer;
  Ref<Label> _buyButtonLabel;
  Ref<UiPackage::UiButton> _closeButton;
  Ref<UiPackage::UiButton> _buyButton;
  std::vector<Ref<AchievementOfferBuyScreenReward>> _rewards;
  Action _onBuy;
  Action _onClose;
  AchievementOfferData* _data = nullptr;  // The feature's, which outlives its screens.
  Subscription _timeDisposable;
  ProductPtr _offerProduct;
  Ref<ShopPurchaseLoading> _purchaseLoading;
  SubscriptionGroup _disposable;
  bool _closing = false;
};

// How many tickets the player holds of those the offer needs, with a video for more.
class AchievementOfferTicketProgressScreen : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  // On the first tickets of a cycle the home screen's step waits for `closeClicked`; the video action then
  // only grants, and a bar that fills ends with the close action.
  void Init(AchievementOfferData& data, int ticketsRv, bool showRv, Action closeClicked, Action rvClicked,
            bool startWithAnimation, float delayAnim, bool firstTicketPath = false);
  void DoRvAnimation(int oldTickets, int tickets, bool sendEvents);
  void Close();

 private:
  Task<> CountRoutine(int oldTickets, int target, bool sendEvents);
  void ShowCount(float tickets);
  void ShowChoices(bool visible);
  void CloseWith(Action removed);

  Ref<Label> _progress;
  Ref<Image> _progressBar;
  Ref<UiPackage::UiButton> _okButton;
  Ref<UiPackage::UiButton> _noThanksButton;
  Ref<UiPackage::UiButton> _closeButton;
  Ref<UiPackage::RvButton> _rvButton;
  Ref<Label> _ticketsAmountLbl;
  AchievementOfferData* _featureData = nullptr;
  int _ticketsRv = 0;
  bool _showRv = false;
  bool _firstTicketPath = false;
  Action _rvClicked;
  Action _closeClicked;
  float _delayAnim = 0;
  bool _closing = false;
  TaskHandle _counting;
};

// Tells what golden tickets are for.
class AchievementOfferOnBoardingPopup : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(Action closePopup);
  void OnClosePopup();

 private:
  Ref<UiPackage::UiButton> _okButton;
  Ref<UiPackage::UiButton> _closeButton;
  Action _closePopup;
};

// The offer's tile on the events screen: the tickets held, or the time that the unlocked offer has left.
class AchievementOfferEventsButton : public EventsTimerButton {
 public:
  void Build(Node& root);
  void Init(AchievementOfferData& data, Action onOpen);
  void RefreshTime();
  void SetTickets();

 protected:
  void UpdateTimer() override;

 private:
  Ref<Label> _ticketslabel;
  Ref<Label> _timeLabel;
  Ref<Image> _barFill;
  Ref<Node> _readyToBuyRoot;
  Ref<Node> _collectingRoot;
  AchievementOfferData* _data = nullptr;
};

// A golden ticket that appears in the middle of the home screen and flies to the tooltip.
class AchievementOfferNewTicket : public Component {
 public:
  static constexpr char kTemplate[] = "AchievementOfferNewTicket";
  static constexpr char kProjectileTemplate[] = "AchievementOfferTicketProjectile";

  void Build(Node& root);
  void ShowAnimation(Vec3 targetPosition, Action finishCallback);
  // The event at the end of its clip.
  void OnAnimationDone();
  void LaunchProjectile();
  void Finish();
  void Hide();

 private:
  Ref<Node> _origin;
  Action _finishCallback;
  Vec3 _targetPosition{0};
};

// The bubble over the events tab: the tickets held, or the unlocked offer's time.
class AchievementOfferTooltip : public Tooltip {
 public:
  static constexpr char kTemplate[] = "AchievementOfferTooltip";

  void Build(Node& root);
  void SetData(AchievementOfferFeature& feature);
  void UpdateLabel();
  void RefreshTime();
  void SetTickets();
  void Show() override { UpdateLabel(); }
  void ShowTicketAnimation(Action finish);
  void LaunchTicketAnimation();
  void OnDestroyed() override;

 private:
  Ref<Label> _label;
  Ref<AchievementOfferFeature> _feature;
  Ref<AchievementOfferNewTicket> _newTicket;
  Action _animationFinishCallback;
  Subscription _disposable;
  Subscription _delay;
  int _orderCanvas = -1;
};

// The tooltip's tuning.
struct AchievementOfferTooltipData : TooltipData {
  void Fields(Archive& archive);

  bool _showAfterCityBuildStep = false;
};

// Decides when the offer's bubble is due, and hosts the flight of new tickets to it.
class AchievementOfferTooltipComponent : public TooltipComponent {
 public:
  static constexpr char AchievementOfferCommandId[] = "AchievementOfferTooltip";
  static constexpr int64_t kHalfHour = 1800;

  static const AchievementOfferTooltipData& Tuning();

  void Setup(AchievementOfferFeature& feature, Action tooltipClicked);
  bool CanShow() const override;
  void TryShowTooltip() override;
  void UpdateVisibility(bool isInMainScreen);
  void UpdateLabel();
  void ShowTicketAnimation(Action finish);
  void AddTooltipCommand();
  void ForceShow() { ShowTooltip(); }
  void ForceHide();

  void OnDestroyed() override;

 protected:
  void SetDataBeforeShow() override;

 private:
  bool Wish() const;
  void OnAchievementOfferAvailable(bool unlocked);

  Ref<AchievementOfferFeature> _feature;
  Subscription _buildingDisposable;
  Subscription _cityLoadedDisposable;
  Subscription _screenDisposable;
  Subscription _unlockDisposable;
  std::shared_ptr<MainScreenTooltipCommand> _command;
};

void RegisterAchievementOfferTemplates();
