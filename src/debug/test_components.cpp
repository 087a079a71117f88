/*
 * Turns a body with the arrow keys and colours it by whether physics has put it to sleep, and
 * hooks a shrinking image effect to a camera between activation and deactivation.
 */
#include "debug/test_components.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"

namespace {

constexpr Color kSleepingColor{1, 0, 0, 1};
constexpr Color kMovingColor{0, 1, 0, 1};

}  // namespace

void Rotation::OnCreated() {
  _rigidbody = GetNode().Get<RigidBody>();
  _meshRenderer = GetNode().Get<MeshRenderer>();
}

// In this order, so that a later key wins over an earlier one.
void Rotation::OnPhysicsStep() {
  static constexpr std::pair<KeyCode, Vec3> kTurns[] = {{KeyCode::Up, {1, 0, 0}},
                                                        {KeyCode::Down, {-1, 0, 0}},
                                                        {KeyCode::Left, {0, 0, 1}},
                                                        {KeyCode::Right, {0, 0, -1}}};
  for (const auto& [key, axis] : kTurns) {
    if (input::KeyHeld(key)) _rigidbody->SetAngularVelocity(axis * _speed * float(frame::Time()));
  }
  // The renderer's own colour: the material may be one that other meshes share.
  _meshRenderer->SetColor(_rigidbody->IsSleeping() ? kSleepingColor : kMovingColor);
}

void TestPostProcess::OnActivated() {
  // The lambda holds a raw this, so it must not stay on the camera after this component is gone.
  GetNode().Get<Camera>()->imageEffect = [this](const Texture& source, const Texture& destination) {
    // A 1920 by 1080 picture goes through a 480 by 270 texture, a sixteenth of the pixels.
    const Texture quarter = Texture::Target(source.Width() / 4, source.Height() / 4);
    render::Blit(source, quarter, _postProcessMaterial);
    render::Blit(quarter, destination, _postProcessMaterial);
  };
}

void TestPostProcess::OnDeactivated() {
  // The camera may already be gone when the node is being torn down, hence the test that
  // OnActivated does without.
  if (const Ref<Camera> camera = GetNode().Get<Camera>()) camera->imageEffect = nullptr;
}
