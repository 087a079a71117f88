/*
 * Gives callers one stateless, all-static entry to the SDK, so that they need not include the
 * separate manager headers.
 */
#pragma once

#include <string>

// Short names for the most used operations of the publisher SDK's managers.
class Platform {
 public:
  static std::string GetChannel();
  static std::string GetPrjid();
  static std::string GetProjectId();
  static std::string GetAppId();
  static std::string GetAppName();
  static std::string GetAppkey();
  static std::string GetLsn();
  static std::string GetImei();
  static std::string GetPackageName();

  static void OpenPrivacyPolicy();
  static void OpenUserAgreementByWeb();
  static void OpenURL(const std::string& url);

  static bool IsSupportExit();
  static void OpenExitGame();
  static void OpenMoreGame();
  static void ApplicationExit();

  // Drops a std::exception raised by the SDK call; the other operations here pass it on to the
  // caller.
  static void ShockPhone();
  static void ShockPhoneTime(int time);
  static void ShowToast(const std::string& msg);
};
