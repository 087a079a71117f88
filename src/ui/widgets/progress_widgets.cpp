/*
 * Holds the moving parts of rewards and progress: a resource that flies to a counter, a star that
 * fills, and a level-up screen. SpawnResource starts a coroutine that first pops the icon out,
 * then flies it along a curve, reports its arrival and destroys the node. The star and the screen
 * keep a small flag each, which decides whether a call or a tap has an effect.
 */
#include "ui/widgets/progress_widgets.h"

#include "core/services/service_locator.h"
#include "core/sound/sound_ids.h"
#include "core/sound/sounds_system.h"
#include "core/utils/bezier.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "level/effects/haptic_manager.h"
#include "look/kit.h"
#include "ui/tweens/tween_setup.h"

void ResourceUi::Build(Node& root) { icon = look::Icon(root, "", 96); }

void ResourceUi::SpawnResource(Sprite resourceSprite, Node& finish, float flyDelay, int resourcesToCarry,
                               float scaleMultiplier, Action onFinish,
                               std::function<void(ResourceUi&)> onFinishResource) {
  _resourceAmount = resourcesToCarry;
  // From here on local positions are measured from the counter, so the flight can simply end at
  // zero.
  GetNode().SetParent(finish);
  icon->SetSprite(std::move(resourceSprite));
  const float scale = rng::Cosmetic().Range(minMaxScale.x, minMaxScale.y) * scaleMultiplier;
  Start(Fly(scale, flyDelay, std::move(onFinish), std::move(onFinishResource)));
}

Task<> ResourceUi::PopOut(float scale) {
  RandomStream& random = rng::Cosmetic();
  const Vec3 start = GetNode().LocalPosition();
  const float distance = random.Range(minMaxInitialDistance.x, minMaxInitialDistance.y);
  // Turns the up vector by a random angle about z, which gives any direction in the plane, 60 to
  // 180 units long by default.
  const Vec3 offset = math::AngleAxis(random.Range(0.f, 360.f), axis::Forward) * axis::Up * distance;
  for (float elapsed = 0; elapsed < initialMovementTime; elapsed += frame::Delta()) {
    const float progress = initialMovementCurve.Evaluate(elapsed / initialMovementTime);
    GetNode().SetLocalPosition(start + offset * math::Clamp01(progress));
    // Full size is reached at a progress of 0.2, well before the movement ends.
    GetNode().SetLocalScale(scale * math::Clamp01(5 * progress));
    co_await NextFrame();
  }
  // The loop stops without drawing the final step, so the exact end is set here; Fly starts from
  // it.
  GetNode().SetLocalPosition(start + offset);
}

Task<> ResourceUi::Fly(float scale, float flyDelay, Action onFinish,
                       std::function<void(ResourceUi&)> onFinishResource) {
  co_await PopOut(scale);
  const Vec3 start = GetNode().LocalPosition();
  // The control point lies 10% to 90% of the way out from the counter, then moves sideways by
  // `bend`. A start of (300, 0) with a factor of 0.5 gives (150, 0); its side direction is (0,
  // -1), so a bend of 100 makes it (150, -100).
  Vec3 middle = start * rng::Cosmetic().Range(0.1f, 0.9f);
  const float bend = rng::Cosmetic().Range(-maxOffsetDeviation, maxOffsetDeviation);
  middle += math::Normalized(Vec3(middle.y, -middle.x, 0)) * bend;
  const float duration = flyTime + flyDelay;
  for (float elapsed = 0; elapsed < duration; elapsed += frame::Delta()) {
    const float progress = movementCurve.Evaluate(elapsed / duration);
    GetNode().SetLocalPosition(Bezier::GetPoint(start, middle, Vec3(0), progress));
    GetNode().SetLocalScale(scale * sizeOverTime.Evaluate(progress));
    co_await NextFrame();
  }
  GetNode().SetLocalPosition(Vec3(0));
  Orvalis::ServiceLocator::GetService<HapticManager>()->ApplyHaptic(HapticManager::HapticDuration::UICounter);
  // Both listeners run before the node is destroyed, as the first is given this object.
  CallIfSet(onFinishResource, *this);
  CallIfSet(onFinish);
  GetNode().Destroy();
}

StarIcon& StarIcon::AddTo(Node& parent, float size) {
  const look::Widget empty = look::Icon(parent, "icons/star_empty", size);
  StarIcon& star = empty.Add<StarIcon>();
  // The full star lies on the empty one and is scaled from 0, so the begin state leaves just the
  // empty star visible.
  star.showStarAnimation =
      ui_tween::Sequence(ui_tween::Scale(look::Icon(empty, "icons/star", size), 0, 1, 0.35f));
  star.SetFull(false);
  return star;
}

void StarIcon::SetFull(bool full) {
  // Emptying resets the star each time, but filling one that is already full returns early, so the
  // sound is not repeated.
  const bool wasFull = std::exchange(_isFull, full);
  if (!full) return showStarAnimation->SetBeginStateImmediately();
  if (wasFull) return;
  showStarAnimation->SetEndState();
  SoundsSystem::Play(SoundIds::ProgressStar);
}

void LevelUpUi::Build(Node& root) {
  const look::PopupParts popup = BuildPopup(root, "ID_NEW_LEVEL_REACHED");
  popup.close.Hidden();
  const look::Widget star = look::Icon(popup.body, "icons/star", 380);
  look::Glow(star, 560);
  _levelLbl = look::Title(star, "", 120).At(0, -10);
  look::Button(popup.footer, "Continue", look::Green, "ID_CONTINUE").OnClick([this] { OnContinueButton(); });
}

void LevelUpUi::Init(int level) {
  _levelLbl->SetText(std::to_string(level));
  _continueButtonEnable = false;
  // The button is locked again at each Init, and opens after `_waitTime`. Keeping the subscription
  // in a member lets a second Init replace the earlier wait.
  _waiting = timers::After(_waitTime, [this] { _continueButtonEnable = true; });
}

void LevelUpUi::OnContinueButton() {
  if (_continueButtonEnable) OnContinueButtonEvent.Fire();
}
