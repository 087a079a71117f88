#pragma once

#include <functional>
#include <vector>

#include "economy/rewards/reward_definition.h"
#include "engine/async/event.h"
#include "engine/scene/component.h"

class Animator;

// Shows the bought moves flying up to the launcher, then destroys itself.
class EGPExtraBalls : public Component {
 public:
  static constexpr char kTemplate[] = "EGPExtraBalls";
  static constexpr char kFruitsTemplate[] = "EGPExtraBallsFruits";

  void Build(Node& root, bool fruits = false);
  // The first is told how many seconds the balls go on arriving.
  void Init(std::function<void(float timeLeft)> onStartAddingBalls, Action onAnimationDone);

  // Events of the clip.
  void OnStartAddingBalls();
  void OnAnimationDone();

 private:
  Ref<Animator> _animator;
  float _timeLeftMultiplier = 1;
  Action _onAnimationDone;
  std::function<void(float)> _onStartAddingBalls;
};

// Shows the boosters that came with the moves, then destroys itself.
class EGPExtraPowerUps : public Component {
 public:
  static constexpr char kTemplate[] = "EGPExtraPowerUps";

  void Build(Node& root);
  void Init(const std::vector<RewardDefinition>& powerups, Action onAnimationDone);

  // An event of the clip.
  void OnAnimationDone();

 private:
  struct PowerUpIcon {
    ERewardType Type;
    Ref<Node> Icon;
  };

  std::vector<PowerUpIcon> _powerUpIcons;
  Action _onAnimationDone;
};
