#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

class Material;
class ParticleSystem;

// On an effect that takes the colour of a piece.
class ParticleColorFx : public Component {
 public:
  // For the template: systems that take the colour, and those that take the piece's material as well.
  void AddColored(ParticleSystem& particles);
  void AddPieces(ParticleSystem& particles);

  // Tints them, and starts every system of the effect.
  void Play(const Material& pieceMaterial, Color color);

  void OnCreated() override;

 private:
  void ChangeColor(const Material& pieceMaterial, Color color);
  void ChangeParticlesColor(Color color);

  std::vector<Ref<ParticleSystem>> _changeColorParticles;
  std::vector<Ref<ParticleSystem>> _changeColorPieces;
  std::vector<Ref<ParticleSystem>> _particles;
};

// Shows the normal or the fruit look of an effect, each time it is taken from its pool.
class ParticleFxSkinSelector : public Component {
 public:
  void OnActivated() override;

  Ref<Node> originalRoot;
  Ref<Node> fruitsRoot;
};
