#pragma once

#include "engine/async/event.h"
#include "ui/screens/ui_screen.h"

namespace UiPackage {
class UiButton;
}

// For a player who has finished every level: offers a random one.
class ComingSoon : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  // The screen stays open for `playCallback`, and is gone before `closeCallback`.
  void Init(Action playCallback, Action closeCallback);

 private:
  Ref<UiPackage::UiButton> _closeBtn;
  Ref<UiPackage::UiButton> _playBtn;
};
