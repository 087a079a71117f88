#pragma once

#include <string>

#include "publisher/sdk/component_singleton.h"

namespace Kx {

// The SDK's vibration, toast and way out of the app.
class ToolManager : public Extend::ComponentSingleton<ToolManager> {
 public:
  static constexpr const char* kName = "ToolManager";

  static void ShockPhone();
  static void ShockPhoneTime(int millseconds);
  static void ApplicationExit();
  static void ShowToast(const std::string& str);
};

}  // namespace Kx
