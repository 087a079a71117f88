#pragma once

#include <string>

#include "core/persistence/persistent_data.h"
#include "engine/async/reactive.h"

// The player's switches, name, avatar and language.
class SettingsData : public PersistentBaseData {
 public:
  bool VibrationActive() const { return _vibrationActive; }
  void SetVibrationActive(bool active) { Store(_vibrationActive, active); }
  bool SoundsActive() const { return _soundsActive; }
  void SetSoundsActive(bool active) { Store(_soundsActive, active); }
  bool LocalNotificationsActive() const { return _localNotificationsActive; }
  void SetLocalNotificationsActive(bool active) { Store(_localNotificationsActive, active); }
  // Empty until the player has chosen one.
  const std::string& Language() const { return _language; }
  void SetLanguage(std::string language) { Store(_language, std::move(language)); }

  // The name that the game stores for a player who has not chosen one, in whatever language they play.
  static constexpr char kDefaultPlayerName[] = "玩家";
  const std::string& PlayerName() const { return _playerNameReactive.Value(); }
  // A name of the player's own, neither empty nor the stored default.
  bool HasChosenName() const;
  // A stored name as the player reads it: the default one in the player's language.
  static std::string ShownName(const std::string& name);
  const Property<std::string>& PlayerNameReactive() const { return _playerNameReactive; }
  void SetPlayerName(std::string name) { Store(_playerNameReactive, std::move(name)); }
  void SetPlayerName(std::string name, std::string avatar);
  const std::string& PlayerAvatar() const { return _playerAvatarReactive.Value(); }
  const Property<std::string>& PlayerAvatarReactive() const { return _playerAvatarReactive; }
  void SetPlayerAvatar(std::string avatar) { Store(_playerAvatarReactive, std::move(avatar)); }

  // The app version at which the rating prompt was last shown.
  const std::string& VersionAppRater() const { return _versionAppRater; }
  void SetVersionAppRater(std::string version) { Store(_versionAppRater, std::move(version)); }

  // Which of its two tooltips the play button shows next.
  bool IsEventTooltipType() const { return _isEventTooltipType; }
  void SetIsEventTooltipType(bool isEvent) { Store(_isEventTooltipType, isEvent); }
  // Flips that choice and returns it. Not worth a write of its own, so it leaves the part clean.
  bool SetNewTooltipType();

  // How many real seconds the last return from a level to the city took.
  float LoadingScreenTime() const { return _loadingScreenTime; }
  void SetLoadingScreenTime(float seconds) { Store(_loadingScreenTime, seconds); }
  void StartLoadingTime();
  void UpdateLoadingScreenTime();

  void Fields(Archive& archive) override;

 private:
  void InternalReset() override;

  bool _vibrationActive = false;
  bool _soundsActive = false;
  bool _localNotificationsActive = false;
  bool _isEventTooltipType = false;
  std::string _versionAppRater;
  float _loadingScreenTime = 0;
  Property<std::string> _playerNameReactive;
  Property<std::string> _playerAvatarReactive;
  std::string _language;
  double _startLoadingTimeStamp = 0;
};
