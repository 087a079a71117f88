#pragma once

#include <cstdint>

#include "engine/base/subscription.h"
#include "engine/scene/component.h"

class Label;

namespace _Game::Src::Ui::Utils {

// The base of a countdown that refreshes its label once a second.
class GenericUITimer : public Component {
 public:
  // The seconds to show.
  virtual int64_t GetCurrentTime() const = 0;
  void StartTimerUpdate();
  void UpdateTimer();
  void OnStarted() override { StartTimerUpdate(); }

  // Set in the template.
  Ref<Label> _timerLabel;
  int _maxTypesToShow = 2;

 private:
  Subscription _disposable;
};

}  // namespace _Game::Src::Ui::Utils
