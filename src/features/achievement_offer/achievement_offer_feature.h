#pragma once

#include <memory>

#include "economy/main_screen/main_screen_command_queue.h"
#include "economy/products/product_package_definition.h"
#include "features/achievement_offer/achievement_offer_data.h"
#include "live/feature.h"
#include "live/feature_debug.h"

class AchievementOfferEventsButton;
class AchievementOfferTooltipComponent;
class GameTrackingSystem;
class MainScreen;
class PromotionsSystem;
namespace Halvex::Data::Remote::Config::Model {
struct RCM_AchievementOffer;
}
namespace UiPackage {
class UiScreen;
}

// Sends the offer's analytics events.
class AchievementOfferTracking {
 public:
  explicit AchievementOfferTracking(GameTrackingSystem& tracking);

  void TrackGoldenTicketGranted(int ticketsToGive, int balance);
  void TrackAchievementOfferUnlocked();

 private:
  Ref<GameTrackingSystem> _tracking;
};

// Opens the offer's screens for its feature and its main command, and keeps its tooltip and events button.
class AchievementOfferFeatureUiController {
 public:
  using RCM = Halvex::Data::Remote::Config::Model::RCM_AchievementOffer;
  static constexpr float kTicketAnimDelay = 0.5f;
  static constexpr int64_t kHalfHour = 1800;
  static constexpr char kBadgeKey[] = "achievementoffer";

  AchievementOfferFeatureUiController(Feature& feature, AchievementOfferData& data,
                                      AchievementOfferTracking& tracking, const RCM& settings);
  ~AchievementOfferFeatureUiController() { Dispose(); }

  Ref<AchievementOfferTooltipComponent> TicketTooltip() const { return _tooltip; }
  bool ShowRV() const;
  Ref<MainScreen> GetMainScreen();
  bool UpdateBadgeIfNeeded();
  void ShowBadge(bool active);
  void SetupOffer();
  void ShowAnimatedOfferPopup(Action closeOfferPopup);
  void ShowOnBoarding(Action closeCallback);
  void CloseOnBoardingPopup();
  void CloseBuyPopup();
  // The first tickets of a cycle, on the progress screen. `finish` runs once its flow is over.
  void OnShowFirstOfferTicket(Action finish);
  void OnShowOfferTicket();
  void OnPurchased();
  void ResetData();
  void OnAddTicketsRv();
  void CreateTooltip(Ref<MainScreen> mainScreen);
  void OnScreenActivated(const Ref<UiPackage::UiScreen>& screen);
  void OnAchievementOfferButtonFromTooltip();
  void Dispose();

 private:
  void ShowBuyScreen(bool animated, Action onClose);
  void OnProductGranted(const ProductPtr& product);

  Ref<Feature> _feature;
  AchievementOfferData& _data;
  const RCM& _settings;
  ProductPtr _offerProduct;
  // The offer was recorded as bought in the step that granted it.
  bool _purchaseRecorded = false;
  Ref<PromotionsSystem> _promotionsSystem;
  Ref<AchievementOfferTooltipComponent> _tooltip;
  Action _onBoardingCloseCallback;
  Ref<AchievementOfferEventsButton> _achievementOfferEventsButton;
  SubscriptionGroup _disposables;
  Ref<MainScreen> _mainScreen;
  AchievementOfferTracking& _tracking;
};

// The offer's step on the home screen: the introduction, then the tickets that levels earned, then the buy
// popup once they unlock it. It stays in the queue, and runs at every pass.
class AchievementOfferMainScreenCommand : public MainScreenCommand {
 public:
  AchievementOfferMainScreenCommand(int minLevel, AchievementOfferData& data,
                                    AchievementOfferFeatureUiController& uiController,
                                    AchievementOfferTracking& tracking, int priority)
      : MainScreenCommand("AchievementOfferMain", priority),
        _data(data),
        _uiController(uiController),
        _minLevel(minLevel),
        _tracking(tracking) {}

  bool CanExecute() override;
  bool ShouldDestroyAfterExecution() override { return false; }

  void UpdateTickets();
  void ShowTicketProgressScreen();
  void ShowTicketAnimation();
  void GiveTicket();
  void ShowAnimatedPopup();
  void CloseOfferPopup();

 private:
  void OnExecute() override;

  AchievementOfferData& _data;
  AchievementOfferFeatureUiController& _uiController;
  int _minLevel;
  AchievementOfferTracking& _tracking;
};

// Sells a time-limited product to a player who has collected enough golden tickets by winning levels.
class AchievementOfferFeature : public Feature {
 public:
  static constexpr int kCommandPriority = 3;
  static constexpr char kEventsButtonTemplate[] = "AchievementOfferEventsButton";

  AchievementOfferData& Data() const { return *GetData<AchievementOfferData>(); }
  const Property<bool>& IsOfferUnlocked() const { return Data().IsOfferUnlocked(); }
  int64_t GetRemainingTime() const { return Data().GetRemainingTime(); }
  bool ShowBadgeIf30min() const { return Data().ShowBadgeIf30min(); }
  bool ShowBadgeIfNeeded() const { return Data().ShowBadgeIfNeeded(); }
  int Tickets() const { return Data().Tickets(); }
  int MaxTickets() const { return Data().MaxTickets(); }
  AchievementOfferFeatureUiController* UiController() const { return _uiController.get(); }
  // The step that the home screen's queue waits for.
  const AchievementOfferMainScreenCommand* MainCommand() const { return _mainCommand.get(); }

  void OnNextLevel(int nextLevel);
  void UpdateState() { UpdateOfferExpired(); }
  void UpdateOfferExpired();
  void ExecuteMainCommand();

 protected:
  void Enable() override;
  void Disable() override;
  std::shared_ptr<JsonComposedPersistentData> CreateData() override;
  std::shared_ptr<FeatureDebug> CreateDebug() override;

 private:
  const Halvex::Data::Remote::Config::Model::RCM_AchievementOffer* _settings = nullptr;
  std::unique_ptr<AchievementOfferTracking> _tracking;
  std::unique_ptr<AchievementOfferFeatureUiController> _uiController;
  std::shared_ptr<AchievementOfferMainScreenCommand> _mainCommand;
};

// What the debug page can do to the offer.
class AchievementOfferDebug : public FeatureDebug {
 public:
  explicit AchievementOfferDebug(AchievementOfferFeature& feature)
      : FeatureDebug(feature), _feature(feature) {}

  std::shared_ptr<SRDebugerPanel::SRDebugFeature> GetDebugPanel() override;

  void AddTicket();
  void UpdateExpirationDate(int64_t seconds);
  void PassHours(int hours) { UpdateExpirationDate(-3600 * int64_t(hours)); }
  void PassMinutes(int minutes) { UpdateExpirationDate(-60 * int64_t(minutes)); }
  void PassSeconds(int seconds) { UpdateExpirationDate(-int64_t(seconds)); }
  void GoToEnd();

 private:
  Ref<AchievementOfferFeature> _feature;
};

namespace SRDebugerPanel {
class SRDebugAchievementOfferFeature : public SRDebugFeature {
 public:
  explicit SRDebugAchievementOfferFeature(Feature& feature) : SRDebugFeature(feature) {}

 protected:
  std::string Category() const override { return "Achievement offer成就"; }
  void DescribeFeature(DebugOptions& options) override;

 private:
  AchievementOfferDebug& Debug() const { return Companion<AchievementOfferDebug>(); }
};
}  // namespace SRDebugerPanel
