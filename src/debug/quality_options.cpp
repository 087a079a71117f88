#include "debug/quality_options.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "core/components/quality_manager.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render.h"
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

// A switch over every T of the game. Turned off, it remembers those that it found on, and turned on
// again it turns back on only those, so that what was off by design stays off.
template <class T>
class QualitySwitch {
 public:
  // `set(component, on)` answers whether the component was on.
  void Flip(const std::function<bool(T&, bool)>& set) {
    _on = !_on;
    if (!_on) {
      _switchedOff.clear();
      for (const Ref<T>& component : AllOfTheGame<T>())
        if (set(*component, false)) _switchedOff.push_back(component);
      return;
    }
    for (const Ref<T>& component : std::exchange(_switchedOff, {}))
      if (component) set(*component, true);
  }

 private:
  bool _on = true;
  std::vector<Ref<T>> _switchedOff;
};

class SRDebugQualityOptions : public DebugPage {
 public:
  void Describe(DebugOptions& options) override {
    options.Category("QUALITY");
    options.Truth("IsLowQuality", [] { return QualityManager::LowPerformance(); });
    options.Button("ToggleAnimators", [this] { ToggleAnimators(); });
    options.Button("ToggleParticleSystems", [this] { ToggleParticleSystems(); });
    options.Button("ToggleCameras", [this] { ToggleCameras(); });
    options.Button("ToggleCanvasScaler", [this] { ToggleCanvasScaler(); });
    options.Truth(
        "Shadows", [] { return render::GetQuality().shadows != render::ShadowQuality::Disable; },
        [](bool on) {
          render::GetQuality().shadows =
              on ? render::ShadowQuality::HardOnly : render::ShadowQuality::Disable;
        });
    options.Whole(
        "SolverIterations", [] { return physics::GetSettings().solverIterations; },
        [](int64_t iterations) { SetSolverIterations(int(iterations)); }, {{1, 200}});
  }

  void ToggleAnimators() {
    _animators.Flip([](Animator& animator, bool on) {
      const bool wasOn = animator.IsEnabled();
      animator.SetEnabled(on);
      return wasOn;
    });
  }

  // Only those that were playing play again: a burst that had ended is not fired anew.
  void ToggleParticleSystems() {
    _particles.Flip([](ParticleSystem& particles, bool on) {
      if (on) {
        particles.Play(false);
        return true;
      }
      const bool wasPlaying = particles.IsEmitting();
      particles.Stop(false);
      return wasPlaying;
    });
  }

  void ToggleCameras() {
    _cameras.Flip([](Camera& camera, bool on) {
      const bool wasOn = camera.IsEnabled();
      camera.SetEnabled(on);
      return wasOn;
    });
  }

  // Unscaled, the interface is laid out a unit to a pixel, as the canvases were drawn for a screen of
  // 1080 by 1920.
  void ToggleCanvasScaler() {
    _canvasScaler.Flip([](Canvas& canvas, bool on) {
      const bool wasOn = canvas.ScalesWithScreen();
      canvas.SetScalesWithScreen(on);
      return wasOn;
    });
  }

  static void SetSolverIterations(int iterations) {
    physics::GetSettings().solverIterations = iterations;
    for (const Ref<RigidBody>& body : scenes::FindAll<RigidBody>(Search::All))
      body->SetSolverIterations(iterations);
  }

 private:
  QualitySwitch<Animator> _animators;
  QualitySwitch<ParticleSystem> _particles;
  QualitySwitch<Camera> _cameras;
  QualitySwitch<Canvas> _canvasScaler;
};

}  // namespace

std::shared_ptr<DebugPage> MakeQualityPage() { return std::make_shared<SRDebugQualityOptions>(); }

}  // namespace SRDebugerPanel
