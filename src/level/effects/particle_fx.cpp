/*
 * Colours a pooled effect for a piece and picks its look. A builder first registers the systems to
 * be tinted; Play then recolours them and starts the effect.
 */
#include "level/effects/particle_fx.h"

#include "engine/render/particle_system.h"
#include "engine/scene/node.h"
#include "pieces/model/piece_skins.h"

void ParticleColorFx::AddColored(ParticleSystem& particles) { _changeColorParticles.emplace_back(particles); }

void ParticleColorFx::AddPieces(ParticleSystem& particles) { _changeColorPieces.emplace_back(particles); }

void ParticleColorFx::OnCreated() { _particles = GetNode().GetAllInChildren<ParticleSystem>(); }

void ParticleColorFx::Play(const Material& pieceMaterial, Color color) {
  ChangeColor(pieceMaterial, color);
  ChangeParticlesColor(color);
  // The colours are set before this, so that the first particles already have them. A system that
  // is not live is tinted but not started.
  for (const Ref<ParticleSystem>& particles : _particles) {
    if (particles->IsLive()) particles->Play();
  }
}

void ParticleColorFx::ChangeColor(const Material& pieceMaterial, Color color) {
  for (const Ref<ParticleSystem>& particles : _changeColorPieces) {
    particles->SetMaterial(pieceMaterial);
    particles->SetStartColor(color);
  }
}

void ParticleColorFx::ChangeParticlesColor(Color color) {
  for (const Ref<ParticleSystem>& particles : _changeColorParticles) particles->SetStartColor(color);
}

void ParticleFxSkinSelector::OnActivated() {
  // Asked anew at each activation, so a pooled instance follows a change of skin. Both roots must
  // be set by then.
  const bool isFruit = IsFruitReSkinEnabled();
  originalRoot->SetActive(!isFruit);
  fruitsRoot->SetActive(isFruit);
}
