#pragma once

#include "engine/async/event.h"
#include "ui/screens/ui_screen.h"

class PushButton;

// The base of a popup that is only read and closed. Its Build sets `closeButton`.
class CloseButtonPopup : public UiPackage::UiScreen {
 public:
  virtual void Init(Action onRemoved) { _onRemoved = std::move(onRemoved); }
  void OnActivated() override;

 protected:
  // What the close button does, for a second button with the same meaning.
  void Close();

  Ref<PushButton> closeButton;

 private:
  Action _onRemoved;
};
