#pragma once

#include <string>

#include "engine/async/event.h"
#include "ui/screens/ui_screen.h"

class Label;
class PushButton;

// Asks the player to confirm something, and closes after either answer.
class GenericWarningPopup : public UiPackage::UiScreen {
 public:
  void Build(Node& root);
  void Init(std::string description, Action onConfirm, Action onCancel);
  void OnActivated() override;

 private:
  void Answer(Action answer);

  Ref<PushButton> _confirmButton;
  Ref<PushButton> _cancelButton;
  Ref<Label> _description;
  Action _onConfirm;
  Action _onCancel;
};
