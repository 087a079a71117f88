#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "city/world/place.h"
#include "engine/async/reactive.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

class Animator;
class AnimatorAutoPlay;
class ParticleSystem;
class Renderer;

// Plays a building's model: its preview in build mode, its landing, and the loops of its moving parts.
class BuildingAnimatorController : public Component {
 public:
  struct BuildingParameters {
    static constexpr std::string_view Place = "Place";
    static constexpr std::string_view Spawn = "Spawn";
    static constexpr std::string_view SpawnReverse = "SpawnReverse";
  };

  void Init();
  void PlayIdle();
  // As the highlighted preview.
  void Spawn();
  // With the effect of that template, unless the model has one of its own.
  void Place(std::string effect);

  // Set in the template.
  Ref<Animator> animator;
  std::string spawnFxOverride;
  std::vector<Ref<Renderer>> renders;  // Those that show the highlight.

 private:
  Task<> PlaceRoutine(std::string effect);
  void ShowFxNAnimations(bool active);
  void SetHighlight(float amount);
  void Fire(std::string_view trigger);

  Ref<AnimatorAutoPlay> _animatorAutoPlay;
  std::vector<Ref<AnimatorAutoPlay>> _otherAnimators;
  std::vector<Ref<ParticleSystem>> _particleSystems;
};

namespace CityBuilder {

// The root of a building's model.
class BuildingVisuals : public Component, public ICityEntity {
 public:
  explicit BuildingVisuals(Ref<BuildingAnimatorController> controller)
      : _buildingAnimatorController(controller) {}

  void Init() { _buildingAnimatorController->Init(); }
  BuildingAnimatorController& AnimatorController() const { return *_buildingAnimatorController; }
  // Switches its animators and renderers; the node stays active.
  void SetVisible(bool visible);

  // These three are of its node.
  void Destroy() override;
  void SetActive(bool active) override;
  bool IsActive() const override;

  void OnCreated() override;

  Property<bool> IsInBuildMode;

 private:
  Ref<BuildingAnimatorController> _buildingAnimatorController;
  std::vector<Ref<Animator>> _animators;
  std::vector<Ref<Renderer>> _renderers;
};

}  // namespace CityBuilder
