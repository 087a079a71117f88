/*
 * Wraps the star bar for the home screen and the season pass screen, adding the tap and a reward
 * tooltip. Build creates the parts, then one of the two Init methods connects them to the season
 * pass system and settles what a tap does. Progress calls pass through to the inner bar, which
 * does the drawing. CheckEarnedStars needs an Init before it, as it has no test of its own.
 */
#include "features/season_pass/bar/season_pass_bar.h"

#include "core/messages/meta_messages.h"
#include "core/services/service_locator.h"
#include "engine/animation/tween_player.h"
#include "engine/engine.h"
#include "features/season_pass/bar/special_progress_bar.h"
#include "features/season_pass/season_pass_system.h"
#include "level/effects/haptic_manager.h"
#include "look/clips.h"
#include "look/kit.h"
#include "ui/rewards/reward_view.h"

using Orvalis::ServiceLocator;

namespace {

constexpr float kTooltipSeconds = 2.2f;

}  // namespace

void SeasonPassBar::Build(Node& root) {
  look::Widget(root).OnClick([this] { OnStarProgressBarSelected(); });
  _progressBar = root.Add<SpecialProgressBar>();
  _progressBar->Build(root);

  // Beside the chest, on the bar's own line: below it would cover the town's card and its citizens. Small
  // enough to leave the count in the bar's middle in sight.
  const look::Widget tip = look::Group(root, "Tooltip", {0, 0}).At(290, 0);
  _reward =
      _Game::Ui::Common::RewardView::AddTo(look::Bubble(tip, anchor::Right).Pin(anchor::Right, -80, 0), 72);
  _tooltipAnimation = tip.Add<TweenPlayer>().Use(clips::PopIn(tip));
  // Puts the tooltip at the start of its pop-in, so it is not visible until ShowTooltips plays it.
  _tooltipAnimation->Rewind();
  root.SetActive(SeasonPassSystem::IsShown());
}

void SeasonPassBar::Init() {
  _seasonPassSystem = ServiceLocator::GetService<SeasonPassSystem>();
  _progressBar->Init(*_seasonPassSystem);
  // The next season's bar may be of another length.
  _seasonEnd = broker::Subscribe<GlobalGameMessages::SeasonPassEndsMessage>(
      [this] { _progressBar->Init(*_seasonPassSystem); });
  _tooltipAnimation->Rewind();
  SetupTooltip();
}

// Sets up neither the tooltip nor the season-end subscription; the flag sends every tap to the
// info callback instead.
void SeasonPassBar::InitOnSeasonPassScreen(Action onInfoClicked, bool premium) {
  _isSeasonPassScreen = true;
  _infoClicked = std::move(onInfoClicked);
  _seasonPassSystem = ServiceLocator::GetService<SeasonPassSystem>();
  _progressBar->Init(*_seasonPassSystem);
  _progressBar->SetPremiumLook(premium);
}

void SeasonPassBar::FakeEndProgressBar() { _progressBar->FakeEndProgress(); }

void SeasonPassBar::SetupTooltip() {
  const std::vector<RewardDefinition> rewards = _seasonPassSystem->GetCurrentMilestoneRewards(true);
  // With no rewards for the milestone the tooltip keeps its former content.
  if (!rewards.empty()) _reward->SetupReward(rewards.front());
}

void SeasonPassBar::ShowTooltips() {
  // The earlier routine is stopped so that its pending PlayBackward cannot hide the tooltip early:
  // a second tap after 1.5 s keeps it up until 3.7 s, not 2.2.
  _tooltipRoutine.Stop();
  _tooltipRoutine = Start(TooltipRoutine());
}

Task<> SeasonPassBar::TooltipRoutine() {
  _tooltipAnimation->PlayForward();
  co_await Seconds(kTooltipSeconds);
  _tooltipAnimation->PlayBackward();
}

void SeasonPassBar::OnStarProgressBarSelected() {
  // A tap before either Init is ignored.
  if (!_seasonPassSystem) return;
  if (_isSeasonPassScreen) return CallIfSet(_infoClicked);
  // Pre-season is asked before the waiting state, so in pre-season a tap shows the tooltip and
  // opens no screen.
  if (_seasonPassSystem->IsPreSeason()) return ShowTooltips();
  if (_seasonPassSystem->IsSeasonPassWaitingNext()) return _seasonPassSystem->ShowComingSoonScreen();
  _seasonPassSystem->ShowMainScreen(nullptr);
  ServiceLocator::GetService<HapticManager>()->ApplyHaptic(HapticManager::HapticDuration::HumanSpawned);
}

void SeasonPassBar::CheckEarnedStars(GameScoreSystem& gameScoreSystem, Action finishAnimationCallback) {
  _progressBar->CheckEarnedStars(gameScoreSystem, std::move(finishAnimationCallback));
}

void SeasonPassBar::UpdateProgressBar() {
  if (_seasonPassSystem) _progressBar->SetCurrentState();
}

void SeasonPassBar::UpdateStats(bool barCompleted) {
  if (!_seasonPassSystem) return;
  _progressBar->UpdateStats(barCompleted);
  // A completed bar moves on to another milestone, so the tooltip needs that one's reward.
  if (barCompleted) SetupTooltip();
}
