#pragma once

#include "engine/async/event.h"
#include "engine/scene/component.h"

// Switched off: the counter; nothing flies.
// The coin counter of a top bar.
class CoinsPanel : public Component {
 public:
  void RefreshPendingTransactions(Action onFinished) { CallIfSet(onFinished); }
};
