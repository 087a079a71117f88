#pragma once

#include <string>

#include "engine/render/sprite.h"
#include "ui/screens/ui_screen.h"

class Image;
class Label;

namespace UiPackage {
class UiButton;
}

// The settings popup: the player's profile, sounds, vibration, language and the publisher's pages.
// JourneySettingsController opens it and does what its buttons ask.
class JourneySettingsScreen : public UiPackage::UiScreen {
 public:
  struct Handlers {
    Action toggleHaptic;
    Action toggleSounds;
    Action close;
    Action editProfile;
    Action previousLanguage;
    Action nextLanguage;
  };

  void Build(Node& root);
  void Init(bool hapticEnabled, bool soundsEnabled, const Handlers& handlers, Sprite avatar,
            const std::string& userId);

  void SetHapticEnabled(bool enabled) { _haptic.Show(enabled); }
  void SetSoundsEnabled(bool enabled) { _sounds.Show(enabled); }
  void SetUserID(const std::string& id);
  void UpdateEditInfo(Sprite avatar);
  const Sprite& AvatarSprite() const;
  static void OnLoginFBFinishes(bool success);

 private:
  // A button with one look for on and one for off.
  struct Switch {
    void Build(Node& row, std::string name);
    void Show(bool on) const;

    Ref<UiPackage::UiButton> button;
    Ref<Node> enabledRoot;
    Ref<Node> disabledRoot;
  };

  void BuildProfile(Node& body);
  void BuildLanguage(Node& body);
  void BuildLinks(Node& body);

  Switch _haptic;
  Switch _sounds;
  Ref<UiPackage::UiButton> _closeButton;
  Ref<UiPackage::UiButton> _consentButton;
  Ref<UiPackage::UiButton> _YHYXButton;  // The user agreement.
  Ref<UiPackage::UiButton> _YHFKButton;  // Feedback.
  Ref<UiPackage::UiButton> _editProfileButton;
  Ref<UiPackage::UiButton> _languageArrowLeft;
  Ref<UiPackage::UiButton> _languageArrowRight;
  Ref<Image> _avatarImage;
  Ref<Label> _userIDText;
};
