/*
 * Splits an amount over a limited number of icons and sends them, slightly scattered and one after
 * another, to a destination icon. SpawnEarnedRewards creates them and raises a shared counter,
 * which OnArrived lowers with a haptic and a sound for each landing.
 */
#include "ui/rewards/rewards_animation_inside_screen.h"

#include "core/services/service_locator.h"
#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "engine/engine.h"
#include "level/effects/haptic_manager.h"
#include "look/kit.h"
#include "look/projectiles.h"
#include "ui/tweens/mb_tween_animation.h"

void RewardsAnimationInsideScreen::SpawnEarnedRewards(int count, Vec3 screenStartPos,
                                                      UiRect& destinationIconTransform,
                                                      Action onAllAnimationFinished,
                                                      Action onEachAnimationFinished,
                                                      const Sprite& rewardSprite) {
  if (count <= 0) return;
  SoundsSystem::Play(SoundIds::CoinAppear);
  // If this component is gone when an icon lands, neither callback is called.
  const auto onArrived = [self = Ref(this), onAllAnimationFinished, onEachAnimationFinished] {
    if (self) self->OnArrived(onAllAnimationFinished, onEachAnimationFinished);
  };
  // The icons are children of the destination and fly to its origin, so the start must be in its
  // local space. A point that cannot be converted falls back to that origin.
  const Vec2 start = destinationIconTransform.ScreenToLocal(Vec2(screenStartPos)).value_or(Vec2(0));
  // Adding 1 keeps the share above zero, so the loop ends, and keeps the icons within
  // _maxElements. A count of 25 with 10 elements gives a share of 3: eight icons carry 3 and the
  // last carries 1.
  const int share = count / std::max(_maxElements, 1) + 1;
  float delay = 0;
  for (int left = count; left > 0; left -= share) {
    FlyingToTargetUIElement& icon = CreateIcon(destinationIconTransform.GetNode(), rewardSprite);
    icon.Amount = std::min(share, left);
    ++_flyingRewards;
    const Vec2 from = start + rng::Cosmetic().InsideUnitCircle() * _spawnPositionOffset;
    icon.FlyToTarget(onArrived, Vec3(from, 0), Vec3(0), _flyTime, delay, 0);
    delay += _delayBetweenElements;
  }
}

FlyingToTargetUIElement& RewardsAnimationInsideScreen::CreateIcon(Node& parent, const Sprite& sprite) {
  const look::Widget picture = look::Icon(parent, "icons/coin", 96);
  picture.Add<look::Spin>().degreesPerSecond = -240 * rng::Cosmetic().Range(0.7f, 1.3f);
  auto& icon = picture.Add<FlyingToTargetUIElement>();
  icon.image = picture;
  if (sprite) icon.image->SetSprite(sprite);
  return icon;
}

void RewardsAnimationInsideScreen::OnArrived(const Action& onAll, const Action& onEach) {
  Orvalis::ServiceLocator::GetService<HapticManager>()->ApplyHaptic(HapticManager::HapticDuration::UICounter);
  SoundsSystem::Play(SoundIds::CoinAdd);
  // Decided before onEach runs, since that callback may start another burst and raise the counter
  // again.
  const bool wasLast = --_flyingRewards == 0;
  if (_arrivedAnimation) _arrivedAnimation->SetEndState();
  CallIfSet(onEach);
  if (wasLast) CallIfSet(onAll);
}
