#pragma once

#include <string_view>
#include <vector>

#include "core/services/event_screen_buttons_service.h"
#include "ui/screens/ui_screen.h"

namespace UiPackage {
class UiButton;
}

// A live feature's tile on the events screen.
class EventsButton : public Component {
 public:
  void CommonInit(Action onOpen);
  void UpdateBadge(bool active);

 protected:
  virtual void SetButton() {}

  // Set in the template; the badge is optional.
  Ref<UiPackage::UiButton> _button;
  Ref<Node> _badge;
};

// A tile with a countdown.
class EventsTimerButton : public EventsButton {
 protected:
  void SetButton() override;
  // Once a second.
  virtual void UpdateTimer() {}

 private:
  Subscription _updateTimerDisposable;
};

// Lists the running live features. The main screen's play panel closes it.
class EventsScreen : public UiPackage::UiScreen {
 public:
  using Buttons = _Game::Src::Services::EventScreenButtonsService::Buttons;

  void Build(Node& root);
  void Init();
  Ref<Node> AddButton(std::string_view buttonTemplate, bool setAsFirstSiblingInstead = false);
  // For a feature that has destroyed its own button.
  void OnEventRemoved();

 private:
  void UpdateRegisteredEventButtons();
  void ClearRegisteredButtons();
  void AddRegisteredButtons(const Buttons& buttons);
  void RecalculatePlaceholders();
  void HideComingSoon();

  Ref<Node> _scrollGroup;
  std::vector<Ref<Node>> _placeholderEventList;
  Ref<Node> _comingSoonScreen;
  // The buttons in the list, less one: -1 while it is empty.
  int _activeEvents = -1;
  Subscription _buttonsChangedDisposable;
  std::vector<Ref<Node>> _registeredButtonObjects;
  Ref<_Game::Src::Services::EventScreenButtonsService> _buttonsService;
};
