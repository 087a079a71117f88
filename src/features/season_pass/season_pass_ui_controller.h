#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/transactions/transaction_info.h"
#include "economy/products/product_package_definition.h"
#include "economy/rewards/reward_definition.h"
#include "engine/async/event.h"
#include "engine/base/object.h"

class CityMainScreen;
class EventsScreen;
class IconChestsData;
class IconRewardsData;
class MainScreen;
class SeasonPassConfigNRewards;
class SeasonPassEndsLastCallScreen;
class SeasonPassEventsButton;
class SeasonPassRewards;
class SeasonPassScreen;
class SeasonPassShopShelf;
class SeasonPassSystem;
class SeasonPassTier;
class SeasonPassTooltipComponent;
class ShopScreen;
namespace UiPackage {
class UiScreen;
}
namespace Halvex::Data::Remote::Config::Model {
struct RCM_SeasonPassConfig;
}

// The season pass's screens, and its places in other screens: the events button's tooltip, a tile on the
// events screen, a shelf in the shop and the events badge. Built when the services are ready, and anew on
// each reload.
class SeasonPassUiController {
 public:
  using Config = Halvex::Data::Remote::Config::Model::RCM_SeasonPassConfig;

  SeasonPassUiController(SeasonPassSystem& seasonPassSystem, const IconRewardsData& iconRewardsData,
                         const IconChestsData& iconChestsData, const SeasonPassConfigNRewards& configNRewards,
                         const Config& settings);
  ~SeasonPassUiController();
  void Deinit();

  // The season pass screen; `closeCallback` runs once when it has closed.
  void ShowMainScreen(Action closeCallback);
  void ShowMainScreenFromEvents() { ShowMainScreen(nullptr); }
  void OpenSeasonPassFromTooltip();
  void CloseMainScreen();
  void CloseAndExpiredMainScreen();
  void ShowWelcomeScreen(const std::string& title, Action closeCallback);
  void ShowComingSoonScreen(Action finishCallback);
  void ShowStepByStepScreen();
  void ShowGameNotificationReminder(int daysLeft, Action finishCallback);
  void ShowBuyScreen(const TransactionInfo& info, ProductPtr product,
                     std::function<void(ProductPtr)> onProductPurchased);
  void ShowBuyScreenFromShop();
  void OnPurchaseSeasonPassPremiumScreenClosed(const ProductPtr& productPackageDefinition);
  // Offers to double a tier's reward for a video; tells whether one was watched.
  void ShowGiveRewardScreen(const RewardDefinition& reward, std::function<void(bool watched)> onClosed);
  void AnimateRewards(const std::vector<RewardDefinition>& rewards, Action rewardsGiven);
  void OnRewardGiven(int index, bool free);
  void ToggleMainScreenScrollInteraction(bool enabled);
  void UnlockRVTier(SeasonPassTier& tier);
  void UpdateProgressBar(bool seasonPassEnds);
  void UpdateBadge();
  void UpdateShopPages();
  bool HaveRewardsReadyToClaimed() const;

  // The end of a season: the last call, the bank and the leftovers; `rewardsFinished` once all is handed out.
  void ShowSeasonPassEndsScreen(Action rewardsFinished);
  void ClaimLeftovers();
  void ClaimSeasonPassEndWithBank();
  void OnBuyPremiumFromEndsScreen(const ProductPtr& product);

  struct PremiumRewardsNotClaimed {
    int infiniteTime = 0;
    int coins = 0;
    int preBoosters = 0;
    int boosters = 0;
    int specialBuildings = 0;
    int chests = 0;
  };
  // Of tiers 0 to `milestonesCount`; coins count at the top of their range.
  PremiumRewardsNotClaimed GetPremiumRewardsNotClaimed(int milestonesCount) const;

 private:
  void OnScreenActivated(const Ref<UiPackage::UiScreen>& screen);
  void OnShopOpen(const Ref<ShopScreen>& shopScreen);
  // On the main screen, which is kept for the whole run.
  void AddTutorial(MainScreen& home);
  Ref<MainScreen> GetMainScreen();
  void HideMainScreen();
  void ShowMainScreenPanels();
  ProductPtr LastCallProduct(bool bank) const;

  SeasonPassSystem& _seasonPassSystem;  // Owns this.
  const IconRewardsData& _iconRewardsData;
  const IconChestsData& _iconChestsData;
  const SeasonPassConfigNRewards& _seasonPassConfigNRewards;
  const Config& _settings;
  Ref<SeasonPassScreen> _seasonPassScreen;
  Action _closeCallback;
  std::unique_ptr<SeasonPassRewards> _seasonPassRewards;
  Action _rewardsFinished;
  bool _needsToClaimEndRewards = false;
  SubscriptionGroup _disposables;
  Ref<SeasonPassEndsLastCallScreen> _lastCallScreen;
  Ref<SeasonPassTooltipComponent> _tooltip;
  // Once a run: the trigger goes with its finished tutorial.
  bool _tutorialAdded = false;
  Ref<ShopScreen> _shopScreen;
  Ref<SeasonPassEventsButton> _eventsButton;
  std::vector<Ref<SeasonPassShopShelf>> _shopShelfList;
  bool _lastAvailableState = false;
  Ref<MainScreen> _mainScreen;
};
