#pragma once

#include <functional>

#include "engine/async/task.h"
#include "level/sequences/sequence_action.h"
#include "ui/screens/ui_system.h"

namespace _Game::Src::Flow {

// A step that shows a screen, and is done when one of its kind begins to close. A removal without closing
// does not end it.
template <class T>
class PresentUIScreen : public SequenceAction {
 public:
  using SequenceAction::SequenceAction;

  void SetInitScreenCallback(std::function<void(T&)> action) { _initScreenAction = std::move(action); }

  Task<> Execute() override {
    UiPackage::UiSystem::ShowScreen<T>(_initScreenAction);
    const Completion<> closed;
    const Subscription watching =
        UiPackage::UiSystem::OnScreenClosed().Subscribe([closed](const Ref<UiPackage::UiScreen>& screen) {
          if (screen.As<T>()) closed.Complete();
        });
    co_await closed;
  }

 private:
  std::function<void(T&)> _initScreenAction;
};

}  // namespace _Game::Src::Flow
