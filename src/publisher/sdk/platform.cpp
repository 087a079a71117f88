/*
 * Forwards the short Platform calls to the core, pay and tool managers, and defines the
 * ToolManager methods that some of them end in. Nothing is cached here, so each getter asks its
 * manager again. The ToolManager methods pass a method name and arguments to Call, where the SDK
 * takes over.
 */
#include "publisher/sdk/platform.h"

#include "publisher/sdk/core_manager.h"
#include "publisher/sdk/pay_manager.h"
#include "publisher/sdk/tool_manager.h"

using Kx::CoreManager;
using Kx::PayManager;
using Kx::ToolManager;

std::string Platform::GetChannel() { return CoreManager::GetChannel(); }
std::string Platform::GetPrjid() { return CoreManager::GetPrjid(); }
// The same value as GetPrjid, under a second name.
std::string Platform::GetProjectId() { return CoreManager::GetPrjid(); }
std::string Platform::GetAppId() { return CoreManager::GetAppid(); }
std::string Platform::GetAppName() { return CoreManager::GetAppName(); }
std::string Platform::GetAppkey() { return CoreManager::GetAppkey(); }
std::string Platform::GetLsn() { return CoreManager::GetLsn(); }
std::string Platform::GetImei() { return CoreManager::GetImei(); }
std::string Platform::GetPackageName() { return CoreManager::GetPackageName(); }

void Platform::OpenPrivacyPolicy() { CoreManager::OpenPrivacyPolicy(); }
void Platform::OpenUserAgreementByWeb() { CoreManager::OpenUserAgreementByWeb(); }
void Platform::OpenURL(const std::string& url) { CoreManager::OpenUrl(url); }

bool Platform::IsSupportExit() { return PayManager::IsSupportExit(); }
void Platform::OpenExitGame() { PayManager::OpenExitGame(); }
void Platform::OpenMoreGame() { PayManager::OpenMoreGame(); }
void Platform::ApplicationExit() { ToolManager::ApplicationExit(); }

void Platform::ShockPhone() {
  // Vibration is optional, so a std::exception from the SDK call ends here and the caller goes on
  // as if the phone had shaken.
  try {
    ToolManager::ShockPhone();
  } catch (const std::exception&) {
    // An SDK without the call leaves it to the engine, which has nothing to shake on a desktop.
  }
}

// Unlike ShockPhone, this lets an exception from the SDK call reach the caller.
void Platform::ShockPhoneTime(int time) { ToolManager::ShockPhoneTime(time); }
void Platform::ShowToast(const std::string& msg) { ToolManager::ShowToast(msg); }

namespace Kx {

// The quoted names are looked up at run time, so renaming a C++ method must leave them unchanged.
void ToolManager::ShockPhone() { Call("shockPhone"); }
void ToolManager::ShockPhoneTime(int millseconds) { Call("shockPhoneTime", {millseconds}); }
void ToolManager::ApplicationExit() { Call("applicationExit"); }
void ToolManager::ShowToast(const std::string& str) { Call("showToast", {str}); }

}  // namespace Kx
