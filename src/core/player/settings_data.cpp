/*
 * Keeps the player's preferences and profile texts, and measures how long a load took. The stored
 * default name is the same in every language: it is compared here as stored and translated only
 * for display. A load is timed by two calls, the first noting the clock and the second storing the
 * difference.
 */
#include "core/player/settings_data.h"

#include "core/components/quality_manager.h"
#include "engine/base/frame.h"
#include "engine/data/archive.h"
#include "engine/ui/localization.h"

void SettingsData::SetPlayerName(std::string name, std::string avatar) {
  SetPlayerName(std::move(name));
  SetPlayerAvatar(std::move(avatar));
}

bool SettingsData::HasChosenName() const {
  return !PlayerName().empty() && PlayerName() != kDefaultPlayerName;
}

std::string SettingsData::ShownName(const std::string& name) {
  // Any other name, an empty one included, comes back as it is.
  if (name != kDefaultPlayerName) return name;
  return localization::FormatText(localization::Translate("ID_PLAYER_DEFAULT_NAME"), "");
}

bool SettingsData::SetNewTooltipType() {
  _isEventTooltipType = !_isEventTooltipType;
  return _isEventTooltipType;
}

void SettingsData::StartLoadingTime() { _startLoadingTimeStamp = frame::RealTime(); }

void SettingsData::UpdateLoadingScreenTime() {
  // The difference is taken in double and only then narrowed: a start at 809.0 and an end at 812.5
  // store 3.5.
  SetLoadingScreenTime(static_cast<float>(frame::RealTime() - _startLoadingTimeStamp));
}

void SettingsData::InternalReset() {
  _vibrationActive = !QualityManager::LowPerformance();
  _soundsActive = true;
  _localNotificationsActive = false;
  _versionAppRater.clear();
  SetPlayerName("", "");
  _language.clear();
}

void SettingsData::Fields(Archive& archive) {
  archive("_vibrationActive", _vibrationActive);
  archive("_soundsActive", _soundsActive);
  archive("_localNotificationsActive", _localNotificationsActive);
  archive("_isEventTooltipType", _isEventTooltipType);
  archive("_versionAppRater", _versionAppRater);
  archive("_loadingScreenTime", _loadingScreenTime);
  archive("_playerNameReactive", _playerNameReactive);
  archive("_playerAvatarReactive", _playerAvatarReactive);
  archive("_language", _language);
}
