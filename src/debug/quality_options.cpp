#include "debug/quality_options.h"

#include <algorithm>

#include "core/components/quality_manager.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"

namespace SRDebugerPanel {
namespace {

// Every T of the live scenes but the panel's own, which must stay usable to switch the others back.
template <class T>
std::vector<Ref<T>> AllOfTheGame() {
  std::vector<Ref<T>> found = scenes::FindAll<T>(Search::All);
  std::erase_if(found, [](const Ref<T>& component) { return IsDebugPanelNode(component->GetNode()); });
  return found;
}

class SRDebugQualityOptions : public DebugPage {
 public:
  void Describe(DebugOptions& options) override {
    options.Category("QUALITY");
    options.Truth("IsLowQuality", [] { return QualityManager::LowPerformance(); });
    options.Button("ToggleAnimators", [this] { ToggleAnimators(); });
    options.Button("ToggleParticleSystems", [this] { ToggleParticleSystems(); });
    options.Button("ToggleCameras", [this] { ToggleCameras(); });
    options.Button("ToggleCanvasScaler", [this] { ToggleCanvasScaler(); });
    options.Whole(
        "SolverIterations", [] { return physics::GetSettings().solverIterations; },
        [](int64_t iterations) { SetSolverIterations(int(iterations)); }, {{1, 200}});
  }

  void ToggleAnimators() {
    _animators = !_animators;
    for (const Ref<Animator>& animator : AllOfTheGame<Animator>()) animator->SetEnabled(_animators);
  }

  void ToggleParticleSystems() {
    _particles = !_particles;
    for (const Ref<ParticleSystem>& particles : AllOfTheGame<ParticleSystem>()) {
      if (_particles) {
        particles->Play(false);
      } else {
        particles->Stop(false);
      }
    }
  }

  void ToggleCameras() {
    _cameras = !_cameras;
    for (const Ref<Camera>& camera : AllOfTheGame<Camera>()) camera->SetEnabled(_cameras);
  }

  // Unscaled, the interface is laid out a unit to a pixel, as the canvases were drawn for a screen of
  // 1080 by 1920.
  void ToggleCanvasScaler() {
    _canvasScaler = !_canvasScaler;
    for (const Ref<Canvas>& canvas : AllOfTheGame<Canvas>()) canvas->SetScalesWithScreen(_canvasScaler);
  }

  static void SetSolverIterations(int iterations) {
    physics::GetSettings().solverIterations = iterations;
    for (const Ref<RigidBody>& body : scenes::FindAll<RigidBody>(Search::All))
      body->SetSolverIterations(iterations);
  }

 private:
  bool _animators = true;
  bool _particles = true;
  bool _cameras = true;
  bool _canvasScaler = true;
};

}  // namespace

std::shared_ptr<DebugPage> MakeQualityPage() { return std::make_shared<SRDebugQualityOptions>(); }

}  // namespace SRDebugerPanel
