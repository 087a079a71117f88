#pragma once

#include "engine/async/event.h"
#include "engine/base/object.h"

class LevelsBasedGameplay;

// Offers more moves to a player who has run out of them.
// Switched off: the offer counts as refused at once.
class EGPManager : public Object {
 public:
  void Init(Ref<LevelsBasedGameplay>) {}
  void ShowEGP(Action /*onFinishCallback*/, Action onCloseCallback) { CallIfSet(onCloseCallback); }
};
