#pragma once

#include <vector>

#include "core/rewards/reward_type.h"
#include "engine/animation/tween.h"
#include "engine/async/reactive.h"
#include "engine/scene/component.h"

class Animator;
class Archive;
class Image;

// A tuning asset: a flight along a curve that bends sideways.
struct BezierPathAnimationCreator {
  Tween StartBezierPathAnimation(Node& target, Vec3 destination) const;
  void Fields(Archive& archive);

  float _animationTime = 0.6f;
  Curve _animationCurve = Ease::InOutQuad;
  // How far each control point lies to the left of the way, in world units, and how far along it.
  float curvature1 = 0;
  float curvature2 = 0;
  float middlePointRelativePosition1 = 0.5f;
  float middlePointRelativePosition2 = 0.5f;
  // Off, both control points lie at the depth `zOffset`.
  bool keepOriginalZ = true;
  float zOffset = 0;
  bool randomizeNormal = false;
};

// The flying copy of a reward's icon.
class ChestRewardIcon : public Component {
 public:
  static constexpr char kTemplate[] = "ChestRewardIcon";

  void Build(Node& root);
  Image& Icon() const { return *icon; }
  void PlayFlyAnimation();

 private:
  Ref<Image> icon;
  Ref<Animator> animator;
};

// A tuning asset: the seconds before every flight, and between those of a list.
struct ChestRewardIconSettings {
  float flyDelay = 0;
  float rewardDelay = 0;

  void Fields(Archive& archive);
};

// A place on a screen that reward icons fly to. It takes requests once its screen has come to the top.
class ChestRewardsReciever : public Component {
 public:
  // An icon to fly: a copy of an image, or the kind's own icon from a place in the world.
  struct ImageNType {
    ImageNType(ERewardType type, Ref<::Image> image) : RewardType(type), Image(image) {}
    ImageNType(ERewardType type, Vec3 position) : RewardType(type), Position(position) {}

    ERewardType RewardType;
    Ref<::Image> Image;
    Vec3 Position{0};
  };
  struct ChestRewardsRecieverList {
    std::vector<ImageNType> RewardList;
    float FlyDelay = 0;
  };
  // Shared by all receivers. A request of which nothing is accepted never finishes.
  struct Streams {
    Subject<ChestRewardsRecieverList> OnRewardsReceiver;
    Subject<ImageNType> OnRewardReceiver;
    Subject<> OnRewardAnimFinishes;
  };
  static Streams& Shared();

  explicit ChestRewardsReciever(std::vector<ERewardType> acceptedRewards)
      : _acceptedRewards(std::move(acceptedRewards)) {}

  void OnCreated() override;

  Event<> _onRewardArrived;

 private:
  void Listen();
  Task<> AnimateRewards(std::vector<ImageNType> requests, float flyDelay);
  Task<> AnimateReward(ImageNType request, float delay);

  std::vector<ERewardType> _acceptedRewards;
  Subscription _waitingForScreen;
};
