#pragma once

#include "engine/scene/component.h"

// Keeps its node upright, whatever the parents do.
class AntiRotator : public Component {
 public:
  void OnFrame() override;
};

// Lets its node exist on the publisher's test channel only.
class DestroyOnRelease : public Component {
 public:
  void OnCreated() override;
};

// Destroys its node after a time, or with the level if that ends first.
class DestroyOwnerInCertainTime : public Component {
 public:
  explicit DestroyOwnerInCertainTime(float timeAlive) : _timeAlive(timeAlive) {}

  void OnStarted() override;
  void OnFrame() override;

 private:
  float _timeAlive;
  float _timer = 0;
};
