/*
 * Makes the thief's figure and turns a tap on it into the feature's callback, with an arrow helper
 * that is added in the template, set up in Init and loses its icon when the thief is destroyed.
 */
#include "features/catch_thief/thief.h"

#include "city/art/people.h"
#include "city/overlays/arrow_helper.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"

namespace CityBuilder {
namespace {

void BuildThief(Node& root) {
  // The figure builder adds its character through this function, which is what makes the cast to
  // Thief below valid.
  const auto addThief = [](Node& node) -> Character& { return node.Add<Thief>(); };
  auto& thief = static_cast<Thief&>(art::BuildThiefFigure(root, Thief::kRunTrigger, addThief));
  thief.arrowHelper = root.Add<ArrowHelper>();
  thief.arrowHelper->offset = {0, 0.6f, 0};
}

}  // namespace

void Thief::RegisterTemplate() { templates::Register(kTemplate, BuildThief); }

void Thief::Init(DestinationSource source, CityController& cityController,
                 std::function<void(Ref<Thief>)> arrested, Action onArrowHelperClicked) {
  Character::Init(std::move(source), false, false, Vec3(0), 0);
  _arrestedCallback = std::move(arrested);
  arrowHelper->Init(cityController);
  arrowHelper->HelperIcon().Init(Sprite::Find("city/thief"), std::move(onArrowHelperClicked));
}

// A tap counts only while the feature leaves _canBeClickable on and once Init has set the
// callback.
void Thief::OnPointerClick(const PointerEvent& /*event*/) {
  if (_canBeClickable && _arrestedCallback) _arrestedCallback(*this);
}

void Thief::OnDestroyed() {
  if (arrowHelper) arrowHelper->DestroyIcon();
}

void Thief::WalkAnimation() {
  Animator& animator = animationController->GetAnimator();
  // A spawn trigger still pending could otherwise fire later and take over from the run.
  animator.ResetTrigger(kSpawnTrigger);
  animator.SetTrigger(kRunTrigger);
}

}  // namespace CityBuilder
