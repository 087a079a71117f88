#pragma once

#include "core/utils/singletons.h"

class PushButton;

// The publisher's own interface, above the game's: the exit panel and the places of its message ads.
class KxUiController : public EngineSingleton<KxUiController> {
 public:
  void Build(Node& root);

  void showExitPanel();
  // Whether the exit panel is up: the player is deciding whether to leave, and nothing should open under it.
  bool IsExitPanelShown() const;
  void ShowCommonMsg();
  void ShowCommonLittleMsg();
  void ShowADHT();
  void HideADHT();

 private:
  Ref<Node> adHt;
  Ref<Node> ExitPanel;
  Ref<Node> CommonMsg;
  Ref<Node> CommonLittleMsg;
};

// The exit panel: stay, or end the app.
class RetryQuitGamePopup : public Component {
 public:
  void Build(Node& root);
  void OnStarted() override;

 private:
  void Close();

  Ref<PushButton> _ContinueButton;
  Ref<PushButton> _ExitButton;
  Ref<PushButton> _closeButton;
};
