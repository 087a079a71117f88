/*
 * Draws the weekly race for the player: the tile on the events screen, the start and end screens,
 * the two explanations and the bar of streak medals. Build makes the widgets and keeps references
 * to them, and Init then fills them, so Build has to come first. Race data comes from the
 * feature's last synced state, which may be absent, or is handed to the end screen. On a win the
 * animator leads the flow: its clip calls MedalArrived, which starts AfterMedal, which grows the
 * streak bar and opens the chest when the streak is full.
 */
#include "features/weekly_race/weekly_race_screens.h"

#include "core/player/player_data.h"
#include "core/services/service_locator.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "core/utils/game_time.h"
#include "core/utils/time_utils.h"
#include "economy/chests/chest_open_screen.h"
#include "economy/rewards/rewards_system.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/engine.h"
#include "features/avatars/avatar_helper.h"
#include "features/weekly_race/weekly_race_feature.h"
#include "features/weekly_race/weekly_race_leaderboard.h"
#include "live/features_system.h"
#include "look/clips.h"
#include "look/kit.h"
#include "ui/rewards/reward_view.h"
#include "ui/rewards/rewards_animator.h"
#include "ui/screens/ui_system.h"
#include "ui/widgets/avatar.h"
#include "ui/widgets/ui_button.h"

namespace _Game::Features::WeeklyRace {

using Orvalis::ServiceLocator;
using UiPackage::UiSystem;

namespace {

constexpr char kWin[] = "Win";
constexpr char kLose[] = "Lose";
constexpr char kWinStreakFinished[] = "WinStreakFinished";
constexpr float kRewardSize = 150;

std::string MedalIcon(int place) { return fmt::format("weekly_race/medal{}", place); }
int64_t Now() { return Halvex::Nakama::Time::GameTime::CurrentGameTimeTimestamp(); }

Ref<WeeklyRaceFeature> Feature() {
  return ServiceLocator::GetService<FeaturesSystem>()->GetFeature<WeeklyRaceFeature>();
}

}  // namespace

// ---- The streak bar ----

void WinStreakBar::Build(Node& root) {
  const look::Widget bar = look::Widget(root).AsColumn(8);
  look::Text(bar, "ID_WEEKLYRACE_STREAK_TITLE", 40, look::Cream).Outline(look::Ink);
  const look::Widget row = look::Row(bar, 16);
  _progressRoot = row;
  const look::Widget track = look::Well(row, {560, 150}, look::Ink.WithAlpha(0.25f));
  const look::ProgressParts progress = look::ProgressBar(track, {520, 44}, look::Gold);
  progress.root.Pin(anchor::Center, 0, 0);
  progress.label.Hidden();
  _progressBar = progress.fill;
  const look::Widget medals = look::Row(track, 70).Pin(anchor::Center, 0, 0);
  for (int i = 0; i < kStreakLength; ++i) {
    const look::Widget slot = look::Well(medals, {110, 110}, look::Cream);
    _places.push_back(look::Icon(slot, MedalIcon(1), 100).Pin(anchor::Center, 0, 0).Hidden());
  }
  const look::Widget chest = look::Icon(row, "icons/gift", 130);
  clips::Play(chest, clips::Wiggle(chest, 6, 2.0f).Loop());
  const look::Widget info = look::RoundButton(row, "StreakInfo", look::Blue, "icons/info", 96);
  info.OnClick([this] { OnClicked(); });
  _collectedRoot =
      look::Text(bar, "ID_WEEKLYRACE_STREAK_COLLECTED", 44, look::Green).Outline(look::Cream).Hidden();
}

// The list is taken by value because the coroutine pauses inside its loop, when a caller's vector
// may be gone. Medals before skipAnimationForFirst appear at once, later ones pop in one after
// another. With places {2, 1}, animated and a skip of 1, the bar jumps to 0.22 with medal 2, then
// fills to 0.52 with medal 1.
Task<> WinStreakBar::UpdateBarState(std::vector<int> places, bool animated, int skipAnimationForFirst) {
  _progressBar->SetFillAmount(0);
  const size_t shown = std::min(places.size(), _places.size());
  for (size_t i = 0; i < shown; ++i) {
    // A place outside 1 to 3 is drawn as the nearest medal: 0 as the first, 5 as the third.
    const int place = std::clamp(places[i], 1, 3);
    _places[i]->GetNode().SetActive(true);
    _places[i]->SetSprite(Sprite::Find(MedalIcon(place)));
    // If kStreakLength grew past the list of stops, the extra medals would reuse the last stop,
    // 0.82, instead of reading beyond its end.
    const float target = _progressForPlaces[std::min(i, _progressForPlaces.size() - 1)];
    if (animated && int(i) >= skipAnimationForFirst) {
      clips::Play(_places[i]->GetNode(), clips::PopIn(_places[i]->GetNode(), 0.3f));
      SoundsSystem::Play("weekly_race_medal");
      co_await tween::Fill(_progressBar, target, _fillDuration);
    } else {
      _progressBar->SetFillAmount(target);
    }
  }
  for (size_t i = shown; i < _places.size(); ++i) _places[i]->GetNode().SetActive(false);
}

// Expects the streak's medals to be in place, so the bar starts from the last stop, 0.82, and
// fills the rest. The caption is a sibling of the row, not its child, so it stays visible when the
// row is hidden.
Task<> WinStreakBar::OpenWinStreakPrize() {
  _progressBar->SetFillAmount(_progressForPlaces.back());
  co_await tween::Fill(_progressBar, 1, _fillDuration);
  _collectedRoot->SetActive(true);
  _progressRoot->SetActive(false);
}

void WinStreakBar::OnClicked() { UiSystem::ShowScreen<WeeklyRaceStreakTutorial>(); }

// ---- The start screen ----

void WeeklyRaceStartScreen::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_WEEKLYRACE_TITLE", look::Gold);
  const look::Widget stage = look::Group(popup.body, "Trophy", {600, 320});
  const look::Widget trophy = look::Icon(stage, "weekly_race/race", 280).Pin(anchor::Center, 0, 0);
  look::Rays(trophy, 560);
  clips::Play(trophy, clips::Bob(trophy, 12));
  _eventDescriptionText = look::Paragraph(popup.body, "");
  look::Paragraph(popup.body, "ID_WEEKLYRACE_INFO_BOTTOM").FontSize(40);
  _winStreakBar = look::Group(popup.body, "StreakBar", {900, 260}).Add<WinStreakBar>();
  _winStreakBar->Build(_winStreakBar->GetNode());
  _infoButton =
      look::RoundButton(popup.window, "Info", look::Blue, "icons/info", 112).Pin(anchor::TopLeft, 30, -30);
  _startButton = look::Button(popup.footer, "Start", look::Green, "ID_WEEKLYRACE_START");
  popup.close.Hidden();
}

void WeeklyRaceStartScreen::Init(WeeklyRaceFeature& feature) {
  // The group that the server made counts, where the game's setting is only what it asked for.
  const auto& state = feature.LastSyncedState();
  _participantsCount = state && !state->orderedPlayers.empty() ? int(state->orderedPlayers.size())
                                                               : feature.Settings().participantsCount;
  UpdateTexts();
  _startButton->Init([this] {
    _startButton->Deinit();
    UiSystem::CloseScreen(*this);
  });
  _infoButton->Init([] { UiSystem::ShowScreen<WeeklyRaceTutorial>(); });
  if (feature.LastSyncedState() && feature.LastSyncedState()->playerProgress)
    Start(_winStreakBar->UpdateBarState(feature.LastSyncedState()->playerProgress->places, false, 0));
  Own(localization::LanguageChanged().Subscribe([this] { UpdateTexts(); }));
}

void WeeklyRaceStartScreen::UpdateTexts() {
  _eventDescriptionText->SetTerm("ID_WEEKLYRACE_INFO_TOP", _participantsCount);
}

// ---- The end screen ----

void WeeklyRaceEndScreen::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_WEEKLYRACE_TITLE", look::Gold);
  const look::Widget win = look::Group(popup.body, "Win", {880, 300});
  _winRoot = win;
  const look::Widget medal = look::Icon(win, MedalIcon(1), 260).Pin(anchor::Center, 0, 0);
  look::Rays(medal, 620);
  _medalIcon = medal;
  const look::Widget lose = look::Group(popup.body, "Lose", {880, 300});
  _loseRoot = lose;
  const look::Widget flag =
      look::Icon(lose, "weekly_race/race", 220).Pin(anchor::Center, 0, 0).Tint(Color(0.8f, 0.8f, 0.9f));
  _titleDescriptionLabel = look::Title(popup.body, "", 64);
  const look::Widget player = look::Row(popup.body, 20);
  _avatar = Avatar::AddTo(player, 120);
  _nicknameLabel = look::Text(player, "", 48);
  // The amounts hang below their icons: the row keeps room for them above the streak's caption.
  _rewardsRoot = look::Row(popup.body, 30).Padding({0, kRewardSize / 3, 0, 0});
  _winStreakBar = look::Group(popup.body, "StreakBar", {900, 260}).Add<WinStreakBar>();
  _winStreakBar->Build(_winStreakBar->GetNode());
  _claimButton = look::Button(popup.footer, "Claim", look::Green, "ID_CLAIM");
  _okButton = look::Button(popup.footer, "Continue", look::Green, "ID_OK");
  popup.close.Hidden();
  _rewardsAnimator = look::Group(root, "Rewards").Add<RewardsAnimator>();

  // The medal lands, then the streak grows by it; the flow waits on this clip's event.
  _animator = root.Add<Animator>();
  _animator->State("Idle");
  // The times build on each other: the pop starts at 0.35 and takes 0.45, so the bump starts at
  // 0.8; it takes 0.35, so the event fires at 1.15. A change to one duration means moving the
  // later times too. The losing clip has no such event, so a loss does not lead to AfterMedal.
  _animator
      ->State(kWin, clips::Hidden(medal)
                        .Add(clips::PopIn(medal, 0.45f), 0.35f)
                        .Add(clips::Bump(medal, 0.3f, 0.35f), 0.8f)
                        .Event(1.15f, *this, &WeeklyRaceEndScreen::MedalArrived))
      .OnTrigger(kWin)
      .Then("Idle");
  _animator->State(kLose, clips::PopIn(flag, 0.4f).Add(clips::Sway(flag, 6, 1.6f), 0.4f)).OnTrigger(kLose);
  _animator->State(kWinStreakFinished, clips::Pulse(medal, 0.06f, 1.2f).Loop()).OnTrigger(kWinStreakFinished);
}

void WeeklyRaceEndScreen::Init(const Nakama::ApiScheduledRaceData& raceState,
                               const std::map<int, std::vector<RewardDefinition>>& rewards) {
  // The state is copied because AfterMedal and GetStreakRewards read it long after this call, when
  // the caller's may be gone.
  _weeklyRaceState = raceState;
  _claimButton->Init([this] { ClaimButtonClicked(); });
  // Both buttons share one handler, as just one of them is shown: Claim when the place has
  // rewards, OK when it has none.
  _okButton->Init([this] { ClaimButtonClicked(); });
  const auto& progress = raceState.playerProgress;
  // Missing progress becomes place 0, which counts as a loss. Places 1 to 3 count as won, and that
  // range keeps the lookup in kTitles below within its three entries: place 3 reads index 2.
  const int pos = progress ? progress->positionInRanking : 0;
  const bool won = pos >= 1 && pos < 4;
  _animator->SetTrigger(won ? kWin : kLose);
  _winRoot->SetActive(won);
  _loseRoot->SetActive(!won);
  if (won) _medalIcon->SetSprite(Sprite::Find(MedalIcon(pos)));
  SoundsSystem::Play(won ? "weekly_race_win" : "weekly_race_lose");
  static constexpr const char* kTitles[] = {"ID_WEEKLYRACE_FIRST", "ID_WEEKLYRACE_SECOND",
                                            "ID_WEEKLYRACE_THIRD"};
  // A player off the podium still learns where the race left them.
  if (won) {
    _titleDescriptionLabel->SetTerm(kTitles[pos - 1]);
  } else if (pos >= 1) {
    _titleDescriptionLabel->SetTerm("ID_WEEKLYRACE_LOSER_PLACE", std::to_string(pos));
  } else {
    _titleDescriptionLabel->SetTerm("ID_WEEKLYRACE_LOSER");
  }

  _playerRewards.clear();
  // The rewards hang on the place alone, not on won: fifth place gets its icons and the Claim
  // button too if the map has an entry for 5. A place without an entry leaves the list empty.
  if (const auto place = rewards.find(pos); place != rewards.end()) {
    _playerRewards = place->second;
    for (const RewardDefinition& reward : _playerRewards)
      _Game::Ui::Common::RewardView::AddTo(*_rewardsRoot, kRewardSize).SetupReward(reward);
  }
  _claimButton->GetNode().SetActive(!_playerRewards.empty());
  _okButton->GetNode().SetActive(_playerRewards.empty());

  const SettingsData& settings = PlayerData::Current().GetSettingsData();
  const Ref<WeeklyRaceFeature> feature = Feature();
  _avatar->SetImage(PlayerRaceFace(feature ? feature->PlayerUserId() : ""));
  _nicknameLabel->SetText(settings.PlayerName().empty() ? " "
                                                        : SettingsData::ShownName(settings.PlayerName()));

  // A win is told in two steps. The new medal, last in the list, is held back here and added by
  // AfterMedal once the big medal has landed. With places {2, 1} the bar first shows one medal,
  // then two. After a loss the list is shown as it came.
  std::vector<int> places = progress ? progress->places : std::vector<int>{};
  if (won && !places.empty()) places.pop_back();
  Start(_winStreakBar->UpdateBarState(places, false, 0));
}

void WeeklyRaceEndScreen::MedalArrived() { Start(AfterMedal()); }

Task<> WeeklyRaceEndScreen::AfterMedal() {
  const auto& progress = _weeklyRaceState.playerProgress;
  if (!progress) co_return;
  // The skip leaves the medals of earlier races still: with a streak of 3, indexes 0 and 1 appear
  // at once and index 2 is animated.
  co_await _winStreakBar->UpdateBarState(progress->places, true, progress->winStreak - 1);
  if (progress->winStreak == progress->maxWinStreak) {
    co_await _winStreakBar->OpenWinStreakPrize();
    co_await ShowChestScreen();
  }
  // This is also reached after a win that leaves the streak unfinished; after a full one it waits
  // for the chest to close. It starts the medal's looping pulse.
  _animator->SetTrigger(kWinStreakFinished);
}

// The prize was granted with the place's rewards; the chest shows it, and its video grants it once more.
Task<> WeeklyRaceEndScreen::ShowChestScreen() {
  std::vector<RewardDefinition> rewards = GetStreakRewards();
  if (rewards.empty()) co_return;
  // The chest's callback holds a copy of this, and completing that copy ends the wait at the
  // bottom, so the coroutine can await a plain callback.
  const Completion<> closed;
  const Ref<WeeklyRaceFeature> feature = Feature();
  ChestUtils::OpenChest(
      ChestSettings::ChestType::Premium, rewards, [closed] { closed.Complete(); },
      [rewards, feature](int) {
        // The callback keeps its own copies of the rewards and the feature, so it does not depend
        // on this coroutine's locals. The transaction info comes from the feature, so without one
        // nothing is added.
        if (feature)
          ServiceLocator::GetService<RewardsSystem>()->AddRewards(rewards, feature->GetTransactionInfo(true));
      })
      ->SetTitle("ID_WEEKLYRACE_STREAK_TITLE");
  co_await closed;
}

std::vector<RewardDefinition> WeeklyRaceEndScreen::GetStreakRewards() const {
  std::vector<RewardDefinition> rewards;
  const auto& all = _weeklyRaceState.rewards;
  // Both levels may be missing: the race's rewards and the streak's part in them. The result is
  // then empty and ShowChestScreen opens no chest.
  if (!all || !all->streakReward) return rewards;
  for (const auto& [name, amount] : all->streakReward->rewardToCount) rewards.emplace_back(name, amount);
  return rewards;
}

void WeeklyRaceEndScreen::ClaimButtonClicked() {
  // The flag is set on the first press and not cleared, so a second tap cannot start the reward
  // animation or the close again. It also covers the OK button, which is not disabled below.
  if (_closing) return;
  _closing = true;
  _claimButton->SetInteractable(false);
  if (_playerRewards.empty()) return Close();
  clips::Play(*_rewardsRoot, clips::FadeOut(*_rewardsRoot, 0.3f));
  _rewardsAnimator->AnimateItems(_playerRewards, [this] { Close(); });
}

void WeeklyRaceEndScreen::Close() { UiSystem::CloseScreen(*this); }

// ---- The explanations ----

void WeeklyRaceTutorial::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_WEEKLYRACE_TITLE", look::Blue);
  look::Icon(look::Group(popup.body, "Star", {200, 180}), "icons/star", 160).Pin(anchor::Center, 0, 0);
  look::Paragraph(popup.body, "ID_WEEKLYRACE_TUTORIAL_1");
  look::Icon(popup.body, "weekly_race/podium", 360);
  look::Paragraph(popup.body, "ID_WEEKLYRACE_TUTORIAL_2");
  closeButton = popup.close;
  look::Button(popup.footer, "Continue", look::Green, "ID_OK").OnClick([this] { Close(); });
}

void WeeklyRaceStreakTutorial::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_WEEKLYRACE_STREAK_TITLE", look::Blue);
  const look::Widget medals = look::Row(popup.body, 20);
  for (int place = 1; place <= 3; ++place) look::Icon(medals, MedalIcon(place), 140);
  look::Paragraph(popup.body, "ID_WEEKLYRACE_STREAK_TUTORIAL");
  const look::Widget chest =
      look::Icon(look::Group(popup.body, "Chest", {300, 220}), "icons/gift", 180).Pin(anchor::Center, 0, 0);
  look::Glow(chest, 360);
  closeButton = popup.close;
  look::Button(popup.footer, "Continue", look::Green, "ID_OK").OnClick([this] { Close(); });
}

// ---- The events button ----

void WeeklyRaceEventButton::Build(Node& root) {
  const look::Widget tile = look::Card(look::Widget(root).Size(940, 320), {940, 320}, look::Cream).Fill();
  _button = tile.Clickable().Named("WeeklyRace");
  const look::Widget icon = look::Icon(tile, "weekly_race/race", 220).Pin(anchor::Left, 40, 0);
  look::Glow(icon, 300);
  look::Title(tile, "ID_WEEKLYRACE_TITLE", 64)
      .Align(anchor::Left)
      .Size(560, 84)
      .Pin(anchor::TopLeft, 300, -40);
  look::Paragraph(tile, "ID_WEEKLYRACE_BUTTON_DESCRIPTION", 600)
      .Align(anchor::Left)
      .Pin(anchor::TopLeft, 300, -118);
  // Both pills run the same countdown in the same spot; UpdateState shows the first during the
  // race and the second before it, never both.
  for (Ref<Node>* timer : {&_availableTimerRoot, &_disabledTimerLabel}) {
    const look::Widget pill = look::TimerPill(tile).Pin(anchor::BottomLeft, 300, 20).Hidden();
    pill.Add<WeeklyRaceUITimer>()._timerLabel = pill;
    *timer = pill;
  }
  const look::Widget ended = look::Text(tile, "ID_WEEKLYRACE_ENDED", 48, look::Green)
                                 .Outline(look::Cream)
                                 .Pin(anchor::BottomLeft, 300, 24)
                                 .Hidden();
  clips::Play(ended, clips::Pulse(ended, 0.08f));
  _endRaceRoot = ended;
  _updatingLabel = look::Text(tile, "", 44, look::Purple).Pin(anchor::BottomLeft, 300, 24).Hidden();
  _badge = look::Badge(tile, "!");
}

void WeeklyRaceEventButton::SetButton() {
  _weeklyRaceFeature = Feature();
  if (!_weeklyRaceFeature) return;
  _badgeUpdateDisposable = _weeklyRaceFeature->IsAvailable().Subscribe([this](bool) {
    const auto& state = _weeklyRaceFeature->LastSyncedState();
    const bool finished = state && state->status == Nakama::ApiScheduledRaceStatus::FINISHED;
    UpdateBadge(finished);
    _endRaceRoot->SetActive(finished);
  });
  // One tick a second moves the dots and swaps the countdowns. The direct call below spares the
  // tile from waiting a second for its first look.
  _updateDisposable = timers::Every(1, [this] { UpdateState(); });
  UpdateState();
}

void WeeklyRaceUITimer::OnStarted() {
  _weeklyRaceFeature = Feature();
  StartTimerUpdate();
}

// A time already past reads as none left.
int64_t WeeklyRaceUITimer::GetCurrentTime() const {
  if (!_weeklyRaceFeature) return 0;
  const int64_t now = Now();
  const int64_t start = _weeklyRaceFeature->EventDelayedStartTime();
  // With a start of 1000 and a finish of 4600, time 900 gives 100, time 1000 already counts to the
  // finish and gives 3600, and time 5000 gives 0.
  const int64_t target = now < start ? start : _weeklyRaceFeature->RoundFinishTimestamp();
  return std::max<int64_t>(target - now, 0);
}

void WeeklyRaceEventButton::UpdateState() {
  if (!_weeklyRaceFeature) return;
  const int64_t now = Now();
  const auto& state = _weeklyRaceFeature->LastSyncedState();
  // The same test as in the timer, so the visible pill and the value in it agree on which time is
  // being counted.
  const bool countingDown = now < _weeklyRaceFeature->EventDelayedStartTime();
  // The synced status alone is not enough: a state that still says RUNNING after the event has
  // timed out does not count, and the tile falls through to the dots unless the end screen is
  // pending.
  const bool running = state && state->status == Nakama::ApiScheduledRaceStatus::RUNNING &&
                       !_weeklyRaceFeature->IsEventTimedOut();
  _availableTimerRoot->SetActive(running && !countingDown);
  _disabledTimerLabel->SetActive(countingDown);
  if (countingDown || running || _weeklyRaceFeature->IsEndScreenPendingToBePresented()) {
    _updatingLabel->GetNode().SetActive(false);
    return;
  }
  _updatingLabel->GetNode().SetActive(true);
  // The index runs 1, 2, 0, so the first text shown ends in two dots. The 3 has to match the
  // length of dotsList.
  _currentDotIndex = (_currentDotIndex + 1) % 3;
  _updatingLabel->SetText(localization::Translate("ID_WEEKLYRACE_UPDATING") + dotsList[_currentDotIndex]);
}

// Screens are registered by type, as ShowScreen asks for them, and the tile by the name in
// kButtonTemplate.
void RegisterWeeklyRaceTemplates() {
  UiPackage::RegisterScreen<WeeklyRaceStartScreen>();
  UiPackage::RegisterScreen<WeeklyRaceEndScreen>();
  UiPackage::RegisterScreen<WeeklyRaceTutorial>();
  UiPackage::RegisterScreen<WeeklyRaceStreakTutorial>();
  UiPackage::RegisterScreen<WeeklyRaceLeaderboardScreen>();
  templates::Register<WeeklyRaceEventButton>(WeeklyRaceFeature::kButtonTemplate);
}

}  // namespace _Game::Features::WeeklyRace
