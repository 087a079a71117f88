#pragma once

#include <limits>
#include <string>
#include <vector>

#include "economy/rewards/reward_definition.h"
#include "engine/animation/curve.h"
#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

class Archive;
class Image;
class Label;

// A reward, and the place in the world that it flies to.
struct AnimatedRewardData {
  static constexpr Vec3 kNoDestination{std::numeric_limits<float>::infinity()};

  RewardDefinition Reward;
  Vec3 Destination = kNoDestination;
};

// How rewards appear and fly, from tuning/AnimatedReward.json.
struct AnimatedRewardSettings {
  static const AnimatedRewardSettings& Get();
  void Fields(Archive& archive);

  float ItemsAppearRadius = 340;
  float ItemsAppearDirection = -1;
  float SpawnDelayInterval = 0.05f;
  float initialTextScale = 0.75f;
  float textPauseScaleTime = 2.25f;
  float textScaleTime = 0.75f;
  float flyingTime = 1;
  Curve flyScaleCurve = Curve::Constant(1);
  Curve flyAnimationCurve = Ease::Linear;
};

// One flying reward: it shows its icon and amount, flies along a bow, and destroys itself.
class AnimatedReward : public Component {
 public:
  static constexpr char kTemplate[] = "AnimatedReward";

  // Whether the kind has an icon.
  static bool ContainsReward(ERewardType type);

  void Build(Node& root);
  void Animate(Vec3 localPos, Vec3 destination, const RewardDefinition& reward, Action finishCallback);
  void SetText(const RewardDefinition& reward);
  void SetText(const std::string& text);

 private:
  Task<> Play(Vec3 destination, Action finishCallback);
  Task<> Fly(Vec3 destination);

  Ref<Image> _icon;
  Ref<Label> _amountLbl;
};

// Lays rewards out on a circle under a node and sends each on its way.
class AnimatedRewardsController {
 public:
  explicit AnimatedRewardsController(Node& rootTransform);
  // Ends when the last has arrived. NoAds is not shown; if any other kind has no icon, nothing is.
  Task<> SpawnAnimatedRewards(std::vector<AnimatedRewardData> rewards) const;

 private:
  Ref<Node> rootTransform;
};
