#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "ui/screens/ui_screen.h"

class Avatar;
class ScrollRectEnsureVisible;
class SettingsData;
class TextInput;

namespace UiPackage {
class UiButton;
}

// The profile popup, where the player types a name and picks an avatar. Its opener stores the choice.
class PlayerInfoScreen : public UiPackage::UiScreen {
 public:
  using ContinueCallback = std::function<void(std::string playerName, std::string avatarName)>;

  void Build(Node& root);
  // `continueCallback` runs once the popup has gone.
  void Init(const SettingsData& settingsData, const Sprite& currentAvatar, std::vector<Sprite> avatarImages,
            ContinueCallback continueCallback);

 private:
  Avatar& AddAvatar(const Sprite& sprite, bool selected);
  void OnUserNameChanged(const std::string& text);
  void OnInputValueChanged();
  void OnDuelAvatarClicked(Avatar& avatar);
  void OnCloseButton();

  Ref<TextInput> _nameField;
  Ref<UiPackage::UiButton> _continueButton;
  Ref<Node> _scrollParent;
  Ref<ScrollRectEnsureVisible> _scrollRectEnsure;
  std::string _nameFieldStoredField;  // The last name that was accepted.
  ContinueCallback _continueCallback;
  Ref<Avatar> _currentAvatar;  // Null while the player keeps the social picture.
};
