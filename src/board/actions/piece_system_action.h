#pragma once

#include "engine/base/object.h"

// A piece of work on the board that takes time. The gameplay system that made it updates it each frame until
// it has finished, and then drops it. So a callback that it hands out holds a Ref to it and tests that or,
// where the work goes on after the action has finished, a shared pointer.
class PieceSystemAction : public Object {
 public:
  bool Finished() const { return _finished; }
  void FinishAction() { _finished = true; }

  // May come once more after the action has finished.
  virtual void Update() {}
  // When its system throws it away, finished or not.
  virtual void Destroy() {}

 private:
  bool _finished = false;
};
