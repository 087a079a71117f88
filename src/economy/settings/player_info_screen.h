#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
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

  // The social login's answer: on success the picture is asked for and joins the list as the second
  // avatar; on failure it leaves the list and its file is deleted.
  void OnLoginFBFinishes(bool success);
  void OnFBImageCreated(const Texture& texture);
  // If the social picture was chosen, the first avatar of the list takes its place.
  void RemoveFBAvatar();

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
  Ref<Avatar> _fbAvatar;       // Null until the social picture has arrived.
  std::vector<Ref<Avatar>> _avatars;
};
