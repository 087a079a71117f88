#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/services/system.h"
#include "core/transactions/transaction_info.h"
#include "economy/products/product_package_definition.h"
#include "economy/rewards/reward_definition.h"
#include "features/season_pass/season_pass_data.h"
#include "features/season_pass/season_pass_leftovers.h"
#include "features/season_pass/season_pass_tracking.h"

class BuildingDefinition;
class CityMainScreenController;
class PersistenceDataSystem;
class PreSeasonPassRewards;
class SeasonPassConfigNRewards;
class SeasonPassLocalNotificationController;
class SeasonPassUiController;

namespace Halvex::Data::Remote::Config::Model {
struct RCM_SeasonPassConfig;
}

// Owns the season pass: the stars of won levels fill one bar after another, first the pre-season bars and
// then the tiers of timed seasons. The main screen's controller moves the player along them.
class SeasonPassSystem : public AssetSystem,
                         public Orvalis::IDisposableService,
                         public Orvalis::IAppFocusListener {
 public:
  enum class SeasonPassState { NOT_PRESENTED = 0, AVAILABLE = 1, WAITING_NEXT = 2 };
  using Config = Halvex::Data::Remote::Config::Model::RCM_SeasonPassConfig;
  static constexpr char kNormalStyle[] = "Normal";

  // The debug panel stands above the features, so the app hands in what gives it this system's page, once
  // every service is ready; without it there is none.
  using DebugPageMaker = std::function<void(SeasonPassSystem&)>;
  static void SetDebugPageMaker(DebugPageMaker maker);

  SeasonPassSystem();
  ~SeasonPassSystem() override;
  void Init(std::function<void()> onSystemInit) override;
  void OnAllSystemsReady() override;
  void OnReloadingGame() override;
  void Dispose() override;
  void OnAppFocusChanged(bool hasFocus) override;
  // Takes up the saved state under these rules, which must outlive their use.
  void Configure(const Config& settings);

  // The publisher's switch. While it is off the rules hold, but nothing is shown.
  static bool IsShown();
  SeasonPassData* Data() const { return _data.get(); }
  const Property<SeasonPassState>& GetState() const { return _seasonPassState; }
  bool IsSeasonPassAvailable() const { return GetState().Value() == SeasonPassState::AVAILABLE; }
  bool IsSeasonPassWaitingNext() const { return GetState().Value() == SeasonPassState::WAITING_NEXT; }
  bool IsPreSeason() const { return GetState().Value() == SeasonPassState::NOT_PRESENTED; }
  // A season in progress may finish even if the configuration has switched seasons off.
  bool IsAvailable() const;
  bool IsRightLevel() const;
  bool IsRightLevelDoubleStars() const;

  // The bar.
  int SpecialProgressBar() const { return _data->SpecialProgressBar(); }
  void SetSpecialProgressBar(int stars) { _data->SetSpecialProgressBar(stars); }
  int StarsToFinishCurrentBar() const;
  int RewardsMilestoneCount() const { return _data->RewardsMilestoneCount(); }
  // The last tier is a bank, whose bar has no end.
  bool IsBankUnlocked() const;
  void AddStar(int starsEarnedForLevel) { _data->AddStar(starsEarnedForLevel, IsBankUnlocked()); }
  void AddRewardMilestone();
  // Stores what the current bar needs.
  void UpdateMetaLoop();

  // The rewards. Outside a season every tier and track answers with the current pre-season bar.
  int GetAmountOfRewards() const;
  std::vector<RewardDefinition> GetCurrentMilestoneRewards(bool free) const;
  std::vector<RewardDefinition> GetMilestoneRewards(int milestoneIndex, bool free) const;
  ChestSettings::ChestType GetChestType(int milestoneIndex, bool free) const;
  void AddReward(const RewardDefinition& reward, const TransactionInfo& info);
  void AddRewards(const std::vector<RewardDefinition>& rewards, const TransactionInfo& info);
  // The bank's payout.
  void AddSafeReward(const RewardDefinition& reward, const TransactionInfo& info);
  static Tracking::TransactionPlacement GetPlacement(bool free, bool rv);

  // The claim of one tier's slot, which the slot has marked claimed already.
  void GiveRewards(int index, bool free, Action onRewardsGiven);
  void OnRewardGiven(int index, bool free);
  void AddAnimatedRewards(std::vector<RewardDefinition> rewards, Action onFinished);
  const BuildingDefinition* ShowPopupForSpecialBuildingGiven(const RewardDefinition& reward,
                                                             Action closeCallback);
  void OpenChest(ChestSettings::ChestType chestType, const std::vector<RewardDefinition>& rewards,
                 Action onRewardGiven);
  // The rewards of an ended season that were reached and not claimed, one after the other.
  void AddLeftoversRewardsAfterSeasonEnds(std::unique_ptr<SeasonPassRewards> leftovers,
                                          Action rewardsEndFinished);
  void SetCityMainScreenController(CityMainScreenController& controller);

  // A season's life. Its clock runs from the closing of its welcome screen.
  bool StartSeasonPassIfPossible();
  bool SeasonNeedsToStart() const { return _seasonNeedsToStart; }
  void ShowWelcomeScreen(Action closeCallback);
  int DaysLeft() const { return _data->GetRemainingTime() / kSeasonDaySeconds; }
  bool IsReminderDue() const;
  void ShowGameNotificationReminder(int daysLeft, Action finishCallback);
  bool NeedsToEnd() const;
  // A second call while an end runs waits for that one.
  void EndCurrentSeasonPass(Action finishCallback);
  void ShowMainScreen(const Action& closeCallback);
  void ShowComingSoonScreen();
  // The screens; null until every service is ready.
  SeasonPassUiController* UiController() const { return _seasonPassUiController.get(); }
  bool HaveRewardsReadyToClaimed() const;
  // Reaches that tier at once, with an empty bar.
  void ForceRewardMilestone(int milestone);

  // The premium pass.
  ProductPtr Product() const { return _product; }
  const Property<bool>* PremiumBought() const { return &_data->PremiumBoughtReactive(); }
  const Property<bool>* PremiumClaimed() const { return &_data->PremiumClaimedReactive(); }
  void OnPurchaseSeasonPassPremium() { _data->OnPurchaseSeasonPassPremium(); }
  void OnClaimedSeasonPassPremium() { _data->OnClaimedSeasonPassPremium(); }
  void ShowBuyScreen(const TransactionInfo& info, ProductPtr product,
                     std::function<void(ProductPtr)> onPurchased);
  // Through the shop. A video that pays only a part of the price buys nothing yet.
  void BuyProduct(const TransactionInfo& info, ProductPtr product,
                  std::function<void(ProductPtr)> onProductPurchased, Action onProductFailed);
  int SeasonPassMaxLives() const;
  int SeasonPassEgpExtraMoves() const;

  // What a season changes elsewhere.
  std::string EventName() const;
  bool HasGraphicStyle() const;
  // Between seasons the world keeps the last one's style, while the interface shows the next one's.
  std::string SeasonPassGraphicStyle(bool fromUi) const;
  bool IsHackToGetMoreStarsEnabled() const;
  bool IsDoubleStarRVEnabled() const;
  // Whether the won panel offers the video of double stars, as the pass tells it through the part that it
  // registers with it at start.
  bool OffersDoubleStars() const;
  static void RegisterWithTheWonPanel();

  // For debugging.
  void ForceStarsHack() { _starsHackForced = true; }
  void ForceDoubleStarsRV() { _doubleStarsRVForced = true; }
  // Every notification of the season comes a minute after the app has left.
  bool IsDebugLocalNotificationsEnabled() const { return _debugLocalNotifications; }
  void SetDebugLocalNotifications(bool enabled) { _debugLocalNotifications = enabled; }
  bool IsDoubleStarForced() const { return _doubleStarsRVForced; }
  // The season's progress starts again; the season itself and those played stay.
  void ResetSeason();
  // The end's screens, as if the season had run out, with nobody waiting for them.
  void ShowSeasonPassEndsScreen();
  // The season runs out now, or a day sooner than it would.
  void ForceSeasonPassEnd();
  void PassDay();
  void ForcePremium();
  void ForceFree();
  // While on, the dated seasons are chosen for this day of this year instead of today.
  bool IsDebugDates() const { return _debugDates; }
  void SetDebugDates(bool enabled);
  int CurrentMonth() const { return _currentMonth; }
  int CurrentDay() const { return _currentDay; }
  void SetMonth(int month);
  void SetDay(int day);

 private:
  SeasonPassState StoredState() const;
  bool IsPastMilestone(int milestone) const { return milestone >= 0 && RewardsMilestoneCount() > milestone; }
  int GetNextDayToShowNotification() const;
  void OnWelcomeScreenClosed();
  void EndCurrentSeasonPassCallback(const Action& finishCallback);
  void Reset();
  TransactionInfo SlotTransaction(Tracking::TransactionPlacement placement) const;
  void GrantDoubled(int index, bool free, bool watched);
  void ClaimLeftovers();
  void OpenLeftoversAfterSeasonEnds();
  void ApplyDebugDate();

  Ref<PersistenceDataSystem> _persistenceDataSystem;
  std::shared_ptr<SeasonPassData> _data = std::make_shared<SeasonPassData>();
  const Config* _settings = nullptr;
  std::unique_ptr<PreSeasonPassRewards> _preSeasonPassRewards;
  std::unique_ptr<SeasonPassConfigNRewards> _seasonPassConfigNRewards;
  std::unique_ptr<SeasonPassUiController> _seasonPassUiController;
  std::unique_ptr<SeasonPassLocalNotificationController> _seasonPassLNController;
  ProductPtr _product;
  Property<SeasonPassState> _seasonPassState;
  SeasonPassState _stateBeforeStartSeason = SeasonPassState::NOT_PRESENTED;
  bool _seasonNeedsToStart = false;
  bool _awaitsWelcome = false;  // The season has no end yet, and yet has not expired.
  bool _starsHackForced = false;
  bool _doubleStarsRVForced = false;
  bool _debugLocalNotifications = false;
  bool _debugDates = false;
  int _currentMonth = 0;
  int _currentDay = 0;
  SubscriptionGroup _disposables;
  SeasonPassTracking _tracking{*this};
  Ref<CityMainScreenController> _cityMainScreenController;
  std::vector<RewardDefinition> _currentRewards;
  Action _onRewardsGiven;
  std::unique_ptr<SeasonPassRewards> _leftovers;
  Action _rewardsEndFinished;
  // The callers of the end that runs.
  std::optional<std::vector<Action>> _endingCallbacks;
};
