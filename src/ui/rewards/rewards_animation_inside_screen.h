#pragma once

#include "engine/async/event.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class FlyingToTargetUIElement;
class UiRect;

namespace ZUVududo {
class MBTweenAnimation;
}

// Bursts small icons from a point into an icon of the same screen, each carrying a part of an amount.
class RewardsAnimationInsideScreen : public Component {
 public:
  // A count below 1 calls neither callback. Without a sprite the icons are coins.
  void SpawnEarnedRewards(int count, Vec3 screenStartPos, UiRect& destinationIconTransform,
                          Action onAllAnimationFinished, Action onEachAnimationFinished = nullptr,
                          const Sprite& rewardSprite = {});

  // Set in the template.
  float _flyTime = 0.6f;
  float _delayBetweenElements = 0.06f;
  float _spawnPositionOffset = 120;
  int _maxElements = 10;
  Ref<ZUVududo::MBTweenAnimation> _arrivedAnimation;  // Optional.

 private:
  static FlyingToTargetUIElement& CreateIcon(Node& parent, const Sprite& sprite);
  void OnArrived(const Action& onAll, const Action& onEach);

  int _flyingRewards = 0;
};
