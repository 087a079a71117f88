#pragma once

#include "engine/scene/component.h"

namespace ComponentFSM {
class Fsm;
}

// The main scene's entry object: it starts the state machine that carries the player into levels and back.
class Main : public Component {
 public:
  void Build(Node& root);

  void OnCreated() override;
  void OnActivated() override;
  void OnStarted() override;

 private:
  Ref<ComponentFSM::Fsm> _fsm;
};

void BuildMainScene(Node& root);
