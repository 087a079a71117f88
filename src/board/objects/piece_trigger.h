#pragma once

#include <functional>

#include "engine/scene/component.h"

class Collider;
class Piece;

// A volume that tells of the pieces that enter and leave it. It does not tell of one that is switched off or
// destroyed inside.
class PieceTrigger : public Component {
 public:
  using Callback = std::function<void(Piece&)>;

  // Makes the collider a trigger, and listens to it.
  static PieceTrigger& AddTo(Collider& collider);
  // Either may be empty.
  void Init(Callback onTriggerEnter, Callback onTriggerExit);

 private:
  Callback _onTriggerEnter;
  Callback _onTriggerExit;
};
