#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

// Turns its node about the world's axes by so many degrees each frame, whatever the frame's length.
class rotateObject : public Component {
 public:
  void OnFrame() override;

  float rotateX = 0;
  float rotateY = 0;
  float rotateZ = 0;
};

// Makes one of some templates at its node, a second after it starts and then at a steady rate.
class SpawnConceptBalls : public Component {
 public:
  void OnStarted() override;

  std::vector<std::string> spawnObjects;
  float spawnTime = 1;

 private:
  void Spawn();
};

// Swaps its node for the broken template when a node tagged "Player" enters its collider.
class woodBoxExplode : public Component {
 public:
  void OnCreated() override;

  std::string brokenBox;
};
