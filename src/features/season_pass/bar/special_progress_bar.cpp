#include "features/season_pass/bar/special_progress_bar.h"

#include "core/services/service_locator.h"
#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "engine/animation/tween.h"
#include "engine/engine.h"
#include "features/season_pass/season_pass_system.h"
#include "level/effects/haptic_manager.h"
#include "level/rules/score/game_score_system.h"
#include "look/kit.h"

namespace {

constexpr float kStarInterval = 0.25f;
constexpr float kStarSize = 240;
constexpr float kFanWidth = 780;

Sprite SlotSprite(const SeasonPassSystem& seasonPass) {
  if (seasonPass.IsBankUnlocked()) {
    return Sprite::Find(seasonPass.Data()->PremiumBought() ? "icons/coins_large" : "icons/coins_bag");
  }
  if (seasonPass.IsSeasonPassWaitingNext()) return Sprite::Find("icons/lock");
  const std::vector<RewardDefinition> rewards = seasonPass.GetCurrentMilestoneRewards(true);
  if (!seasonPass.IsPreSeason() || rewards.empty()) return Sprite::Find("icons/gift");
  return GameData::Get().GetIconRewardsData().GetIconByType(rewards.front().Type);
}

}  // namespace

void StarChestStarsAnimator::SpawnEarnedStars(int count, int neededStars, Ref<Node> targetIcon,
                                              const Arrival& onFinished) {
  for (int i = 0; i < count; ++i) {
    Start(Fly(i, count, targetIcon, [onFinished, crashed = i >= neededStars] { onFinished(crashed); }));
  }
}

Task<> StarChestStarsAnimator::Fly(int index, int count, Ref<Node> targetIcon, Action onArrived) {
  co_await Seconds(kStarInterval * float(index + 1));
  SoundsSystem::Play(SoundIds::StarHub(index + 1));
  const Ref<Node> star = look::Icon(GetNode(), "icons/star", kStarSize).Scale(0);
  const float x = (float(index) - float(count - 1) / 2) * std::min(kStarSize, kFanWidth / float(count));
  tween::Scale(star, 1, 0.35f, Ease::OutBack);
  co_await tween::MoveAnchored(star, {x, 120 - std::abs(x) / 4}, 0.35f, Ease::OutBack);
  co_await Seconds(0.45f);
  tween::Scale(star, 0.5f, 0.4f, Ease::InQuad);
  co_await tween::Move(star, targetIcon->Position(), 0.4f, Ease::InBack);
  star->Destroy();
  onArrived();
}

void SpecialProgressBar::Build(Node& root) {
  const look::ProgressParts bar = look::ProgressBar(root, {580, 72}, look::White);
  _progressBar = bar.fill;
  _progressBarLbl = bar.label;
  _starIcon = look::Icon(bar.root, "icons/star", 120).Straddle(anchor::Left, -6, 6);
  const look::Widget plate =
      look::Box(bar.root, {116, 116}, look::CardBox(look::Cream, 58)).Straddle(anchor::Right);
  const look::Widget slot = look::CountedIcon(plate, "", "", 88).At(0, 4);
  _slot = slot;
  _slotNumber = slot;
  _starsAnimator = look::Group(root, "Stars").At(0, -700).Add<StarChestStarsAnimator>();
}

void SpecialProgressBar::Init(SeasonPassSystem& seasonPassSystem) {
  _seasonPassSystem = seasonPassSystem;
  _disposables.Clear();
  const auto watch = [this](const auto& property) {
    _disposables.Add(property.Stream().Skip(1).DelayFrames(1).Subscribe([this] { UpdateRewardIcon(); }));
  };
  watch(*seasonPassSystem.PremiumClaimed());
  watch(*seasonPassSystem.PremiumBought());
  watch(seasonPassSystem.Data()->RewardsMilestoneCountReactive());
  UpdateStats(false);
}

void SpecialProgressBar::UpdateStats(bool barCompleted) {
  if (barCompleted) SoundsSystem::Play("jingle_sublime");
  ShowStars(_seasonPassSystem->SpecialProgressBar(), _seasonPassSystem->StarsToFinishCurrentBar());
}

void SpecialProgressBar::ShowStars(int current, int total) {
  _currentStars = current;
  _totalStarsCount = total;
  UpdateRewardIcon();
  SetSeasonPassProgress(false);
}

void SpecialProgressBar::UpdateRewardIcon() {
  const SeasonPassSystem& seasonPass = *_seasonPassSystem;
  const bool showsTier = seasonPass.IsSeasonPassAvailable() && !seasonPass.IsBankUnlocked();
  const bool premium = _premiumLook || seasonPass.Data()->PremiumClaimed();
  look::Widget(_progressBar->GetNode()).Tint(premium ? look::Pink : look::Gold);
  _slot->SetSprite(SlotSprite(seasonPass));
  _slotNumber->SetTerm(showsTier ? std::to_string(seasonPass.RewardsMilestoneCount() + 1) : "");
}

void SpecialProgressBar::SetSeasonPassProgress(bool animated) {
  const bool isBank = _seasonPassSystem->IsBankUnlocked();
  _progressBar->GetNode().SetActive(!isBank);
  if (isBank) return _progressBarLbl->SetTerm(std::to_string(_currentStars));
  _progressBarLbl->SetTerm(fmt::format("{0} / {1}", _currentStars, _totalStarsCount));
  const float fill = _totalStarsCount > 0 ? math::Clamp01(float(_currentStars) / float(_totalStarsCount)) : 1;
  tween::KillAll(_progressBar);
  if (!animated) return _progressBar->SetFillAmount(fill);
  tween::Fill(_progressBar, fill, 0.25f);
}

void SpecialProgressBar::FakeEnd() {
  tween::KillAll(_progressBar);
  tween::Fill(_progressBar, 1, 0.5f);
}

void SpecialProgressBar::SetPremiumLook(bool premium) {
  _premiumLook = premium;
  UpdateRewardIcon();
}

void SpecialProgressBar::CheckEarnedStars(GameScoreSystem& gameScoreSystem, Action finishAnimationCallback) {
  const int stars = gameScoreSystem.StarsEarnedForLevel();
  gameScoreSystem.ResetScore();
  if (stars <= 0) return CallIfSet(finishAnimationCallback);
  _starsInFlight = stars;
  _finishAnimationCallback = std::move(finishAnimationCallback);
  _starsAnimator->SpawnEarnedStars(stars, _totalStarsCount - _currentStars, _starIcon,
                                   [this](bool crashed) { OnStarArrived(crashed); });
}

void SpecialProgressBar::OnStarArrived(bool crashed) {
  if (!crashed || _seasonPassSystem->IsBankUnlocked()) AddStar();
  SoundsSystem::Play("star_add_to_chest");
  if (--_starsInFlight == 0) CallIfSet(std::exchange(_finishAnimationCallback, nullptr));
}

void SpecialProgressBar::ShowMoreStars(int count) {
  _currentStars += count;
  tween::PunchScale(_starIcon, Vec3(1.2f), 0.25f);
  SetSeasonPassProgress(true);
}

void SpecialProgressBar::AddStar() {
  ShowMoreStars(1);
  Orvalis::ServiceLocator::GetService<HapticManager>()->ApplyHaptic(
      HapticManager::HapticDuration::HumanCounterUI);
  SoundsSystem::Play("meta_citizens_counter");
}
