/*
 * Turns what happens in the game into named analytics events and hands them to one TrackingSystem.
 * Plain facts go through Send, which joins the status parameters with the event's own; level
 * starts and ends also carry typed records, and some milestones go on to the attribution and
 * Firebase helpers. Init must run first, then OnAllSystemsReady, which subscribes to coin,
 * broken-data and score messages and opens the session. Before Init, TrackEvent and
 * OnItemTransaction drop what they get, while methods that touch the tracking data or a helper
 * need Init to have run.
 */
#include "online/tracking/game_tracking_system.h"

#include "board/boosters/boosters_system.h"
#include "core/messages/app_messages.h"
#include "core/messages/economy_messages.h"
#include "core/player/player_data.h"
#include "economy/boosters/pre_level_booster_def.h"
#include "engine/engine.h"
#include "level/level_messages.h"
#include "level/progression/progression_override_system.h"
#include "online/game_facts.h"
#include "online/tracking/side_trackers.h"
#include "online/tracking/tracker_events_params.h"
#include "online/tracking/tracking_data.h"
#include "online/tracking/tracking_system.h"
#include "publisher/statistics/md.h"

using namespace Halvex::Tavik::Internal::Analytics;
using Tracking::TransactionPlacement;

namespace {

// Pads the number with zeros to five digits, so level 7 becomes "00007" and ids up to level 99999
// sort as text in level order. Longer numbers are not cut.
std::string LevelId(int level) { return fmt::format("{:05}", level); }
// Asks the player's progression on each call, so the answer changes once the player moves past
// level 1, even while _firstLevelTracker still exists.
bool IsOnFirstLevel() { return PlayerData::Current().GetPlayerProgressionData().CurrentLevel() == 1; }

// These placements belong to the level that is about to be played or is running; the rest come after a win.
bool IsBeforeOrInLevel(TransactionPlacement placement) {
  using enum TransactionPlacement;
  return placement == lives_popup || placement == pre_game_booster_popup ||
         placement == in_game_booster_popup || placement == egp || placement == gameplay;
}

}  // namespace

// Constructor and destructor are defined here, where the helper types are complete: the unique_ptr
// members point at types that the header only declares, and deleting those needs their full
// definitions.
GameTrackingSystem::GameTrackingSystem() = default;
GameTrackingSystem::~GameTrackingSystem() = default;

void GameTrackingSystem::Init(std::function<void()> onSystemInit) {
  // The helpers below are built from this system or its status data, so it is fetched and
  // initialised first. OnInit comes last, when the helpers are already in place.
  _trackingSystem = GetNode().GetOrAdd<Orvalis::TrackingSystem>();
  _trackingSystem->Init();
  _eventsParams = std::make_unique<TrackerEventsParams>(GetTrackingData().StatusData());
  _uaTracker = std::make_unique<UaTracker>(*_trackingSystem);
  _firebaseTracker = std::make_unique<FirebaseTracker>(*_trackingSystem);
  OnInit(onSystemInit);
}

void GameTrackingSystem::OnAllSystemsReady() {
  // A profile whose file lost its level is at least on the last level that the player started.
  PlayerData::Current().GetPlayerProgressionData().RecoverLostLevel(
      GetTrackingData().GetLevelData().LevelNumber());
  // Comes after the level recovery because it decides by the current level whether to create the
  // first-level tracker. If a lost level read as 1, an advanced player would be timed as a
  // newcomer. The handlers are in place before the session starts.
  SubscribeToEvents();
  _trackingSystem->SessionStart();
}

void GameTrackingSystem::OnAppFocusChanged(bool hasFocus) { _trackingSystem->_OnAppFocus(hasFocus); }
void GameTrackingSystem::OnAppQuit() { _trackingSystem->_OnAppQuit(); }

// Ends the message handlers, which capture this, and then drops the first-level tracker together
// with its own subscription. _trackingSystem and the other helpers stay, so a direct TrackEvent is
// still passed on.
void GameTrackingSystem::Dispose() {
  _subscriptions.Clear();
  _firstLevelTracker.reset();
}

void GameTrackingSystem::SubscribeToEvents() {
  using namespace GlobalGameMessages;
  // Clearing first keeps a second call from subscribing twice, which would report each coin
  // message double.
  _subscriptions.Clear();
  _subscriptions.Add(broker::Subscribe<EconomyMessages::CoinsReceivedMessage>(
      [this](const auto& message) { TrackCoinsReceived(message.amount, message.source); }));
  _subscriptions.Add(broker::Subscribe<EconomyMessages::CoinsSpendMessage>([this](const auto& message) {
    TrackCoinsSpent(message.amount, message.source, message.productPackageId);
  }));
  _subscriptions.Add(broker::Subscribe<BrokenDataMessage>([this](const auto& message) {
    Send("BrokenData", {{"FilePath", message.FilePath}, {"JsonData", message.JsonData}});
  }));
  _subscriptions.Add(
      broker::Subscribe<GameplayMessages::LevelScoreCalculatedMessage>([this] { TrackLevelWonScore(); }));
  // Created just for a player who is on level 1 at this moment. For others the pointer stays null,
  // which TrackHCRoomCompleted checks.
  if (IsOnFirstLevel()) _firstLevelTracker = std::make_unique<FirstLevelTracker>(*this);
}

Orvalis::TrackingSystem& GameTrackingSystem::GetTrackingSystem() { return *_trackingSystem; }
Orvalis::TrackingData& GameTrackingSystem::GetTrackingData() { return _trackingSystem->GetTrackingData(); }
int GameTrackingSystem::LevelAttempts() { return GetTrackingData().GetLevelData().Attempts(); }
// Empty until Init has built _eventsParams, so Send can call it at any time.
EventParams GameTrackingSystem::GetStatusParams() const {
  return _eventsParams ? _eventsParams->GetStatusParams() : EventParams();
}
// Reads the count of one given level from the status data, whereas LevelAttempts reads the
// separate level data.
int GameTrackingSystem::GetLevelAttempts(int level) {
  return GetTrackingData().StatusData().GetLevelAttempts(level);
}

void GameTrackingSystem::TrackEvent(const std::string& id, const EventParams& parameters) {
  // Drops events that come before Init; the methods that do nothing but Send rely on this check.
  if (_trackingSystem) _trackingSystem->CustomEvent(id, parameters);
}

void GameTrackingSystem::TrackEventWithContext(const std::string& id, const EventParams& parameters) {
  if (_trackingSystem) _trackingSystem->CustomEventWithContext(id, parameters);
}

void GameTrackingSystem::Send(const std::string& eventName, const EventParams& own) {
  // A set of its own for this one event, so what is added below does not carry over into the next
  // event.
  EventParams parameters = GetStatusParams();
  for (const auto& [key, value] : own) parameters.Add(key, value);
  TrackEvent(eventName, parameters);
}

// Levels

void GameTrackingSystem::ReportLevelStart(int level) { MD::ReportLevelStart(level); }

void GameTrackingSystem::TrackStartLevel(int level, bool randomLevel) {
  // The attempt is added before the status and the attempt count are read, so that
  // CurrentLevelAttempts_l includes the attempt that is now starting.
  GetTrackingData().StatusData().AddAttempt(level);
  EventParams parameters = GetStatusParams();
  parameters.Set("CurrentLevel_l", level);
  parameters.Set("CurrentLevelAttempts_l", GetLevelAttempts(level));
  parameters.Set("end_of_content_random_level", randomLevel);

  // Built once the parameters are complete, because the started record is made from them as well
  // as from the level and the attempt.
  const auto started =
      TrackerEventsParams::GetGameStartedParams(level, game_facts::CurrentAttempt(), parameters);
  _trackingSystem->LevelStart(LevelId(level), level, started, parameters);
  TrackEvent("LevelStart", parameters);
  _uaTracker->TrackUaMatchesPlayed();
}

void GameTrackingSystem::TrackBonusLevelStarted(const std::string& levelName) {
  Send("BonusLevelStarted", {{"LevelName_l", levelName}});
}

void GameTrackingSystem::TrackLevelWon(int level) {
  const game_facts::Attempt attempt = game_facts::CurrentAttempt();
  EventParams parameters = _eventsParams->GetLevelParams(level, attempt);
  const auto finished =
      TrackerEventsParams::GetGameFinishParams(level, attempt, ELevelEndReason::Win, parameters);
  // Must come before TrackEvent: a receiver may add to the parameters at a level's end, and the
  // LevelWon event then carries the additions too. The score argument is 0 here; a win's score
  // goes out in TrackLevelWonScore.
  _trackingSystem->LevelComplete(LevelId(level), level, finished, parameters, 0);
  _uaTracker->TrackUaLevelWon(level);
  TrackEvent("LevelWon", parameters);
}

// Runs when LevelScoreCalculatedMessage arrives, not from TrackLevelWon, and reads the attempt
// afresh to get the calculated score and stars.
void GameTrackingSystem::TrackLevelWonScore() {
  const game_facts::Attempt attempt = game_facts::CurrentAttempt();
  Send("LevelWonScore", {{"Score_l", attempt.score}, {"StarsCount_l", attempt.stars}});
}

void GameTrackingSystem::TrackLevelFailed(int level, ELevelEndReason reason) {
  const game_facts::Attempt attempt = game_facts::CurrentAttempt();
  EventParams parameters = _eventsParams->GetLevelParams(level, attempt);
  // Score and reason go in before the finished record is built, so that the record and both
  // reports below start from the same set. A failed level has no score event of its own, unlike a
  // win.
  parameters.Add("Score_l", attempt.score);
  parameters.Set("Reason", ToString(reason));
  const auto finished = TrackerEventsParams::GetGameFinishParams(level, attempt, reason, parameters);
  _trackingSystem->LevelFail(LevelId(level), level, finished, parameters, 0);
  TrackEvent("LevelFail", parameters);
}

void GameTrackingSystem::TrackRetryLevel(int level, bool /*hasDoneAnyMove*/) {
  Send("LevelRetry", {{"CurrentLevel_l", level}});
}

void GameTrackingSystem::TrackHCRoomCompleted(int roomNumber) {
  EventParams own{{"HCRoomNumber", std::to_string(roomNumber)}};
  // Both checks are needed. The tracker is missing when the player began past level 1, and it
  // outlives level 1 when the player moves on, so rooms of later levels would otherwise get times
  // that still run from the first level.
  if (_firstLevelTracker && IsOnFirstLevel()) {
    own.Add("room_time", _firstLevelTracker->GetCurrentRoomTime());
    own.Add("total_time", _firstLevelTracker->GetCurrentLevelTime());
    // Restarts the room clock after both times were read. With the first move at 0 s and rooms
    // completed at 30 s and 75 s, room_time is 30000 and then 45000, while total_time is 30000 and
    // then 75000.
    _firstLevelTracker->ResetRoomTime();
  }
  Send("HCRoomCompleted", own);
}

// FirstLevelTracker calls this for the moves on level 1. It goes around Send, so the event holds
// these three numbers without the status set.
void GameTrackingSystem::TrackMoveSpendOnFirstLevel(int moveNumber, int moveTimeMs, int totalTimeMs) {
  TrackEvent("MovesSpent", {{"number", moveNumber}, {"move_time", moveTimeMs}, {"total_time", totalTimeMs}});
}

void GameTrackingSystem::AllLevelsCompleted() { Send("AllLevelsCompleted"); }
void GameTrackingSystem::PlayRandomLevel() { Send("PlayRandomLevel"); }

// Ads

void GameTrackingSystem::TrackInterstitialShown(FSType fsType) {
  Send("FSShown", {{"FSType", ToString(fsType)}});
}
void GameTrackingSystem::TrackRvShown(RvType rvType) { Send("RvShown", {{"RvType", ToString(rvType)}}); }
void GameTrackingSystem::TrackRvCancelled(RvType rvType) {
  Send("RvCancelled", {{"RvType", ToString(rvType)}});
}

void GameTrackingSystem::TrackRvWatched(RvType rvType) {
  // Recorded first, because _uaTracker reads the total for this ad type from the same status data
  // and sends it as the amount.
  GetTrackingData().StatusData().RvWatched(rvType);
  Send("RvWatched", {{"RvType", ToString(rvType)}});
  _uaTracker->TrackUaRvWatched(rvType);
}

// Lives, offers and purchases

void GameTrackingSystem::TrackLivesRefill() {
  // The refill has to be in the status data before _uaTracker reads the total from it.
  GetTrackingData().StatusData().AddLivesRefill();
  Send("LivesRefill");
  _uaTracker->TrackLivesRefill();
}

void GameTrackingSystem::TrackOutOfLives() { Send("OutOfLives"); }
void GameTrackingSystem::TrackNoCoinsShow() { Send("NoCoinsPopup"); }

void GameTrackingSystem::TrackEgpPurchased(bool boughtWithCoins) {
  // Same order as for a refill: the count that TrackEgps sends is read back from the status data.
  GetTrackingData().StatusData().EgpDone();
  Send("EgpPurchased", {{"BoughtWithCoins", boughtWithCoins}});
  _uaTracker->TrackEgps();
}

void GameTrackingSystem::TrackPurchaseStart(const ProductPackageDefinition& package,
                                            TransactionLocation location) {
  // The parameters come from _eventsParams instead of Send, so the three purchase events share one
  // layout. The pointer is not checked, so purchases can be tracked only after Init.
  TrackEvent("PurchaseStart", _eventsParams->GetPurchaseParams(game_facts::Describe(package), location));
}

void GameTrackingSystem::TrackPurchaseCompleted(const ProductPackageDefinition& package,
                                                TransactionLocation location) {
  const game_facts::Package bought = game_facts::Describe(package);
  // A purchase enters the status data here and not at its start or failure, so one that the player
  // abandons is not recorded as done.
  GetTrackingData().StatusData().PurchaseDone(bought.packageId, bought.productId);
  TrackEvent("PurchaseCompleted", _eventsParams->GetPurchaseParams(bought, location));
  _firebaseTracker->TrackInAppPurchase(bought.productId);
}

void GameTrackingSystem::TrackPurchaseFailed(const ProductPackageDefinition& package,
                                             TransactionLocation location) {
  TrackEvent("PurchaseFail", _eventsParams->GetPurchaseParams(game_facts::Describe(package), location));
}

// Chests, the daily bonus and boosters

void GameTrackingSystem::TrackChestUnlocked() { Send("ChestUnlocked"); }

void GameTrackingSystem::TrackChestOpened(const std::vector<RewardDefinition>& /*rewards*/,
                                          TransactionLocation location) {
  Send("ChestOpened", {{"LocationUi", ToString(location)}});
}

void GameTrackingSystem::TrackDailyBonus(int day, const std::vector<RewardDefinition>& /*rewards*/) {
  Send("DailyBonusClaimed", {{"DailyBonusDay", day}});
}

std::string GameTrackingSystem::GetTrackingName(Boosters::BoosterTypes type) {
  return Boosters::BoostersSystem::GetTrackingName(type);
}

void GameTrackingSystem::TrackBoosterUsed(int levelNumber, Boosters::BoosterTypes type) {
  // The level number only picks which attempt count is sent; it is not passed on as a parameter of
  // its own.
  Send("BoosterUsed",
       {{"BoosterType", GetTrackingName(type)}, {"CurrentLevelAttempts_l", GetLevelAttempts(levelNumber)}});
}

void GameTrackingSystem::TrackBoosterPurchase(int levelNumber, Boosters::BoosterTypes type,
                                              const ProductPackageDefinition& /*package*/) {
  Send("BoosterPurchased",
       {{"BoosterType", GetTrackingName(type)}, {"CurrentLevelAttempts_l", GetLevelAttempts(levelNumber)}});
}

void GameTrackingSystem::TrackBoosterGiven(int amount, Boosters::BoosterTypes type,
                                           const std::string& receivedFrom) {
  Send("BoosterGiven",
       {{"BoosterType", GetTrackingName(type)}, {"Quantity", amount}, {"ReceivedFrom", receivedFrom}});
}

void GameTrackingSystem::TrackPreLevelBoosterGiven(int amount, PreLevelBoosterType type,
                                                   const std::string& receivedFrom) {
  Send("PreLevelBoosterGiven",
       {{"PreLevelBoosterType", ToString(type)}, {"Quantity", amount}, {"ReceivedFrom", receivedFrom}});
}

// The city and the live features

void GameTrackingSystem::TrackHousePlaced(bool basic, bool changedTile, int x, int z) {
  // The two flags are sent as words and the position as one text: x 3 and z 5 give "3-5".
  // TrackBuildingSelection, by contrast, passes its flag as a bool.
  Send("HousePlaced", {{"Type", basic ? "Basic" : "Special"},
                       {"ChangedTile", changedTile ? "True" : "False"},
                       {"BuildingPositionPlaces", fmt::format("{0}-{1}", x, z)}});
}

void GameTrackingSystem::TrackBuildingSelection(int buildingId, const std::string& buildingType,
                                                bool thereIsASpecialBuilding) {
  Send("ChooseBuilding", {{"BuildingId", buildingId},
                          {"BuildingType", buildingType},
                          {"ThereIsASpecialBuilding", thereIsASpecialBuilding}});
}

void GameTrackingSystem::TrackPiggyBankUpdated(int coinsAwarded, int balance, bool capped) {
  Send("PiggyBankUpdated", {{"CoinsAwarded", coinsAwarded}, {"Balance", balance}, {"Capped", capped}});
}

void GameTrackingSystem::TrackPiggyBankPurchased(int lastScreenShown, int playerBalance, int piggyBalance) {
  Send("PiggyBankPurchased", {{"Placement", GetPlacementFromLastScreenShown(lastScreenShown)},
                              {"PlayerBalance", playerBalance},
                              {"PiggyBalance", piggyBalance}});
}

std::string GameTrackingSystem::GetPlacementFromLastScreenShown(int lastScreenShown) {
  // Codes outside 1 to 3, such as 0, give an empty text, and the purchase event still goes out
  // with an empty Placement.
  switch (lastScreenShown) {
    case 1: return "MainScreen";
    case 2: return "Reminder";
    case 3: return "WinLevelPopup";
    default: return "";
  }
}

void GameTrackingSystem::TrackBalloonExploded() { Send("BalloonExploded"); }

// The app

void GameTrackingSystem::TrackInitialLoadTime() {
  // std::exchange returns the old flag and sets it in one step, so the first call sends and later
  // ones do nothing. That first call has to come after Init, or the event is dropped while the
  // flag is already set.
  if (!std::exchange(_loadTimeSent, true)) Send("app_loadtime", {{"SinceBoot", float(frame::RealTime())}});
}

void GameTrackingSystem::TrackTutorial(const std::string& tutorialId) {
  Send("TutorialStart", {{"TutorialId", tutorialId}});
  _uaTracker->TrackUaTutorial();
}

void GameTrackingSystem::TrackTutorialStep(const std::string& tutorialId, const std::string& tutorialStepId,
                                           int current, int total) {
  Send("TutorialStep", {{"TutorialId", tutorialId},
                        {"TutorialStepId", tutorialStepId},
                        {"TutorialStepCurrent", current},
                        {"TutorialStepTotal", total}});
}

void GameTrackingSystem::TrackLocalNotifications(const std::string& placement) {
  Send("OpenAppFromLocalNotification", {{"LocalNotificationPlacement", placement}});
}

void GameTrackingSystem::TrackButton(const std::string& location) {
  Send("ButtonPressed", {{"LocationUi", location}});
  // The general event goes out for any button; from here on only the pre-level booster button
  // matters. Returning before the counter keeps other buttons from touching it.
  if (location != "Prelevel_booster_selected") return;
  // The milestone is the count of exactly 2. With counts of 1, 2 and 3 the two reports below go
  // out at 2 alone.
  if (GetTrackingData().StatusData().CountPreBoosterButtonClick() != 2) return;
  _trackingSystem->TrackFirebaseEvent(_Game::Src::Tracker::FirebaseEventId::PreLevelBoosterSelected);
  _uaTracker->TrackPreLevelBoosterSelected();
}

// Transactions

void GameTrackingSystem::TrackCoinsReceived(int amount, const TransactionInfo& source) {
  // Coins are reported twice: as a readable event with the status set, and as an item transaction
  // through the same path that other items use.
  Send("CoinsReceived", {{"Quantity", amount}, {"ReceivedFrom", ToString(source.location)}});
  TrackCoinTransaction(amount, source, TransactionType::In);
}

void GameTrackingSystem::TrackCoinsSpent(int amount, const TransactionInfo& source,
                                         const std::string& productPackageId) {
  // For the store the location would only say that it was the store, so the package id is sent
  // instead. Elsewhere the location tells what the coins went to.
  const bool isStore = source.location == TransactionLocation::Store;
  Send("CoinsSpent",
       {{"Quantity", amount}, {"SpentOn", isStore ? productPackageId : ToString(source.location)}});
  _firebaseTracker->TrackVirtualCurrencySpend(amount);
  TrackCoinTransaction(amount, source, TransactionType::Out);
}

void GameTrackingSystem::TrackCoinTransaction(int amount, const TransactionInfo& source,
                                              TransactionType type) {
  const ItemTransactionInfo coins{Tracking::TransactionItem::coins, ItemType::hard_currency};
  // The balance is what the player holds at the time of this call. The amount is passed as it came
  // and the type gives the direction, so gaining 50 and spending 50 both pass 50.
  const int balance = PlayerData::Current().GetCoinsData().Coins();
  OnItemTransaction(source.GetItemTransactionParameters(coins, type, amount, balance));
}

void GameTrackingSystem::OnItemTransaction(ItemTransactionParameters parameters) {
  if (!_trackingSystem) return;
  if (parameters.placement == TransactionPlacement::cheat ||
      parameters.placement == TransactionPlacement::sync)
    return;
  // A level that the caller has filled in is kept. Without "from_level" in the sub-placement the
  // level stays empty, since the transaction was not made from a level.
  if (parameters.level.empty() && parameters.subPlacement.find("from_level") != std::string::npos) {
    // For the placement egp this is false and the current level is used. For one outside the list,
    // which comes after a win, it is true and the previous level is asked for. On a bonus fruit
    // level the number gives way to "bonus_level".
    const bool previousLevel = !IsBeforeOrInLevel(parameters.placement);
    parameters.level =
        game_facts::IsBonusFruitLevel() ? "bonus_level" : std::to_string(PlayerLevelNumber(previousLevel));
  }
  // The sub-placement may hold the word NULL as text; receivers get an empty text instead.
  if (parameters.subPlacement == "NULL") parameters.subPlacement.clear();
  _trackingSystem->OnItemTransaction(parameters);
}
