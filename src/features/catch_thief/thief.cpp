#include "features/catch_thief/thief.h"

#include "city/overlays/arrow_helper.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"

namespace CityBuilder {

void Thief::Init(DestinationSource source, CityController& cityController,
                 std::function<void(Ref<Thief>)> arrested, Action onArrowHelperClicked) {
  Character::Init(std::move(source), false, false, Vec3(0), 0);
  _arrestedCallback = std::move(arrested);
  arrowHelper->Init(cityController);
  arrowHelper->HelperIcon().Init(Sprite::Find("city/thief"), std::move(onArrowHelperClicked));
}

void Thief::OnPointerClick(const PointerEvent& /*event*/) {
  if (_canBeClickable && _arrestedCallback) _arrestedCallback(*this);
}

void Thief::OnDestroyed() {
  if (arrowHelper) arrowHelper->DestroyIcon();
}

void Thief::WalkAnimation() {
  Animator& animator = animationController->GetAnimator();
  animator.ResetTrigger(kSpawnTrigger);
  animator.SetTrigger(kRunTrigger);
}

}  // namespace CityBuilder
