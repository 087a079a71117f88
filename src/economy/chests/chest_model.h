#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/async/event.h"

// Relays the event of a chest's opening clip.
class ChestAnimationEventListener : public Component {
 public:
  void Init(Action action) { _onStartThrowingCards = std::move(action); }
  void StartThrowCards() { CallIfSet(_onStartThrowingCards); }

 private:
  Action _onStartThrowingCards;
};

// On a chest's landing state: tells the screen above it when the chest has as good as landed.
class ChestAnimationBehaviour : public StateBehaviour {
 public:
  void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) override;

 private:
  float lastTime = 0;
};

// The template of a chest that lands by itself, and answers the triggers "Land", "Open" and "ThrowCard".
// Its pictures are "chests/<style>_box", "_lid" and "_lid_open".
void BuildChestModel(Node& root, const std::string& style);
