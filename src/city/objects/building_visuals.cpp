/*
 * Runs the animation, highlight and effects of a building's model. Init gathers the moving parts
 * and starts the idle loops; Spawn turns the model into a highlighted, still preview, and Place
 * ends that with a landing effect and goes back to idle a frame later. BuildingVisuals, at the
 * model's root, switches all animators and renderers together, which lets a pool hide a model
 * without deactivating its node.
 */
#include "city/objects/building_visuals.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/render/particle_system.h"
#include "look/animation/animator_wrapper.h"

namespace {

constexpr ShaderId HighlightProperty = "_Highlight";
constexpr float kEffectSeconds = 3;

}  // namespace

void BuildingAnimatorController::Init() {
  _animatorAutoPlay = GetNode().Get<AnimatorAutoPlay>();
  _otherAnimators = GetNode().GetAllInChildren<AnimatorAutoPlay>();
  // The search of the children can also return the node's own player, which PlayIdle starts
  // separately.
  std::erase(_otherAnimators, _animatorAutoPlay);
  _particleSystems = GetNode().GetAllInChildren<ParticleSystem>();
  PlayIdle();
}

// One offset for all the parts keeps them in step with each other, and out of step with other buildings.
void BuildingAnimatorController::PlayIdle() {
  const float offset = rng::Cosmetic().Value();
  if (_animatorAutoPlay) _animatorAutoPlay->PlayAutoAnimFromBuilding(offset);
  // The parts are enabled, and the character nodes activated, before their animations are started
  // below.
  ShowFxNAnimations(true);
  for (const Ref<AnimatorAutoPlay>& part : _otherAnimators) part->PlayAutoAnimFromBuilding(offset);
}

void BuildingAnimatorController::ShowFxNAnimations(bool active) {
  for (const Ref<AnimatorAutoPlay>& part : _otherAnimators) {
    part->SetEnabled(active);
    // Parts with "character" in their node's name disappear altogether while inactive; the others
    // just stop moving.
    if (part->GetNode().Name().find("character") != std::string::npos) part->GetNode().SetActive(active);
  }
  for (const Ref<ParticleSystem>& particles : _particleSystems) {
    if (active) {
      particles->Play();
    } else {
      // Clear removes the particles already in the air, Stop keeps new ones from coming.
      particles->Clear();
      particles->Stop();
    }
  }
}

void BuildingAnimatorController::Spawn() {
  SetHighlight(1);
  ShowFxNAnimations(false);
  // A negative x scale means the model is mirrored, which has a trigger of its own.
  Fire(GetNode().LocalScale().x < 0 ? BuildingParameters::SpawnReverse : BuildingParameters::Spawn);
}

void BuildingAnimatorController::Place(std::string effect) {
  Start(PlaceRoutine(spawnFxOverride.empty() ? std::move(effect) : spawnFxOverride));
}

// The effect's name is taken by value, so the coroutine owns its copy after Place has returned.
Task<> BuildingAnimatorController::PlaceRoutine(std::string effect) {
  SetHighlight(0);
  Fire(BuildingParameters::Place);
  // The effect hangs on the building's parent, so it neither takes on the building's scale nor
  // goes away with it. Without a template there is no effect, and the rest goes on.
  if (const Ref<Node> fx = Instantiate(effect, GetNode().Position(), Quat(1, 0, 0, 0), GetNode().Parent())) {
    fx->DestroyAfter(kEffectSeconds);
  }
  co_await NextFrame();
  PlayIdle();
}

void BuildingAnimatorController::SetHighlight(float amount) {
  for (const Ref<Renderer>& renderer : renders) renderer->Values().SetFloat(HighlightProperty, amount);
}

void BuildingAnimatorController::Fire(std::string_view trigger) {
  if (!animator) return;
  // SetVisible can have switched the animator off.
  animator->SetEnabled(true);
  animator->SetTrigger(trigger);
}

namespace CityBuilder {

void BuildingVisuals::OnCreated() {
  _animators = GetNode().GetAllInChildren<Animator>();
  _renderers = GetNode().GetAllInChildren<Renderer>();
}

// Reaches only what OnCreated found; parts added to the model later are not switched.
void BuildingVisuals::SetVisible(bool visible) {
  for (const Ref<Animator>& animator : _animators) animator->SetEnabled(visible);
  for (const Ref<Renderer>& renderer : _renderers) renderer->SetEnabled(visible);
}

void BuildingVisuals::Destroy() { GetNode().Destroy(); }

void BuildingVisuals::SetActive(bool active) { GetNode().SetActive(active); }

bool BuildingVisuals::IsActive() const { return GetNode().IsActiveSelf(); }

}  // namespace CityBuilder
