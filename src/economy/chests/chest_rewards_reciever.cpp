/*
 * Flies copies of reward icons along a curve to a receiver on a screen. A receiver waits for its
 * own screen to be activated, then subscribes to streams that all receivers share and picks the
 * kinds it accepts from each request. AnimateRewards gives the accepted icons growing delays, and
 * AnimateReward takes each one through wait, flight, sound and arrival event. The shared finish
 * signal follows when the last of them is done.
 */
#include "economy/chests/chest_rewards_reciever.h"

#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "core/tuning/game_data.h"
#include "core/tuning/tuning.h"
#include "core/utils/vector_extensions.h"
#include "engine/animation/animator.h"
#include "engine/data/archive.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "look/kit.h"
#include "ui/screens/ui_system.h"

Tween BezierPathAnimationCreator::StartBezierPathAnimation(Node& target, Vec3 destination) const {
  const Vec3 origin = target.Position();
  Vec3 side = VectorExtensions::GetNormalForVectorBetweenPointsXY(destination, origin);
  // Both control points use `side`, so they change sides together and the curve is mirrored as a
  // whole.
  if (randomizeNormal && rng::Value() <= 0.5f) side = -side;
  const auto controlPoint = [&](float along, float curvature) {
    // On a way of 10 units, `along` 0.5 and `curvature` 2 give a point 5 units on and 2 to the
    // side.
    Vec3 point = origin + (destination - origin) * math::Clamp01(along) + side * curvature;
    if (!keepOriginalZ) point.z = zOffset;
    return point;
  };
  return tween::Path(target, controlPoint(middlePointRelativePosition1, curvature1),
                     controlPoint(middlePointRelativePosition2, curvature2), destination, _animationTime)
      .Along(_animationCurve);
}

void BezierPathAnimationCreator::Fields(Archive& archive) {
  archive("_animationTime", _animationTime);
  archive("_animationCurve", _animationCurve);
  archive("curvature1", curvature1);
  archive("curvature2", curvature2);
  archive("middlePointRelativePosition1", middlePointRelativePosition1);
  archive("middlePointRelativePosition2", middlePointRelativePosition2);
  archive("keepOriginalZ", keepOriginalZ);
  archive("zOffset", zOffset);
  archive("randomizeNormal", randomizeNormal);
}

void ChestRewardIconSettings::Fields(Archive& archive) {
  archive("flyDelay", flyDelay);
  archive("rewardDelay", rewardDelay);
}

void ChestRewardIcon::Build(Node& root) {
  const look::Widget picture = look::Icon(look::Widget(root), "", 140);
  icon = picture;
  animator = root.Add<Animator>();
  animator->State("Idle");
  // Its 0.6 s match the default `_animationTime` of the flight; tuning that time does not change
  // this clip.
  animator->State("Fly", Clip().Scale(picture, {{0, 1}, {0.2f, 1.3f}, {0.6f, 0.6f}})).OnTrigger("Fly");
}

void ChestRewardIcon::PlayFlyAnimation() { animator->SetTrigger("Fly"); }

ChestRewardsReciever::Streams& ChestRewardsReciever::Shared() { return Global<Streams>(); }

void ChestRewardsReciever::OnCreated() {
  _waitingForScreen =
      UiPackage::UiSystem::OnScreenActivated().Subscribe([this](const Ref<UiPackage::UiScreen>& screen) {
        if (screen == GetNode().GetInParents<UiPackage::UiScreen>()) Listen();
      });
}

void ChestRewardsReciever::Listen() {
  // Ended first, so that the screen's next activation does not subscribe again and fly each icon
  // twice.
  _waitingForScreen.Dispose();
  Own(Shared().OnRewardsReceiver.Subscribe([this](const ChestRewardsRecieverList& list) {
    Start(AnimateRewards(list.RewardList, list.FlyDelay));
  }));
  Own(Shared().OnRewardReceiver.Subscribe(
      [this](const ImageNType& request) { Start(AnimateRewards({request}, 0)); }));
}

Task<> ChestRewardsReciever::AnimateRewards(std::vector<ImageNType> requests, float flyDelay) {
  const auto& settings = tuning::Get<ChestRewardIconSettings>("ChestRewardIconSettings");
  float delay = settings.flyDelay + flyDelay;
  std::vector<Task<>> flights;
  for (const ImageNType& request : requests) {
    // A refused kind adds no delay. With a `flyDelay` of 0.2 s, a `rewardDelay` of 0.1 s and no
    // delay from the list, accepted icons leave after 0.3, 0.4 and 0.5 s.
    if (std::ranges::find(_acceptedRewards, request.RewardType) == _acceptedRewards.end()) continue;
    delay += settings.rewardDelay;
    flights.push_back(AnimateReward(request, delay));
  }
  for (const Task<>& flight : flights) co_await flight;
  // Sent per receiver: two that each accept part of one list both send it.
  if (!flights.empty()) Shared().OnRewardAnimFinishes.OnNext();
}

Task<> ChestRewardsReciever::AnimateReward(ImageNType request, float delay) {
  const auto flying = Instantiate<ChestRewardIcon>(ChestRewardIcon::kTemplate, GetNode());
  if (request.Image) {
    // All that is needed from the image is read before the wait, so later changes to it do not
    // matter.
    flying->GetNode().SetPosition(request.Image->GetNode().Position());
    flying->Icon().SetSprite(request.Image->GetSprite());
    flying->Icon().GetRect().SetSize(request.Image->GetRect().Size());
  } else {
    flying->GetNode().SetPosition(request.Position);
    flying->Icon().SetSprite(GameData::Get().GetIconRewardsData().GetIconByType(request.RewardType));
  }

  co_await Seconds(delay);
  flying->PlayFlyAnimation();
  // The goal is read after the wait, so it is where the receiver stands when the flight starts.
  co_await tuning::Get<BezierPathAnimationCreator>("ChestRewardFlight")
      .StartBezierPathAnimation(flying->GetNode(), GetNode().Position());
  SoundsSystem::Play(SoundIds::ChestItemAddToStartButton);
  _onRewardArrived.Fire();
  flying->GetNode().Destroy();
}
