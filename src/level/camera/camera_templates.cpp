/*
 * Registers the gameplay camera as a template: a tagged main camera with post-processing, and two
 * children, one with a second lens for the interface layer and one for the episode's background.
 */
#include "level/camera/camera_templates.h"

#include "core/utils/layers.h"
#include "engine/base/platform.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "level/backgrounds/episode_background.h"
#include "level/camera/post_process.h"
#include "look/theme.h"

namespace {

constexpr float kOverUiDepth = 50;

// Both cameras take the same lens, so that what they draw lines up on the screen.
Camera& AddLens(Node& node) {
  Camera& camera = node.Add<Camera>();
  camera.fieldOfView = 30;
  // The board is framed for the widest screen; a taller one shows more sky and floor, never less board.
  camera.fitAspect = display::kWidestAspect;
  camera.nearPlane = 5;
  camera.farPlane = 100;
  return camera;
}

void BuildOverUiCamera(Node& node) {
  Camera& camera = AddLens(node);
  camera.depth = kOverUiDepth;
  // The colour is not cleared, so the picture already drawn stays beneath the interface layer. The
  // camera starts disabled and draws nothing until it is switched on.
  camera.clearsColor = false;
  camera.layerMask = Layers::Mask(Layers::UI_INT);
  camera.SetEnabled(false);
}

void BuildGameplayCamera(Node& root) {
  root.SetTag(Tags::MAIN_CAMERA);
  root.SetLocalPosition({0, 5.5f, -30});
  Camera& camera = AddLens(root);
  camera.background = look::Blue;
  camera.fillsWindow = true;
  camera.layerMask = ~Layers::Mask(Layers::CITY_INT);
  root.Add<HalvexQel::PostProcess::CameraPostProcess>("Main");
  root.AddChild("OverUiCamera", BuildOverUiCamera);
  root.AddChild("EpisodeBackground").Add<EpisodeBackground>(camera);
}

}  // namespace

void RegisterCameraTemplates() { templates::Register("GameplayCamera", BuildGameplayCamera); }
