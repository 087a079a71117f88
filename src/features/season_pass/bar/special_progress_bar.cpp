/*
 * Draws a star bar and flies a level's stars into it. Label and fill come from currentStars and
 * _totalStarsCount, filled from the season pass system or with the caller's numbers.
 * CheckEarnedStars takes the stars from the score system and spawns them; each one pauses at a
 * gathering place, flies to the star icon and, on arrival, adds one if the bar had room. The last
 * arrival runs the finish callback. Init must come first, since redrawing reads the system it
 * stores.
 */
#include "features/season_pass/bar/special_progress_bar.h"

#include "core/services/service_locator.h"
#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/assets/templates.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "features/season_pass/season_pass_system.h"
#include "level/effects/haptic_manager.h"
#include "level/rules/score/game_score_system.h"
#include "look/kit.h"
#include "look/projectiles.h"
#include "ui/tweens/transform_tweens.h"

namespace {

constexpr float kStarInterval = 0.25f;
constexpr float kStarSize = 240;

// Where the stars of a level first gather, below the bar: the middle one highest, in the order they come.
constexpr std::array kStarPlaces{Vec2(-250, -560), Vec2(0, -500), Vec2(250, -560)};
// Matched to kStarPlaces by index, so the two arrays should keep the same length.
constexpr std::array kStarDelays{0.25f, 0.5f, 0.74f};

Sprite SlotSprite(const SeasonPassSystem& seasonPass) {
  // The order of the tests matters: an unlocked bank wins over a season being waited for, and only
  // then do rewards count.
  if (seasonPass.IsBankUnlocked()) {
    return Sprite::Find(seasonPass.Data()->PremiumBought() ? "icons/coins_large" : "icons/coins_bag");
  }
  if (seasonPass.IsSeasonPassWaitingNext()) return Sprite::Find("icons/lock");
  const std::vector<RewardDefinition> rewards = seasonPass.GetCurrentMilestoneRewards(true);
  // Season tiers show a plain gift. The empty test also protects the front() below.
  if (!seasonPass.IsPreSeason() || rewards.empty()) return Sprite::Find("icons/gift");
  return GameData::Get().GetIconRewardsData().GetIconByType(rewards.front().Type);
}

// A star of a won level: it pops up when its animator is switched on, and shrinks into the bar's star.
void BuildFlyingStar(Node& root) {
  look::Widget(root).Size(kStarSize);
  const look::Widget picture = look::Icon(root, "icons/star", kStarSize);
  auto& star = root.Add<FlyingToTargetUIElement>();
  star.image = picture;
  // Ends at a fifth of the size, so a star of 240 reaches the bar at 48.
  star.scaleCurve = Curve{{0, 1}, {0.2f, 1.1f, Ease::OutQuad}, {1, 0.2f, Ease::InQuad}};
  star.animationCurve = Ease::InBack;
  auto& animator = root.Add<Animator>();
  animator.State("Appear",
                 Clip().Active(picture, {{0, true}}).Scale(picture, {{0, 0}, {0.35f, 1, Ease::OutBack}}));
  // With the animator off and the picture hidden, the star stays invisible through its delay;
  // ShowStar switches the animator on, and the clip's first key reveals the picture.
  animator.SetEnabled(false);
  picture.Hidden();
}

}  // namespace

void StarChestStarsAnimator::RegisterTemplates() { templates::Register(kStarTemplate, BuildFlyingStar); }

void StarChestStarsAnimator::OnCreated() {
  if (const Ref<UiRect> rect = GetNode().Get<UiRect>()) uiCamera = rect->GetCamera();
}

Vec3 StarChestStarsAnimator::ToLocal(Vec3 world) const {
  // Without a camera every position becomes the origin, which is why SpawnEarnedStars looks for
  // one again before converting.
  if (!uiCamera) return Vec3(0);
  const Vec2 screen(uiCamera->WorldToScreen(world));
  return Vec3(UiRect::Of(GetNode()).ScreenToLocal(screen).value_or(Vec2(0)), 0);
}

void StarChestStarsAnimator::SpawnEarnedStars(int count, int neededStars, Ref<Node> targetIcon,
                                              const Arrival& onFinished) {
  // An animator made outside a canvas takes the camera of the one it has joined since.
  if (!uiCamera) OnCreated();
  const Vec3 target = ToLocal(targetIcon->Position());
  for (int i = 0; i < count; ++i) {
    const Ref<FlyingToTargetUIElement> star =
        Instantiate<FlyingToTargetUIElement>(toTargetUIElementTemplate, GetNode().Parent());
    if (!star) {
      logging::Error("No flying star template \"{}\"", toTargetUIElementTemplate);
      // A star that cannot be made still reports its arrival, or the count of stars in flight
      // would never reach zero and the finish callback would not run.
      onFinished(i >= neededStars);
      continue;
    }
    star->GetNode().SetActive(true);
    star->NeedDestroyOnDisable = true;
    // Stars beyond the bar's end arrive as crashed. With 2 needed and 3 earned, indexes 0 and 1
    // fill the bar and index 2 crashes.
    ShowStar(i, *star, target, [onFinished, crashed = i >= neededStars] { onFinished(crashed); });
  }
}

// The first move, from the common spawn point to the star's own place; the flight follows when it ends.
void StarChestStarsAnimator::ShowStar(int index, FlyingToTargetUIElement& star, Vec3 target,
                                      Action onArrived) {
  UiRect& rect = UiRect::Of(star.GetNode());
  if (initialSpawnTransform) rect.SetAnchoredPosition(Vec2(ToLocal(initialSpawnTransform->Position())));
  // A star without a place of its own, such as a fourth one, goes to the converted world origin
  // with no delay.
  const bool hasPlace = index < std::ssize(starSpawnTransforms) && starSpawnTransforms[index];
  const Vec3 goal = ToLocal(hasPlace ? starSpawnTransforms[index]->Position() : Vec3(0));
  const float delay = index < std::ssize(starsAnimationDelay) ? starsAnimationDelay[index] : 0;

  auto& move = ZUVududo::MBTweenPosition::MoveToUI(rect, goal, starsInitialAnimationTime, delay);
  move.easingMethod = ZUVududo::EasingMethod::Curve;
  move.curve = showAnimationPositionCurve;
  move.SetBeginStateImmediately();
  move.SetEndState(delay, starsInitialAnimationTime);
  // The flight's settings are copied and the animator itself is not captured, so a star already on
  // its way does not depend on it.
  move.OnCompleteAction = [star = Ref<FlyingToTargetUIElement>(star), target, onArrived,
                           delay = starsFlyAnimationDelay, time = starsFlyAnimationTime] {
    if (!star) return;
    const Vec3 from(UiRect::Of(star->GetNode()).AnchoredPosition(), 0);
    star->FlyToTarget(onArrived, from, target, time, delay, 3);
  };
  if (const Ref<Animator> animator = star.GetNode().Get<Animator>()) {
    // Waits as long as the move does, so the star pops up just as it sets off. Rebind starts the
    // clip from its beginning.
    Own(timers::After(delay, [animator] {
      if (!animator) return;
      animator->SetEnabled(true);
      animator->Rebind();
    }));
  }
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
  // Icon and number are two components of the same widget.
  _slotNumber = slot;

  const look::Widget stars = look::Group(root, "Stars").Fill();
  _starsAnimator = stars.Add<StarChestStarsAnimator>();
  // Stars start far below the bar and rise to their places, whose lowest is at -560.
  _starsAnimator->initialSpawnTransform = look::Group(stars, "Spawn", {0, 0}).At(0, -760);
  for (const Vec2& place : kStarPlaces) {
    _starsAnimator->starSpawnTransforms.emplace_back(
        look::Group(stars, "Place", {0, 0}).At(place.x, place.y));
  }
  _starsAnimator->starsAnimationDelay.assign(kStarDelays.begin(), kStarDelays.end());
  _starsAnimator->toTargetUIElementTemplate = StarChestStarsAnimator::kStarTemplate;
}

// May be called again, as SeasonPassBar does when a season ends: the old subscriptions are cleared
// first and the bar's length is read anew.
void SpecialProgressBar::Init(SeasonPassSystem& seasonPassSystem) {
  _seasonPassSystem = seasonPassSystem;
  _disposables.Clear();
  UpdateRewardIcon();
  const auto watch = [this](const auto& property) {
    // The first value is skipped because the icon has just been drawn. The frame's delay lets the
    // other changes of the same step land before the icon is chosen.
    _disposables.Add(property.Stream().Skip(1).DelayFrames(1).Subscribe([this] { UpdateRewardIcon(); }));
  };
  watch(*seasonPassSystem.PremiumClaimed());
  watch(*seasonPassSystem.PremiumBought());
  watch(seasonPassSystem.Data()->RewardsMilestoneCountReactive());
  _totalStarsCount = seasonPassSystem.StarsToFinishCurrentBar();
  currentStars.SetValue(seasonPassSystem.SpecialProgressBar());
  targetStars.SetValue(_totalStarsCount);
  SetSeasonPassProgress(false);
}

void SpecialProgressBar::UpdateStats(bool barCompleted) {
  if (barCompleted) {
    // The length is read again only for a completed bar; otherwise the redraw keeps the one
    // already shown.
    _totalStarsCount = _seasonPassSystem->StarsToFinishCurrentBar();
    SoundsSystem::Play("jingle_sublime");
  }
  currentStars.SetValue(_seasonPassSystem->SpecialProgressBar());
  targetStars.SetValue(_totalStarsCount);
  UpdateRewardIcon();
  SetSeasonPassProgress(false);
}

void SpecialProgressBar::SetCurrentState() {
  currentStars.SetValue(_seasonPassSystem->SpecialProgressBar());
  targetStars.SetValue(_seasonPassSystem->StarsToFinishCurrentBar());
  UpdateRewardIcon();
  SetSeasonPassProgress(false);
}

// Shows the caller's numbers, while the icon and the bank state still come from the system.
void SpecialProgressBar::ShowStars(int current, int total) {
  currentStars.SetValue(current);
  _totalStarsCount = total;
  targetStars.SetValue(total);
  UpdateRewardIcon();
  SetSeasonPassProgress(false);
}

void SpecialProgressBar::UpdateRewardIcon() {
  const SeasonPassSystem& seasonPass = *_seasonPassSystem;
  const bool showsTier = seasonPass.IsSeasonPassAvailable() && !seasonPass.IsBankUnlocked();
  const bool premium = _premiumLook || seasonPass.Data()->PremiumClaimed();
  look::Widget(_progressBar->GetNode()).Tint(premium ? look::Pink : look::Gold);
  _slot->SetSprite(SlotSprite(seasonPass));
  // Tiers are counted from one on screen: with 4 milestones passed the slot reads 5. Outside a
  // running season, or with the bank open, it stays blank.
  _slotNumber->SetTerm(showsTier ? std::to_string(seasonPass.RewardsMilestoneCount() + 1) : "");
}

void SpecialProgressBar::SetSeasonPassProgress(bool animated) {
  const bool isBank = _seasonPassSystem->IsBankUnlocked();
  _progressBar->GetNode().SetActive(!isBank);
  // A bank has no end to fill towards, so the fill is hidden and the label shows the star count
  // alone.
  if (isBank) return _progressBarLbl->SetTerm(std::to_string(currentStars.Value()));
  _progressBarLbl->SetTerm(fmt::format("{0} / {1}", currentStars.Value(), _totalStarsCount));
  // 3 of 12 stars give 0.25 and 15 of 12 are held at 1. A length of 0 counts as full, which avoids
  // dividing by it.
  const float fill =
      _totalStarsCount > 0 ? math::Clamp01(float(currentStars.Value()) / float(_totalStarsCount)) : 1;
  // A fill still running from an earlier star would otherwise go on writing over the new value.
  tween::KillAll(_progressBar);
  if (!animated) return _progressBar->SetFillAmount(fill);
  tween::Fill(_progressBar, fill, 0.25f);
}

// Only the picture is filled here; UpdateStats then draws the system's real numbers, so the saved
// side should have moved on within the half second.
void SpecialProgressBar::FakeEndProgress() {
  tween::KillAll(_progressBar);
  tween::Fill(_progressBar, 1, 0.5f).OnComplete([bar = Ref<SpecialProgressBar>(this)] {
    if (bar) bar->UpdateStats(true);
  });
}

void SpecialProgressBar::SetPremiumLook(bool premium) {
  _premiumLook = premium;
  UpdateRewardIcon();
}

void SpecialProgressBar::CheckEarnedStars(GameScoreSystem& gameScoreSystem, Action finishAnimationCallback) {
  _finishAnimationCallback = std::move(finishAnimationCallback);
  const int stars = gameScoreSystem.StarsEarnedForLevel();
  // The score is reset only after the stars are read, so the same level cannot pay them twice.
  gameScoreSystem.ResetScore();
  // With nothing to fly the callback runs at once, because the home screen waits for it.
  if (stars <= 0) return CallIfSet(std::exchange(_finishAnimationCallback, nullptr));
  // Set before spawning, since a missing template reports arrivals from inside the spawn loop.
  _starsInFlight = stars;
  Start(PlayStarSounds(stars));
  // The room left is fixed at this moment, so stars landing later do not change which ones crash.
  _starsAnimator->SpawnEarnedStars(stars, targetStars.Value() - currentStars.Value(), _starIcon,
                                   [this](bool crashed) { OnStarArrived(crashed); });
}

// Three stars sound at 0.25, 0.5 and 0.75 s, in step with the delays at which they appear.
Task<> SpecialProgressBar::PlayStarSounds(int count) {
  for (int star = 1; star <= count; ++star) {
    co_await Seconds(kStarInterval);
    SoundsSystem::Play(SoundIds::StarHub(star));
  }
}

void SpecialProgressBar::OnStarArrived(bool crashed) {
  // A bank accepts every star; a normal bar drops those past its end, though they still sound and
  // count as landed.
  if (!crashed || _seasonPassSystem->IsBankUnlocked()) AddStar();
  SoundsSystem::Play("star_add_to_chest");
  if (--_starsInFlight == 0) CallIfSet(std::exchange(_finishAnimationCallback, nullptr));
}

// Changes the shown count only. The season pass system keeps its own, which the next UpdateStats
// or SetCurrentState draws.
void SpecialProgressBar::ShowMoreStars(int count) {
  currentStars.SetValue(currentStars.Value() + count);
  BounceStarIcon();
  SetSeasonPassProgress(true);
}

void SpecialProgressBar::BounceStarIcon() {
  // Stars can land faster than the 0.25 s bounce, and a second punch on a scaled icon would start
  // from the wrong size.
  if (_tweener.IsActive()) return;
  _tweener = tween::PunchScale(_starIcon, Vec3(1.2f), 0.25f);
}

void SpecialProgressBar::AddStar() {
  ShowMoreStars(1);
  Orvalis::ServiceLocator::GetService<HapticManager>()->ApplyHaptic(
      HapticManager::HapticDuration::HumanCounterUI);
  SoundsSystem::Play("meta_citizens_counter");
}
