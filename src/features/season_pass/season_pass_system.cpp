/*
 * Runs the life of a season as a small state machine over saved data: pre-season, a season in
 * progress, and the wait for the next one. Configure rebuilds the rule objects from the settings
 * and works the state out again from what was saved, so a restart resumes where the player was.
 * Starting a season and closing its welcome screen are separate steps, and the clock starts with
 * the second. Ending one shows its screens, records the end together with the reset of the tiers,
 * and then calls back whoever waited. What the current bar costs depends on the state and the
 * milestone count, so UpdateMetaLoop has to follow a change of either.
 */
#include "features/season_pass/season_pass_system.h"

#include <algorithm>

#include "core/config/remote_settings_system.h"
#include "core/messages/meta_messages.h"
#include "core/persistence/persistence_data_system.h"
#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/tuning/game_data.h"
#include "core/utils/date_time.h"
#include "core/utils/game_time.h"
#include "economy/rewards/rewards_system.h"
#include "engine/async/broker.h"
#include "engine/base/global.h"
#include "features/season_pass/season_pass_commands.h"
#include "features/season_pass/season_pass_config.h"
#include "features/season_pass/season_pass_notifications.h"
#include "features/season_pass/season_pass_ui_controller.h"
#include "level/level_messages.h"
#include "online/ab/ab_test_utils.h"
#include "publisher/boot/game_controller.h"
#include "ui/level_end/won_panel_parts.h"

using GlobalGameMessages::GameplayMessages::StarsEarnedMessage;
using Orvalis::ServiceLocator;
using enum SeasonPassSystem::SeasonPassState;

namespace {

// Stands for the bank's bar in StarsToFinishCurrentBar. The saved data gets -1 for that bar
// instead, through UpdateMetaLoop.
constexpr int kEndlessBar = 9999;
constexpr int kDefaultReminderDay = 15;

int PlayerLevel() { return PlayerData::Current().GetPlayerProgressionData().CurrentLevel(); }

}  // namespace

// Both are defined here because the header just forward-declares the types that its unique_ptr
// members hold, and destroying those needs the complete types.
SeasonPassSystem::SeasonPassSystem() = default;
SeasonPassSystem::~SeasonPassSystem() = default;

void SeasonPassSystem::SetDebugPageMaker(DebugPageMaker maker) {
  // OnAllSystemsReady reads this once, so a maker handed in later adds no page.
  Global<DebugPageMaker>() = std::move(maker);
}

void SeasonPassSystem::Init(std::function<void()> onSystemInit) {
  _persistenceDataSystem = ServiceLocator::GetService<PersistenceDataSystem>();
  // The saved state has to be in _data before Configure derives the season's state from it.
  _persistenceDataSystem->AddAndLoadData(_data);
  OnInit(onSystemInit);
}

void SeasonPassSystem::OnAllSystemsReady() {
  const Config* settings = ServiceLocator::GetService<RemoteSettingsSystem>()->GetConfigModel<Config>();
  // The first configuration cannot do without settings. A reload can: OnReloadingGame then keeps
  // the rules already in use.
  if (!settings) throw std::runtime_error("SeasonPassConfig has no default record");
  const std::chrono::year_month_day today = DateTime::LocalNow().Calendar();
  // The debug date starts from today, so switching it on changes nothing until a month or day is
  // set.
  _currentMonth = int(unsigned(today.month()));
  _currentDay = int(unsigned(today.day()));
  Configure(*settings);
  if (const auto& addDebugPage = Global<DebugPageMaker>()) addDebugPage(*this);
  _seasonPassLNController = std::make_unique<SeasonPassLocalNotificationController>(
      *this, *ServiceLocator::GetService<RemoteSettingsSystem>());
  // Before the service's own, so that the balance it reports is the one before the stars.
  _tracking.SubscribeToEvents();
  _disposables.Add(PlayerData::OnResetData().Subscribe([this](PlayerData*) { Reset(); }));
  _disposables.Add(broker::Subscribe<StarsEarnedMessage>(
      [this](const StarsEarnedMessage& message) { AddStar(message.StarsCount); }));
  AddSeasonPassCommands(*this);
}

void SeasonPassSystem::OnReloadingGame() {
  if (const Config* settings = ServiceLocator::GetService<RemoteSettingsSystem>()->GetConfigModel<Config>()) {
    Configure(*settings);
  }
}

void SeasonPassSystem::Configure(const Config& settings) {
  // Set first, since IsAvailable and the level checks below answer false without it.
  _settings = &settings;
  _seasonPassConfigNRewards = std::make_unique<SeasonPassConfigNRewards>(*_data, settings);
  // The new object knows nothing of a debug date, so it gets it again before UpdateSeasonPass
  // runs.
  ApplyDebugDate();
  _preSeasonPassRewards = std::make_unique<PreSeasonPassRewards>(*_data, settings);
  _product = settings.product ? std::make_shared<ProductPackageDefinition>(*settings.product) : nullptr;
  if (IsRightLevel()) _seasonPassConfigNRewards->UpdateSeasonPass();
  _seasonNeedsToStart = false;
  _awaitsWelcome = false;
  _seasonPassState.SetValue(StoredState());
  // The app closed after a season had started but before its welcome screen was closed. No end is
  // stored for it yet, so the state is set to AVAILABLE here and the welcome is asked for again.
  // The earlier state is not saved and is rebuilt from the seasons completed: with 2 it is
  // WAITING_NEXT, with 0 NOT_PRESENTED.
  if (_data->SeasonAwaitsWelcome() && IsRightLevel()) {
    _stateBeforeStartSeason = _data->SeasonPassCompletedCount() > 0 ? WAITING_NEXT : NOT_PRESENTED;
    _seasonNeedsToStart = true;
    _awaitsWelcome = true;
    _seasonPassState.SetValue(AVAILABLE);
  }
  // Comes after the state is settled, because the state decides which rules price the bar.
  UpdateMetaLoop();
  // The screens read the season through these objects, which are new.
  if (_seasonPassUiController) _seasonPassUiController->Deinit();
  const GameData& gameData = GameData::Get();
  _seasonPassUiController = std::make_unique<SeasonPassUiController>(*this, gameData.GetIconRewardsData(),
                                                                     gameData.GetIconChestsData(),
                                                                     *_seasonPassConfigNRewards, settings);
}

void SeasonPassSystem::OnAppFocusChanged(bool hasFocus) {
  // Losing focus needs nothing here: the time of leaving is stamped when the notifications are
  // created.
  if (hasFocus && _seasonPassLNController) _seasonPassLNController->CheckNotificationsSent();
}

void SeasonPassSystem::ShowMainScreen(const Action& closeCallback) {
  if (_seasonPassUiController) _seasonPassUiController->ShowMainScreen(closeCallback);
}

void SeasonPassSystem::ShowComingSoonScreen() {
  if (_seasonPassUiController) _seasonPassUiController->ShowComingSoonScreen(nullptr);
}

bool SeasonPassSystem::HaveRewardsReadyToClaimed() const {
  return _seasonPassUiController && _seasonPassUiController->HaveRewardsReadyToClaimed();
}

void SeasonPassSystem::ForceRewardMilestone(int milestone) {
  _data->SetRewardMilestone(milestone);
  // The bar's cost follows the milestone count, so the stored one would be that of the old tier.
  UpdateMetaLoop();
  if (_seasonPassUiController) _seasonPassUiController->UpdateProgressBar(false);
}

void SeasonPassSystem::AddRewardMilestone() {
  // The argument is worked out before the data changes, so it is the cost of the bar just filled
  // and not of the next one.
  _data->AddRewardMilestone(StarsToFinishCurrentBar());
  if (IsAvailable()) _tracking.TrackSeasonMilestoneUnlocked();
}

// Reads the state from saved data alone. Below the required level it is pre-season whatever else
// is stored, and an unexpired season is in progress. An expired one counts as waiting for the next
// if the player took part: with one season completed the answer is WAITING_NEXT, with none
// completed, nothing claimed and no end pending it is NOT_PRESENTED.
SeasonPassSystem::SeasonPassState SeasonPassSystem::StoredState() const {
  if (!IsRightLevel()) return NOT_PRESENTED;
  if (!_data->Expired()) return AVAILABLE;
  // A season that ran out with its end still pending has leftovers to hand out, claimed or not.
  const bool endPending = _data->ExpiryTimeStampSecs() > 0 && _data->GiveRewardAfterSeasonEnds();
  const bool tookPart =
      _data->SeasonPassCompletedCount() > 0 || _data->IsClaimedMilestoneReward(0, false) || endPending;
  return tookPart ? WAITING_NEXT : NOT_PRESENTED;
}

void SeasonPassSystem::Reset() {
  _data->Reset();
  // These flags live in this object and not in the saved data, so the reset of the data would
  // leave them on.
  _starsHackForced = _doubleStarsRVForced = false;
  UpdateMetaLoop();
  if (_seasonPassUiController) _seasonPassUiController->UpdateProgressBar(true);
  _data->SaveToFileLater();
}

void SeasonPassSystem::Dispose() {
  // The listeners go first, so that no star or reset reaches the data after it has been saved and
  // removed below.
  _disposables.Clear();
  if (_seasonPassUiController) _seasonPassUiController->Deinit();
  if (_seasonPassLNController) _seasonPassLNController->Deinit();
  _tracking.Dispose();
  if (_persistenceDataSystem) _persistenceDataSystem->RemoveAndSaveData(*_data);
}

bool SeasonPassSystem::IsShown() { return GameController::This().isShowSeasonPass; }

// With seasons switched off, a player who has reached a milestone and has an end stored keeps the
// feature, while one with a count of 0 loses it. The null check also guards the level checks,
// which read the settings after calling this.
bool SeasonPassSystem::IsAvailable() const {
  return _settings &&
         (_settings->isAvailable || (RewardsMilestoneCount() > 0 && _data->ExpiryTimeStampSecs() > 0));
}

bool SeasonPassSystem::IsRightLevel() const {
  return IsAvailable() && PlayerLevel() >= _settings->gracePeriodEndLevel;
}

// Stricter than IsRightLevel by one level: with a gracePeriodEndLevel of 20, the season is open at
// level 20 and double stars from 21.
bool SeasonPassSystem::IsRightLevelDoubleStars() const {
  return IsAvailable() && PlayerLevel() > _settings->gracePeriodEndLevel;
}

// Needs Configure to have run, as it reads the objects made there. The bank is tested before the
// tiers because it has no next tier to read. In a season with 3 milestones reached, the cost is
// the threshold of Tier(4).
int SeasonPassSystem::StarsToFinishCurrentBar() const {
  if (IsPreSeason()) return _preSeasonPassRewards->GetStarsToFinishCurrentBar();
  if (IsSeasonPassWaitingNext()) return _settings->nextSeasonPassStars;
  if (IsBankUnlocked()) return kEndlessBar;
  return _seasonPassConfigNRewards->Tier(RewardsMilestoneCount() + 1).starsThreshold;
}

bool SeasonPassSystem::IsBankUnlocked() const {
  // With 30 rewards the bank opens at 29 milestones, when just the last one remains.
  return IsSeasonPassAvailable() && RewardsMilestoneCount() >= GetAmountOfRewards() - 1;
}

void SeasonPassSystem::UpdateMetaLoop() {
  _data->SetStarsNextReward(IsBankUnlocked() ? -1 : StarsToFinishCurrentBar());
}

int SeasonPassSystem::GetAmountOfRewards() const {
  if (IsSeasonPassAvailable()) return _seasonPassConfigNRewards->GetRewardsAmount();
  return int(_preSeasonPassRewards->CurrentRewards().size());
}

std::vector<RewardDefinition> SeasonPassSystem::GetCurrentMilestoneRewards(bool free) const {
  return GetMilestoneRewards(RewardsMilestoneCount(), free);
}

std::vector<RewardDefinition> SeasonPassSystem::GetMilestoneRewards(int milestoneIndex, bool free) const {
  // Before the first configuration there are no reward objects to ask, so a single coin stands in.
  if (!_settings) return {{ERewardType::Coins, 1}};
  if (IsSeasonPassAvailable()) return _seasonPassConfigNRewards->GetMilestoneRewards(milestoneIndex, free);
  return _preSeasonPassRewards->CurrentRewards();
}

ChestSettings::ChestType SeasonPassSystem::GetChestType(int milestoneIndex, bool free) const {
  if (IsSeasonPassAvailable()) return _seasonPassConfigNRewards->GetChestType(milestoneIndex, free);
  return _preSeasonPassRewards->GetChestType();
}

void SeasonPassSystem::AddReward(const RewardDefinition& reward, const TransactionInfo& info) {
  ServiceLocator::GetService<RewardsSystem>()->AddReward(reward, info);
}

void SeasonPassSystem::AddRewards(const std::vector<RewardDefinition>& rewards, const TransactionInfo& info) {
  ServiceLocator::GetService<RewardsSystem>()->AddRewards(rewards, info);
}

bool SeasonPassSystem::StartSeasonPassIfPossible() {
  if (!IsRightLevel()) return false;
  // The next season waits for the end of the last one, which would otherwise find its tiers and bank reset.
  if (_data->GiveRewardAfterSeasonEnds() && _data->ExpiryTimeStampSecs() > 0) return false;
  // The season is chosen now, but its clock does not start until OnWelcomeScreenClosed. Until then
  // the saved data marks it as awaiting its welcome, which lets Configure pick it up after a
  // restart.
  _seasonPassConfigNRewards->SetNextSeasonPass();
  _data->ResetSeason();
  // Must be read before the state turns to AVAILABLE below, since ShowWelcomeScreen uses it to
  // choose what follows the welcome.
  _stateBeforeStartSeason = GetState().Value();
  _data->SetSeasonAwaitsWelcome();
  _seasonNeedsToStart = true;
  _awaitsWelcome = true;
  _seasonPassState.SetValue(AVAILABLE);
  return true;
}

void SeasonPassSystem::ShowWelcomeScreen(Action closeCallback) {
  // The request is used up as soon as the welcome is shown, while _awaitsWelcome stays set until
  // the screen closes.
  _seasonNeedsToStart = false;
  // Hidden, the season still starts, and its command finishes.
  if (!IsShown() || !_seasonPassUiController) {
    OnWelcomeScreenClosed();
    return CallIfSet(closeCallback);
  }
  _seasonPassUiController->ShowWelcomeScreen(EventName(), [this, closeCallback] {
    OnWelcomeScreenClosed();
    // A player back from a wait between seasons goes on to the main screen, which takes over the
    // callback. For others the callback runs at once.
    _stateBeforeStartSeason == WAITING_NEXT ? ShowMainScreen(closeCallback) : CallIfSet(closeCallback);
  });
}

void SeasonPassSystem::OnWelcomeScreenClosed() {
  const rcm::RCM_SeasonPass& season = _seasonPassConfigNRewards->Season();
  _data->OnSeasonPassStart(season.daysActive, GetNextDayToShowNotification(), GetAmountOfRewards());
  // Cleared after the season's start is stored. Without the flag, a season with no end yet could
  // pass for an expired one in NeedsToEnd.
  _awaitsWelcome = false;
  _tracking.TrackSeasonUnlocked();
  broker::Publish(GlobalGameMessages::SeasonPassStartMessage{season.graphicStyle, HasGraphicStyle()});
}

// Finds the day for the next reminder, or -1 if none is left. With days 15, 7 and 3, a stored day
// of 15 and 6 days left, 7 is passed over as missed and the answer is 3. A stored -1 begins the
// list again, and a stored day that the settings no longer list gives -1.
int SeasonPassSystem::GetNextDayToShowNotification() const {
  const std::vector<int>& days = _settings->gameNotificationDaysLeft;
  const int storedDay = _data->NextDayToShowGameNotification();
  if (storedDay == -1) return days.empty() ? kDefaultReminderDay : days.front();
  const auto stored = std::ranges::find(days, storedDay);
  if (stored == days.end()) return -1;
  const auto next = std::find_if(stored + 1, days.end(), [this](int day) { return day <= DaysLeft(); });
  return next == days.end() ? -1 : *next;
}

bool SeasonPassSystem::IsReminderDue() const {
  // A missed day still counts: with 7 stored, the reminder is due at 7 days left and also at 5,
  // but not at 8. Days are rounded down, so the last day counts as 0 and brings no reminder. Nor
  // does a stored -1.
  return IsSeasonPassAvailable() && DaysLeft() > 0 && _data->NextDayToShowGameNotification() >= DaysLeft();
}

void SeasonPassSystem::ShowGameNotificationReminder(int daysLeft, Action finishCallback) {
  const Action closed = [this, finishCallback] {
    // Moves the stored day on, or the same reminder would stay due. This happens for a hidden
    // season too.
    _data->SeNextDayToShowGameNotification(GetNextDayToShowNotification());
    CallIfSet(finishCallback);
  };
  if (!IsShown() || !_seasonPassUiController) return closed();
  _seasonPassUiController->ShowGameNotificationReminder(daysLeft, closed);
}

bool SeasonPassSystem::NeedsToEnd() const {
  // False while an end is already running or the season awaits its welcome, so the same season is
  // not ended twice or before its clock has started.
  return !_endingCallbacks && !IsPreSeason() && !_awaitsWelcome && _data->Expired() &&
         _data->GiveRewardAfterSeasonEnds();
}

void SeasonPassSystem::EndCurrentSeasonPass(Action finishCallback) {
  // A season that awaits its welcome has no end stored yet, and has not begun: there is nothing to end.
  if (_awaitsWelcome) return CallIfSet(finishCallback);
  // The season pass screen and the season-end command may both see the season end.
  if (_endingCallbacks) return _endingCallbacks->push_back(std::move(finishCallback));
  // The list's existence is the sign that an end is running. It must be made before any screen
  // opens, so that a second caller joins it.
  _endingCallbacks.emplace().push_back(std::move(finishCallback));
  const Action handedOut = [this] {
    EndCurrentSeasonPassCallback([this] {
      _data->OnRewardsGiven();
      // The list is taken out and cleared before the callbacks run. One of them may then ask for a
      // new end without joining the finished one or changing the list during the loop.
      const std::vector<Action> callbacks = std::move(*_endingCallbacks);
      _endingCallbacks.reset();
      for (const Action& callback : callbacks) CallIfSet(callback);
    });
  };
  // Hidden, the season ends all the same, and its command finishes.
  if (!IsShown() || !_seasonPassUiController) return handedOut();
  _seasonPassUiController->ShowSeasonPassEndsScreen(handedOut);
}

void SeasonPassSystem::EndCurrentSeasonPassCallback(const Action& finishCallback) {
  const rcm::RCM_SeasonPass& season = _seasonPassConfigNRewards->Season();
  if (_seasonPassUiController) _seasonPassUiController->UpdateShopPages();
  // From here the bar is priced by nextSeasonPassStars, which UpdateMetaLoop stores below once the
  // tiers are reset.
  _seasonPassState.SetValue(WAITING_NEXT);
  {
    // The season's end is recorded as handed out with the reset of its tiers, in one step: a kill between
    // them would find the season over and its end still owed, and hand out its first tier again.
    const SaveGroup ended = PersistenceDataSystem::SaveTogether();
    _data->OnSeasonPassEnd(season.Id(), season.graphicStyle);
    _data->ResetSeason();
    _data->OnRewardsGiven();
  }
  UpdateMetaLoop();
  if (_seasonPassUiController) {
    _seasonPassUiController->UpdateProgressBar(true);
    _seasonPassUiController->ShowComingSoonScreen(finishCallback);
  } else {
    CallIfSet(finishCallback);
  }
  _seasonPassConfigNRewards->OnSeasonPassEnd();
}

void SeasonPassSystem::ShowBuyScreen(const TransactionInfo& info, ProductPtr product,
                                     std::function<void(ProductPtr)> onPurchased) {
  // Without a controller nothing opens, and onPurchased is not called.
  if (_seasonPassUiController)
    _seasonPassUiController->ShowBuyScreen(info, std::move(product), std::move(onPurchased));
}

int SeasonPassSystem::SeasonPassMaxLives() const { return _settings ? _settings->maxLives : 0; }

int SeasonPassSystem::SeasonPassEgpExtraMoves() const { return _settings->egpExtraMoves; }

std::string SeasonPassSystem::EventName() const { return _seasonPassConfigNRewards->Season().eventName; }

bool SeasonPassSystem::HasGraphicStyle() const {
  // Asks for the world's style, so the last season's style still counts during the wait for the
  // next one.
  return _settings && _settings->updateCityGraphics && SeasonPassGraphicStyle(false) != kNormalStyle;
}

std::string SeasonPassSystem::SeasonPassGraphicStyle(bool fromUi) const {
  const bool isChosen = _settings && (fromUi || IsSeasonPassAvailable());
  const std::string& style =
      isChosen ? _seasonPassConfigNRewards->Season().graphicStyle : _data->LastGraphicStyle();
  // A blank style reads as the normal one, which makes HasGraphicStyle answer false.
  return style.empty() ? kNormalStyle : style;
}

bool SeasonPassSystem::IsHackToGetMoreStarsEnabled() const {
  // The milestone has to be passed and not just reached: a setting of 5 takes effect from 6
  // milestones, and a negative one never does. The forced flag skips both the level and the
  // milestone.
  return _starsHackForced || (IsRightLevel() && IsPastMilestone(_settings->milestoneActivateHackScore));
}

bool SeasonPassSystem::IsDoubleStarRVEnabled() const {
  return IsRightLevelDoubleStars() && IsPastMilestone(_settings->milestoneActivateDoubleStarsRV);
}

bool SeasonPassSystem::OffersDoubleStars() const {
  // Forcing skips the level, the milestone and the availability of a video.
  return IsDoubleStarForced() || (IsDoubleStarRVEnabled() && ABTestUtils::IsRvAvailable(RvType::DoubleStars));
}

void SeasonPassSystem::RegisterWithTheWonPanel() {
  RegisterWonPanelPart("SeasonPass", {.offersDoubleStars = [] {
                         // The service is looked up at each question and not captured, so
                         // registering does not need it to exist yet. Without it there is no
                         // offer.
                         const auto pass = ServiceLocator::TryGetService<SeasonPassSystem>();
                         return pass && pass->OffersDoubleStars();
                       }});
}

// Debugging

void SeasonPassSystem::ResetSeason() {
  _data->ResetSeason();
  // The cleared milestone count changes the bar's cost, so it is stored again before the bar is
  // redrawn.
  UpdateMetaLoop();
  if (_seasonPassUiController) _seasonPassUiController->UpdateProgressBar(false);
}

// Outside a season no tier has been reached, but the cleared claims and milestone count would read as the
// next season's first tier reached, and hand it out before that season has begun.
void SeasonPassSystem::ShowSeasonPassEndsScreen() {
  const bool endToHandOut = IsSeasonPassWaitingNext() && _data->GiveRewardAfterSeasonEnds();
  if (!IsSeasonPassAvailable() && !endToHandOut) return;
  if (_seasonPassUiController) _seasonPassUiController->ShowSeasonPassEndsScreen(nullptr);
}

void SeasonPassSystem::ForceSeasonPassEnd() {
  // Moves just the stored end to the present. The end's screens and rewards still come through
  // EndCurrentSeasonPass.
  _data->SetExpiracyTime(Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp());
}

void SeasonPassSystem::PassDay() { _data->SetExpiracyTime(_data->ExpiryTimeStampSecs() - kSeasonDaySeconds); }

void SeasonPassSystem::ForcePremium() {
  // Marks the pass as bought without the shop, then lets the controller take the same step as
  // after the purchase screen closes.
  _data->OnPurchaseSeasonPassPremium();
  if (_seasonPassUiController) _seasonPassUiController->OnPurchaseSeasonPassPremiumScreenClosed(_product);
}

void SeasonPassSystem::ForceFree() { _data->SetPremiumPass(false, false); }

void SeasonPassSystem::SetDebugDates(bool enabled) {
  _debugDates = enabled;
  ApplyDebugDate();
}

void SeasonPassSystem::SetMonth(int month) {
  _currentMonth = month;
  ApplyDebugDate();
}

void SeasonPassSystem::SetDay(int day) {
  _currentDay = day;
  ApplyDebugDate();
}

// A month or day that makes no date leaves the choice to today's.
void SeasonPassSystem::ApplyDebugDate() {
  // Before the first Configure there is nothing to tell, and Configure calls this itself once the
  // object exists.
  if (!_seasonPassConfigNRewards) return;
  std::optional<DateTime> date;
  if (_debugDates) {
    // Month 3 and day 5 in the year 2030 make "2030-03-05 00:00:00"; the zeros pad both to two
    // digits.
    date = DateTime::Parse(fmt::format("{}-{:02}-{:02} 00:00:00", DateTime::LocalNow().ToString("yyyy"),
                                       _currentMonth, _currentDay));
  }
  // Also called with no date when debug dates are off, which removes one set earlier.
  _seasonPassConfigNRewards->SetDebugDate(date);
}
