#pragma once

#include <string>

#include "engine/async/event.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_rect.h"

class Label;

// One line of text that the player types, with an input method too. A click begins editing; Enter,
// Escape or a press elsewhere ends it.
class TextInput : public UiElement, public PointerHandler {
 public:
  const std::string& GetText() const { return _text; }
  // Fires no event.
  void SetText(std::string text);
  bool IsEditing() const { return _editing; }
  void BeginEditing();
  void EndEditing();

  bool TakesPointer() const override { return true; }
  void OnPointerClick(const PointerEvent&) override { BeginEditing(); }
  void OnActivated() override { Show(); }
  void OnFrame() override;
  void OnDeactivated() override { EndEditing(); }

  Ref<Label> label;
  Ref<Node> placeholder;  // Optional; on while there is no text.
  Ref<Node> caret;        // Optional; a child of the label's node.
  int maxCharacters = 24;

  // Each with the text.
  Event<std::string> EditBegan;
  Event<std::string> Changed;
  Event<std::string> EditEnded;

 private:
  void ReadKeys();
  void Append(std::string_view typed);
  bool IsPressedElsewhere() const;
  void Show();

  std::string _text;
  bool _editing = false;
};
