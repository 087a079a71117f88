#pragma once

#include <functional>

#include "engine/async/event.h"
#include "ui/screens/ui_screen.h"

class Label;
class LivesSystem;

namespace UiPackage {
class UiButton;
}

// Asks a player who wants to leave a level: try again, quit or play on. It is gone before it calls back.
class RetryQuitLevelPopup : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(std::function<void(bool livesPurchased)> retry, Action quit, Action resume);

  // Once a move has been made, this needs a life.
  void RetryLevel(bool livesPurchased);
  void QuitLevel() { RemoveScreen(_onQuit); }
  void ClosePopup() { RemoveScreen(_onResume); }
  void OnLivesPurchasedAction() { RetryLevel(true); }

 private:
  void OnUpdate() override;
  void ShowInfiniteLives(bool infinite);
  void RemoveScreen(Action onClose);

  Ref<Node> _noLivesRoot;
  Ref<Node> _infiniteLivesRoot;
  Ref<Label> _infiniteLivesTimer;
  Ref<UiPackage::UiButton> _option1Button;
  Ref<UiPackage::UiButton> _option2Button;
  Ref<UiPackage::UiButton> _closeButton;
  Ref<LivesSystem> _livesSystem;
  std::function<void(bool)> _onRetry;
  Action _onQuit;
  Action _onResume;
  bool _updateTimer = false;
};
