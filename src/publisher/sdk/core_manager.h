#pragma once

#include <functional>
#include <map>
#include <string>

#include "publisher/sdk/component_singleton.h"

namespace Kx {

// How redeeming a code ended. A code that the SDK does not translate keeps its own number.
enum class CDKeyState {
  Success = 200,
  ParamError = 401,
  UnOperate = 402,
  Invalid = 403,
  NetError = 404,
  Used = 405,
  UnUse = 406,
  Repeat = 407,
  UnExist = 408,
  Busy = 505
};

enum class AccountType { Travel = 0 };

// The SDK's device facts, online configuration, legal pages and accounts.
class CoreManager : public Extend::ComponentSingleton<CoreManager> {
 public:
  static constexpr const char* kName = "CoreManager";

  using ConfigHandler = std::function<void(bool success)>;
  using UserDataHandler = std::function<void(bool success, const std::string& json)>;
  using CDKeyHandler = std::function<void(CDKeyState, const std::string& payId, const std::string& message)>;

  static bool GetNetState();
  static std::string GetChannel();
  static std::string GetPrjid();
  static std::string GetAppid();
  static std::string GetAppName();
  static std::string GetAppkey();
  static std::string GetLsn();
  static std::string GetImei();
  static std::string GetPackageName();

  static std::string GetCustomSwitch(const std::string& key);
  // Fetches the online configuration. `callFun` only replaces a handler that is already installed.
  static void InitGameConfig(bool version, ConfigHandler callFun);
  // The handler hears the next answer and is then forgotten.
  static void SetGameConfigHandler(ConfigHandler handler);
  static std::string GetConfigValue(const std::string& key);
  static std::string getAssetsFileData(const std::string& fileName);
  static std::string getConfigPelmoraValue(const std::string& key);

  static void OpenPrivacyPolicy();
  static void OpenUserAgreementByWeb();
  static void OpenFeedback();
  static void OpenUrl(const std::string& url);
  static void ShowYXDebugDialog();

  static void SetLoginId(const std::string& loginId);
  static void gameSystemLogin(const std::string& openId, const std::string& name,
                              const std::string& headImage, AccountType accountType, UserDataHandler callFun);
  static void gameSystemReport(const std::string& loginId, int level, int gold, const std::string& itemList,
                               UserDataHandler callFun);
  static void UseCDKey(const std::string& dhm, CDKeyHandler callFun);
  static bool CDKeyIsSupport();

  void OnMessage(std::string_view method, std::string_view text) override;

 private:
  void GetGameConfigCallBack(const std::string& text);
  void ReportUserDataCallBack(const std::string& text);
  void CDKeyCallBack(const std::string& text);

  ConfigHandler _configHandler;
  std::map<std::string, UserDataHandler> _userDataHandlers;
  CDKeyHandler _cdKeyHandler;
};

// A login answer as it may be logged: the value of every "loginId" is hidden.
std::string MaskLoginId(const std::string& text);

}  // namespace Kx
