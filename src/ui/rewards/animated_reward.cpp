/*
 * Lays rewards out on a circle, starts them one after another and flies each along a curve to its
 * destination. SpawnAnimatedRewards filters the list and gives every remaining reward a place and
 * a delay. Spawn then waits, creates the AnimatedReward and suspends until its finish callback
 * completes a Completion. Inside the reward, Animate sets the position, icon and text before Play
 * runs the label's tweens and awaits Fly. Times, scales and curves are read from
 * AnimatedRewardSettings.
 */
#include "ui/rewards/animated_reward.h"

#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "core/tuning/tuning.h"
#include "core/utils/bezier.h"
#include "core/utils/string_extensions.h"
#include "economy/rewards/reward_text.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/assets/templates.h"
#include "engine/engine.h"
#include "look/clips.h"
#include "look/kit.h"

namespace {

Sprite IconOf(ERewardType type) { return GameData::Get().GetIconRewardsData().GetIconByType(type); }

// The path bows to the side by half its length.
Vec3 ControlPoint(Vec3 from, Vec3 to) {
  // Swapping x and y and negating one turns the path by a quarter, which gives the sideways
  // direction. From (0, 0) to (0, 100) the control point is at x = 50 and at a random y between 30
  // and 70.
  const Vec3 way = to - from;
  return from + way * rng::Cosmetic().Range(0.3f, 0.7f) + Vec3(way.y, -way.x, 0) * 0.5f;
}

// The parameters are taken by value because the coroutine goes on after the caller's loop and
// vector are gone. If the root disappears during the delay, the task ends without creating
// anything.
Task<> Spawn(Ref<Node> root, AnimatedRewardData data, Vec3 place, float delay) {
  co_await Seconds(delay);
  if (!root) co_return;
  // Place is local to the root while Fly works in world positions, so a missing destination
  // becomes the world position of the place itself, and the reward ends where it appeared.
  const Vec3 destination =
      data.Destination == AnimatedRewardData::kNoDestination ? root->TransformPoint(place) : data.Destination;
  const Completion<> arrived;
  Instantiate<AnimatedReward>(AnimatedReward::kTemplate, root)
      ->Animate(place, destination, data.Reward, [arrived] { arrived.Complete(); });
  co_await arrived;
}

}  // namespace

const AnimatedRewardSettings& AnimatedRewardSettings::Get() {
  return tuning::Get<AnimatedRewardSettings>("AnimatedReward");
}

void AnimatedRewardSettings::Fields(Archive& archive) {
  archive("_itemsAppearRadius", ItemsAppearRadius);
  archive("_itemsAppearDirection", ItemsAppearDirection);
  archive("_spawnDelayInterval", SpawnDelayInterval);
  archive("_initialTextScale", initialTextScale);
  archive("_textPauseScaleTime", textPauseScaleTime);
  archive("_textScaleTime", textScaleTime);
  archive("_flyingTime", flyingTime);
  archive("_flyScaleCurve", flyScaleCurve);
  archive("_flyAnimationCurve", flyAnimationCurve);
}

bool AnimatedReward::ContainsReward(ERewardType type) {
  return GameData::Get().GetIconRewardsData().GetIconRewardByType(type) != nullptr;
}

void AnimatedReward::Build(Node& root) {
  look::Widget(root).Size(220);
  const look::Widget icon = look::Icon(root, "", 220);
  look::Glow(icon);
  clips::Play(icon, clips::PopIn(icon));
  _icon = icon->Get<Image>();
  // Scale 0 lets the first tween in Play grow the label from nothing.
  _amountLbl = look::Title(root, "", 104).At(0, -140).Scale(0);
}

void AnimatedReward::Animate(Vec3 localPos, Vec3 destination, const RewardDefinition& reward,
                             Action finishCallback) {
  GetNode().SetLocalPosition(localPos).SetActive(true);
  _icon->SetSprite(IconOf(reward.Type));
  SetText(reward);
  Start(Play(destination, std::move(finishCallback)));
}

void AnimatedReward::SetText(const RewardDefinition& reward) {
  // Hidden first, so that a pass or an amount of 0 leaves no label; the string overload switches
  // it on again.
  _amountLbl->GetNode().SetActive(false);
  const bool isPass = reward.Type == ERewardType::SeasonPass || reward.Type == ERewardType::SeasonPassClaimed;
  if (reward.Amount > 0 && !isPass) SetText(StringExtensions::GetTextFromReward(reward));
}

void AnimatedReward::SetText(const std::string& text) {
  _amountLbl->SetTerm(text);
  _amountLbl->GetNode().SetActive(true);
}

Task<> AnimatedReward::Play(Vec3 destination, Action finishCallback) {
  const AnimatedRewardSettings& settings = AnimatedRewardSettings::Get();
  tween::Scale(_amountLbl->GetNode(), settings.initialTextScale, settings.textScaleTime);
  // The pause runs from the same moment as the growing tween, which is not awaited. With the
  // default settings the label grows for 0.75 s and stands for 1.5 s, then shrinks while the
  // reward flies.
  co_await Seconds(settings.textPauseScaleTime);
  tween::Scale(_amountLbl->GetNode(), 0, settings.textScaleTime);
  co_await Fly(destination);
  SoundsSystem::Play(SoundIds::ChestItemAddToStartButton);
  // The node is given up before the callback runs, so the callback must not rely on this reward.
  GetNode().Destroy();
  CallIfSet(finishCallback);
}

Task<> AnimatedReward::Fly(Vec3 destination) {
  const Vec3 from = GetNode().Position();
  const Vec3 control = ControlPoint(from, destination);
  const AnimatedRewardSettings& settings = AnimatedRewardSettings::Get();
  // Linear easing passes plain progress on, so the two curves in the settings alone shape the
  // motion and the scale.
  co_await tween::Run(this, settings.flyingTime, Ease::Linear, [=, this, &settings](float time) {
    GetNode().SetPosition(
        Bezier::GetPoint(from, control, destination, settings.flyAnimationCurve.Evaluate(time)));
    GetNode().SetLocalScale(settings.flyScaleCurve.Evaluate(time));
  });
}

AnimatedRewardsController::AnimatedRewardsController(Node& root) : rootTransform(root) {}

Task<> AnimatedRewardsController::SpawnAnimatedRewards(std::vector<AnimatedRewardData> rewards) const {
  std::erase_if(rewards,
                [](const AnimatedRewardData& data) { return data.Reward.Type == ERewardType::NoAds; });
  const auto canShow = [](const AnimatedRewardData& data) {
    return AnimatedReward::ContainsReward(data.Reward.Type);
  };
  // NoAds has to be erased before this check, or it could hold back the whole set. An empty list
  // passes and skips the loop, so the division by its size is never reached with zero.
  if (!std::ranges::all_of(rewards, canShow)) return {};

  const AnimatedRewardSettings& settings = AnimatedRewardSettings::Get();
  // A single reward appears in the middle instead of at the top of the circle.
  const float radius = rewards.size() > 1 ? settings.ItemsAppearRadius : 0;
  std::vector<AnyTask> flights;
  for (const AnimatedRewardData& data : rewards) {
    const auto index = static_cast<float>(flights.size());
    // With four rewards and the default direction of -1, the angles are 0, -90, -180 and -270
    // degrees, and the delays grow by 0.05 s each.
    const float degrees = 360 * index / static_cast<float>(rewards.size()) * settings.ItemsAppearDirection;
    const Vec3 place = math::Euler({0, 0, degrees}) * axis::Up * radius;
    flights.push_back(Spawn(rootTransform, data, place, settings.SpawnDelayInterval * index));
  }
  return WhenAll(std::move(flights));
}
