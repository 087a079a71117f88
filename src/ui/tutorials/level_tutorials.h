#pragma once

#include "engine/scene/component.h"

// The tutorials of a level: their triggers, and the observers that belong to no widget. Each attempt gets a
// fresh set, and the end of an attempt (a win, a loss, a retry or a quit) ends whatever of them still runs.
class LevelTutorials : public Component {
 public:
  void OnCreated() override;

 private:
  void BuildAttempt();

  Ref<Node> _attempt;
};
