/*
 * Plays a flash and a burst of stars at the launcher's tube when the boosters arrive. Build makes
 * both particle systems once and leaves their nodes inactive. Each presentation wakes and restarts
 * them, then a task stops them and puts the nodes back to sleep.
 */
#include "board/launcher/tube_shooter_animation_handler.h"

#include "engine/engine.h"
#include "engine/render/particle_system.h"
#include "look/theme.h"

namespace {

// Well beyond the longest particle lifetime here, 0.8 seconds.
constexpr float kPlayOutSeconds = 5;

// A single ring that stays in place, growing as it fades.
ParticleSettings Flash() {
  return {.bursts = {{1}},
          .lifetime = 0.4f,
          .speed = 0,
          .size = 3.2f,
          .startColor = look::Gold,
          .colorOverLife = Gradient::FadeOut(0.3f),
          .sizeOverLife = {0.2f, 0.8f, 1},
          .sprites = {Sprite::Find("particles/ring")},
          .depthTest = false};
}

// Sixteen stars thrown outwards, slowed by drag, pulled down and shrinking to nothing at the end.
ParticleSettings Stars() {
  return {.bursts = {{16}},
          .radius = 0.3f,
          .lifetime = {0.5f, 0.8f},
          .speed = {3, 6},
          .size = {0.25f, 0.45f},
          .spin = {-300, 300},
          .palette = {look::Gold, look::White, look::Orange},
          .gravity = {0, -8, 0},
          .drag = 3,
          .sizeOverLife = {1, 1, 0},
          .sprites = {Sprite::Find("particles/star")},
          .depthTest = false};
}

}  // namespace

void TubeShooterAnimationHandler::Build(Node& root) {
  _preLevelEffect2 = {ParticleSystem::AddChild(root, "Flash", Flash()),
                      ParticleSystem::AddChild(root, "Stars", Stars())};
  for (const Ref<ParticleSystem>& effect : _preLevelEffect2) effect->GetNode().SetActive(false);
}

void TubeShooterAnimationHandler::PreLevelBoosterPresentation2() {
  // A timer left from an earlier presentation would otherwise switch the nodes off in the middle
  // of this one.
  _playingOut.Stop();
  for (const Ref<ParticleSystem>& effect : _preLevelEffect2) {
    effect->GetNode().SetActive(true);
    effect->Restart();
  }
  _playingOut = Start(LetEffectsPlayOut());
}

Task<> TubeShooterAnimationHandler::LetEffectsPlayOut() {
  co_await Frames(2);  // The bursts go off at the end of a frame.
  for (const Ref<ParticleSystem>& effect : _preLevelEffect2) effect->Stop();
  co_await Seconds(kPlayOutSeconds);
  // Build left the nodes in this same state, so the next presentation starts alike.
  for (const Ref<ParticleSystem>& effect : _preLevelEffect2) effect->GetNode().SetActive(false);
}
