#pragma once

#include "engine/async/event.h"
#include "engine/scene/node.h"

class BuildingStash;
class Label;

namespace UiPackage {
class UiButton;
}

// A button with a badge that counts the pending buildings.
class BuildStashButton : public Component {
 public:
  static constexpr char kTemplate[] = "City/BuildStashButton";

  // The one on the home screen.
  void Build(Node& root);
  // Puts the badge on a button that is there already.
  void Decorate(Node& button, bool showNotificationIfOne);

  void Init(int pending, Action onClick);
  void SetNotificationNumber(int pending);

 private:
  Ref<UiPackage::UiButton> _button;
  Ref<Node> _badge;
  Ref<Label> _notificationBadgeLbl;
  bool _showNotificationIfOne = false;
};

// Keeps the stash's button on the home screen for as long as there is something to build.
class BuildingStashUiController {
 public:
  explicit BuildingStashUiController(BuildingStash& stash);
  void DeInit();

 private:
  void UpdateVisibility();
  void RemoveStartBuildModeButton();

  BuildingStash& _stash;
  Ref<BuildStashButton> _startBuildStashModeButton;
  SubscriptionGroup _disposable;
};
