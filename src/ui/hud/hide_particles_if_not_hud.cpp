/*
 * Each screen activation sets the emission anew: on when the activated screen is a Hud, off for
 * another one.
 */
#include "ui/hud/hide_particles_if_not_hud.h"

#include "engine/engine.h"
#include "engine/render/particle_system.h"
#include "ui/hud/hud.h"
#include "ui/screens/ui_system.h"

void HideParticlesIfNotHUD::OnStarted() {
  Own(UiPackage::UiSystem::OnScreenActivated().Subscribe([this](Ref<UiPackage::UiScreen> screen) {
    GetNode().Get<ParticleSystem>()->SetEmissionEnabled(bool(screen.As<Hud>()));
  }));
}
