/*
 * Edits one line of UTF-8 text from the keyboard, the clipboard and an input method. While
 * editing, each frame reads the keys into _text, shows the result and only then checks whether to
 * stop, so what is typed in the same frame as Enter still counts. Text that is still being
 * composed is shown but not stored.
 */
#include "engine/ui/text_input.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/system/clipboard.h"
#include "engine/ui/label.h"

namespace {

bool BeginsCharacter(char byte) { return (byte & 0xc0) != 0x80; }

void RemoveLastCharacter(std::string& text) {
  // Takes bytes off the end up to and including a character's first one, so "é" goes as a whole.
  while (!text.empty()) {
    const bool wasFirstByte = BeginsCharacter(text.back());
    text.pop_back();
    if (wasFirstByte) return;
  }
}

}  // namespace

void TextInput::SetText(std::string text) {
  _text = std::move(text);
  Show();
}

void TextInput::BeginEditing() {
  if (std::exchange(_editing, true)) return;
  input::SetTextEntry(true);
  EditBegan.Fire(_text);
}

void TextInput::EndEditing() {
  if (!std::exchange(_editing, false)) return;
  input::SetTextEntry(false);
  Show();
  EditEnded.Fire(std::string(_text));
}

void TextInput::OnFrame() {
  if (!_editing) return;
  ReadKeys();
  Show();
  if (input::KeyPressed(KeyCode::Enter) || input::KeyPressed(KeyCode::Escape) || IsPressedElsewhere())
    EndEditing();
}

void TextInput::ReadKeys() {
  const std::string before = _text;
  // While something is being composed, Backspace is left to the input method.
  if (input::KeyPressed(KeyCode::Backspace) && input::Composition().empty()) RemoveLastCharacter(_text);
  if (input::KeyPressed(KeyCode::Paste)) Append(clipboard::Text());
  Append(input::TypedText());
  if (_text != before) Changed.Fire(std::string(_text));
}

void TextInput::Append(std::string_view typed) {
  auto count = std::ranges::count_if(_text, BeginsCharacter);
  for (const char byte : typed) {
    // Drops line breaks and tabs, which a paste may bring.
    if (uint8_t(byte) < ' ') continue;
    // The limit counts characters, not bytes, and the text is cut before a character, never within
    // one.
    if (BeginsCharacter(byte) && ++count > maxCharacters) return;
    _text += byte;
  }
}

bool TextInput::IsPressedElsewhere() const {
  return std::ranges::any_of(input::Touches(), [this](const Touch& touch) {
    return touch.phase == TouchPhase::Began && !GetRect().ContainsScreenPoint(touch.position);
  });
}

void TextInput::Show() {
  if (!label) return;
  label->SetText(_editing ? _text + input::Composition() : _text);
  if (placeholder) placeholder->SetActive(label->GetText().empty() && !_editing);
  if (!caret) return;
  caret->SetActive(_editing && std::fmod(frame::RealTime(), 1) < 0.6);
  if (_editing) caret->SetLocalPosition({label->GetRect().LocalRect().x + label->Layout().end.x, 0, 0});
}
