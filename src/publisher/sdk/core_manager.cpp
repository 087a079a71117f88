#include "publisher/sdk/core_manager.h"

#include "engine/async/event.h"
#include "publisher/utils/text.h"

namespace Kx {
namespace {

// The SDK's own redeem codes become the publisher's; any other stays as it is.
std::string TranslateRedeemCode(const std::string& code) {
  const std::map<std::string, std::string> codes = {{"-1", "406"}, {"0", "408"}, {"1", "200"},
                                                    {"2", "407"},  {"3", "401"}, {"4", "404"}};
  const auto found = codes.find(code);
  return found == codes.end() ? code : found->second;
}

}  // namespace

bool CoreManager::GetNetState() { return Call("getNetState").AsBool(); }
std::string CoreManager::GetChannel() { return Call("getChannel").AsText(); }
std::string CoreManager::GetPrjid() { return Call("getPrjid").AsText(); }
std::string CoreManager::GetAppid() { return Call("getAppid").AsText(); }
std::string CoreManager::GetAppName() { return Call("getAppName").AsText(); }
std::string CoreManager::GetAppkey() { return Call("getAppkey").AsText(); }
std::string CoreManager::GetLsn() { return Call("getLsn").AsText(); }
std::string CoreManager::GetImei() { return Call("getImei").AsText(); }
std::string CoreManager::GetPackageName() { return Call("getPkgName").AsText(); }

std::string CoreManager::GetCustomSwitch(const std::string& key) {
  return Call("getCustomSwitch", {key}).AsText();
}
std::string CoreManager::GetConfigValue(const std::string& key) {
  return Call("getConfigValue", {key}).AsText();
}

std::string CoreManager::getAssetsFileData(const std::string& fileName) {
  return Call("getAssetsFileData", {fileName}).AsText();
}

std::string CoreManager::getConfigPelmoraValue(const std::string& key) {
  return Call("getConfigPelmoraValue", {key}).AsText();
}

void CoreManager::InitGameConfig(bool version, ConfigHandler callFun) {
  if (const auto manager = Instance(); manager && manager->_configHandler)
    manager->_configHandler = std::move(callFun);
  Call("initGameConfig", {version});
}

void CoreManager::SetGameConfigHandler(ConfigHandler handler) {
  if (const auto manager = Instance()) manager->_configHandler = std::move(handler);
}

void CoreManager::OpenPrivacyPolicy() { Call("openPrivacyPolicy"); }
void CoreManager::OpenUserAgreementByWeb() { Call("openUserAgreementByWeb"); }
void CoreManager::OpenFeedback() { Call("openFeedback"); }
void CoreManager::OpenUrl(const std::string& url) { Call("openUrl", {url}); }
void CoreManager::ShowYXDebugDialog() { Call("showYXDebugDialog"); }
void CoreManager::SetLoginId(const std::string& loginId) { Call("setAccountId", {loginId}); }

void CoreManager::gameSystemLogin(const std::string& openId, const std::string& name,
                                  const std::string& headImage, AccountType accountType,
                                  UserDataHandler callFun) {
  if (const auto manager = Instance()) manager->_userDataHandlers["login"] = std::move(callFun);
  Call("gameSystemLogin", {openId, name, headImage, int(accountType)});
}

void CoreManager::gameSystemReport(const std::string& loginId, int level, int gold,
                                   const std::string& itemList, UserDataHandler callFun) {
  if (const auto manager = Instance()) manager->_userDataHandlers["report"] = std::move(callFun);
  Call("gameSystemReport", {loginId, level, gold, itemList});
}

void CoreManager::UseCDKey(const std::string& dhm, CDKeyHandler callFun) {
  if (const auto manager = Instance()) manager->_cdKeyHandler = std::move(callFun);
  Call("useCDKey", {dhm});
}

bool CoreManager::CDKeyIsSupport() { return Call("CDKeyIsSupport").AsBool(); }

void CoreManager::OnMessage(std::string_view method, std::string_view text) {
  if (method == "GetGameConfigCallBack") GetGameConfigCallBack(std::string(text));
  if (method == "ReportUserDataCallBack") ReportUserDataCallBack(std::string(text));
  if (method == "CDKeyCallBack") CDKeyCallBack(std::string(text));
}

void CoreManager::GetGameConfigCallBack(const std::string& text) {
  CallIfSet(std::exchange(_configHandler, nullptr), text == "0");
}

// "kind#flag#json"
void CoreManager::ReportUserDataCallBack(const std::string& text) {
  logging::Info("CoreManager GameParam ReportUserDataCallBack info = {}", MaskLoginId(text));
  const auto parts = Split(text, '#', 3);
  if (parts.size() < 3) return;
  const auto handler = _userDataHandlers.find(parts[0]);
  if (handler == _userDataHandlers.end()) return;
  // A copy, since the handler may report again and so replace itself while it runs.
  const UserDataHandler call = handler->second;
  CallIfSet(call, parts[1] != "false", parts[2]);
}

// "payId#code#message"
void CoreManager::CDKeyCallBack(const std::string& text) {
  logging::Info("CoreManager CDKey param = {}", text);
  auto fields = Split(text, '#', 3);
  fields.resize(3);
  logging::Info("CoreManager CDKey before code = {}", fields[1]);
  const std::string code = TranslateRedeemCode(fields[1]);
  logging::Info("CoreManager CDKey after code = {}", code);
  CallIfSet(std::exchange(_cdKeyHandler, nullptr), CDKeyState(ParseNumber<int>(code).value_or(0)), fields[0],
            fields[2]);
}

// Works on the bare text, so that an answer which is cut short or nested in a string is masked too.
std::string MaskLoginId(const std::string& text) {
  constexpr std::string_view kKey = "loginId";
  std::string masked = text;
  for (size_t at = masked.find(kKey); at != masked.npos; at = masked.find(kKey, at + kKey.size())) {
    const size_t begin = masked.find_first_not_of("\\\": \t\r\n", at + kKey.size());
    if (begin == masked.npos) break;
    const size_t end = std::min(masked.find_first_of("\",}", begin), masked.size());
    masked.replace(begin, end - begin, "***");
  }
  return masked;
}

}  // namespace Kx
