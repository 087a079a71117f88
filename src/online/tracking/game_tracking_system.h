/*
 * Declares the analytics front of the game, which other systems reach through the inventory,
 * level, focus, quit and dispose interfaces or by direct calls. The object lives in stages: Init
 * builds the helpers, OnAllSystemsReady subscribes and opens the session, and Dispose lets the
 * subscriptions go. Track methods take plain game values, and the private Send adds the player's
 * status before an event goes to _trackingSystem. Some methods also update counters in the
 * tracking data, so calling them has effects beyond the event.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/player/booster_types.h"
#include "core/player/inventory_tracker.h"
#include "core/services/service_locator.h"
#include "core/transactions/event_params.h"
#include "core/transactions/transaction_info.h"
#include "level/level_tracker.h"
#include "online/ads/ad_types.h"

// Forward declarations are enough here, as the class uses these types by reference or through
// unique_ptr.
class FirebaseTracker;
class FirstLevelTracker;
class ProductPackageDefinition;
class RewardDefinition;
class TrackerEventsParams;
class UaTracker;

namespace Orvalis {
class TrackingData;
class TrackingSystem;
}  // namespace Orvalis

// The one place where the game's analytics events get their names and parameters. No call reports an
// error. The gifts and transactions that a new profile makes before Init are dropped.
class GameTrackingSystem : public Orvalis::System,
                           public InventoryTracker,
                           public LevelTracker,
                           public Orvalis::IAppFocusListener,
                           public Orvalis::IAppQuitListener,
                           public Orvalis::IDisposableService {
 public:
  GameTrackingSystem();
  ~GameTrackingSystem() override;

  // Has to run before any method that reads the tracking data or uses a helper; onSystemInit is
  // handed to OnInit at the end.
  void Init(std::function<void()> onSystemInit) override;
  void OnAllSystemsReady() override;
  void OnAppFocusChanged(bool hasFocus) override;
  void OnAppQuit() override;
  void Dispose() override;

  // For features that send events of their own.
  Orvalis::TrackingSystem& GetTrackingSystem();
  // Dereferences _trackingSystem without a check, so it may be called only after Init.
  Orvalis::TrackingData& GetTrackingData();
  int LevelAttempts() override;
  EventParams GetStatusParams() const;
  // Sends the parameters as given, without the status set. A caller that wants the status starts
  // from GetStatusParams and adds to it.
  void TrackEvent(const std::string& id, const EventParams& parameters);
  void TrackEventWithContext(const std::string& id, const EventParams& parameters);

  // Levels, by their number.
  void TrackStartLevel(int level, bool randomLevel) override;
  // Goes to MD alone and sends no event; TrackStartLevel does not call it.
  void ReportLevelStart(int level) override;
  void TrackBonusLevelStarted(const std::string& levelName) override;
  void TrackLevelWon(int level) override;
  void TrackLevelWonScore();
  void TrackLevelFailed(int level, ELevelEndReason reason) override;
  void TrackRetryLevel(int level, bool hasDoneAnyMove) override;
  void TrackHCRoomCompleted(int roomNumber) override;
  // Both times are in milliseconds, and totalTimeMs counts from the first move of the level.
  void TrackMoveSpendOnFirstLevel(int moveNumber, int moveTimeMs, int totalTimeMs);
  void AllLevelsCompleted();
  void PlayRandomLevel();

  // Ads.
  void TrackInterstitialShown(FSType fsType);
  void TrackRvShown(RvType rvType);
  void TrackRvCancelled(RvType rvType);
  // Also records the ad in the tracking data, which TrackRvShown and TrackRvCancelled do not.
  void TrackRvWatched(RvType rvType);

  // Lives, offers and purchases.
  void TrackLivesRefill() override;
  void TrackOutOfLives() override;
  void TrackEgpPurchased(bool boughtWithCoins);
  void TrackNoCoinsShow();
  void TrackPurchaseStart(const ProductPackageDefinition& package, TransactionLocation location);
  // Call it once for each purchase: it has no check for repeats and writes to the tracking data.
  void TrackPurchaseCompleted(const ProductPackageDefinition& package, TransactionLocation location);
  void TrackPurchaseFailed(const ProductPackageDefinition& package, TransactionLocation location);

  // Chests, the daily bonus and boosters.
  void TrackChestUnlocked();
  void TrackChestOpened(const std::vector<RewardDefinition>& rewards, TransactionLocation location);
  void TrackDailyBonus(int day, const std::vector<RewardDefinition>& rewards);
  static std::string GetTrackingName(Boosters::BoosterTypes type);
  void TrackBoosterUsed(int levelNumber, Boosters::BoosterTypes type);
  void TrackBoosterPurchase(int levelNumber, Boosters::BoosterTypes type,
                            const ProductPackageDefinition& package);
  void TrackBoosterGiven(int amount, Boosters::BoosterTypes type, const std::string& receivedFrom) override;
  void TrackPreLevelBoosterGiven(int amount, PreLevelBoosterType type,
                                 const std::string& receivedFrom) override;

  // The city and the live features.
  void TrackHousePlaced(bool basic, bool changedTile, int x, int z);
  void TrackBuildingSelection(int buildingId, const std::string& buildingType, bool thereIsASpecialBuilding);
  void TrackPiggyBankUpdated(int coinsAwarded, int balance, bool capped);
  // lastScreenShown is a code from 1 to 3, which GetPlacementFromLastScreenShown turns into a
  // name.
  void TrackPiggyBankPurchased(int lastScreenShown, int playerBalance, int piggyBalance);
  void TrackBalloonExploded();
  static std::string GetPlacementFromLastScreenShown(int lastScreenShown);

  // Sent once a run, however often it is called.
  void TrackInitialLoadTime() override;
  void TrackTutorial(const std::string& tutorialId);
  void TrackTutorialStep(const std::string& tutorialId, const std::string& tutorialStepId, int current,
                         int total);
  void TrackLocalNotifications(const std::string& placement);
  // The location must read exactly "Prelevel_booster_selected", case included, to count towards
  // the booster milestone.
  void TrackButton(const std::string& location);
  // Drops cheats and syncs, and fills in the level of a transaction that was made from one.
  void OnItemTransaction(Halvex::Tavik::Internal::Analytics::ItemTransactionParameters parameters) override;

 private:
  // Sends the status set followed by `own`.
  void Send(const std::string& eventName, const EventParams& own = {});
  void SubscribeToEvents();
  void TrackCoinsReceived(int amount, const TransactionInfo& source);
  void TrackCoinsSpent(int amount, const TransactionInfo& source, const std::string& productPackageId);
  void TrackCoinTransaction(int amount, const TransactionInfo& source,
                            Halvex::Tavik::Internal::Analytics::TransactionType type);
  int GetLevelAttempts(int level);

  // Null until Init. It stands before the helpers so that it is destroyed after them, since the
  // attribution and Firebase trackers keep plain references to the system.
  Ref<Orvalis::TrackingSystem> _trackingSystem;
  std::unique_ptr<TrackerEventsParams> _eventsParams;
  std::unique_ptr<UaTracker> _uaTracker;
  std::unique_ptr<FirebaseTracker> _firebaseTracker;
  std::unique_ptr<FirstLevelTracker> _firstLevelTracker;
  // Stands after the helpers so that it is destroyed before them: the handlers capture this and
  // reach the helpers.
  SubscriptionGroup _subscriptions;
  // Kept in the object and not saved, so a new run sends the load time again.
  bool _loadTimeSent = false;
};
