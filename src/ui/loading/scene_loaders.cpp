#include "ui/loading/scene_loaders.h"

#include "engine/engine.h"

namespace {

// A single load makes its scene the active one and unloads the others, and goes on once its caller is gone.
Task<> ReplaceScenes(std::string scene) {
  co_await NextFrame();
  co_await scenes::Load(scene, scenes::Mode::Single);
}

}  // namespace

void SceneLoader::OnStarted() { Start(ReplaceScenes(SceneToLoad)); }
