#pragma once

#include <string>

#include "engine/async/event.h"
#include "engine/base/object.h"

class JourneySettingsScreen;

// The logic behind the settings popup. The home screen and the HUD each keep one; making one puts the
// stored language into effect.
class JourneySettingsController : public Object {
 public:
  JourneySettingsController();

  // `onClose` runs once the popup has gone.
  void Open(Action onClose);
  void CloseScreen();
  void Dispose() { _authentications = {}; }

  // This edition's popup has no button for these three; the support conversation has nobody to talk to.
  static void ShowGDPRSettings();
  static void RestorePurchases();
  static void ShowSupportConversation() {}

 private:
  void InitLanguages();
  static void ChooseAvatarOnce();
  void InitScreen(JourneySettingsScreen& screen);
  void UpdateUserID();
  void ToggleHaptic();
  void ToggleSounds();
  void LanguageLeftArrow() { StepLanguage(-1); }
  void LanguageRightArrow() { StepLanguage(1); }
  void StepLanguage(int step);
  void EditProfile();
  void OnPlayerInfoScreenClosed(std::string playerName, std::string playerAvatar);

  Ref<JourneySettingsScreen> _settingsScreen;
  Action _onClose;
  std::string _userID;
  Subscription _authentications;
};
