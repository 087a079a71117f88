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

  // The day, hour, minute and second units of countdowns, in the current language. Whoever changes the
  // language calls this, or the shop's timers keep the old units.
  static void SetupTimeUtilsLanguage();

 private:
  Ref<ComponentFSM::Fsm> _fsm;
};

void BuildMainScene(Node& root);
