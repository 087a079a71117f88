#pragma once

#include "engine/base/object.h"

// A method as a callback that does nothing once its object is gone: for a listener that may outlive it.
//   _retry->Init(WhileAlive(this, &LoseLevelScreenController::Retry));
template <class T, class Owner, class... Args>
auto WhileAlive(T* object, void (Owner::*method)(Args...)) {
  return [object = Ref<T>(object), method](Args... args) {
    if (object) ((*object).*method)(args...);
  };
}
