#pragma once

#include "core/utils/singletons.h"

// The publisher's own interface, above the game's: the exit panel and the places of its message ads.
class KxUiController : public EngineSingleton<KxUiController> {
 public:
  void Build(Node& root);

  void showExitPanel();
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
