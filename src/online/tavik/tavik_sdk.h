#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/data/json.h"
#include "online/platform_slot.h"
#include "online/tavik/halvex_tavik.h"

class Node;

// The maker's SDK as the platform supplies it, behind the HalvexTavik facade. By default it records
// nothing, sells nothing and shows nothing.
class TavikSdk : public PlatformSlot<TavikSdk> {
 public:
  // A page that the game adds to the SDK's debugger.
  struct DebugPage {
    std::string title;
    int order = 0;  // Lower first.
    std::function<void(Node& page)> build;
  };

  virtual ~TavikSdk() = default;

  // The game's pages, lowest order first.
  static void AddDebugPage(DebugPage page);
  static const std::vector<DebugPage>& DebugPages();

  // For the implementation to call, once: raises the init-finished events of the SDK and its A/B manager.
  static void FinishInit(const HalvexTavik::InitResult& result);
  // The purchase delegate to tell; null until the SDK has initialised and the game has registered one.
  static Halvex::Tavik::Core::IPurchaseDelegateWithInfo* PurchaseDelegate();

  // An analytics event with its parameters.
  virtual void Track(const std::string& /*name*/, const Json& /*parameters*/) {}
  virtual std::string UserId() { return {}; }
  virtual std::string CohortUuid() { return {}; }
  // The remote configuration item of that class name, or null.
  virtual Json ConfigItem(std::string_view /*name*/) { return {}; }

  virtual bool IsPremium() { return false; }
  virtual void SetPremium(bool /*enabled*/) {}
  virtual void Purchase(const std::string& /*productId*/) {}
  virtual void RestorePurchases(
      std::function<void(Halvex::Tavik::Core::RestorePurchasesResult)> /*callback*/) {}
  virtual std::optional<Halvex::Tavik::Core::LocalizedPriceInfo> PriceOf(const std::string& /*productId*/) {
    return {};
  }

  virtual void ShowPrivacySettings(std::function<void()> /*onClosed*/) {}
  // The SDK's own debug screen, with the game's pages on it.
  virtual void OpenDebugger() { Request("OpenDebugger", {}); }

  // The audio ads' state, as Halvex::Tavik::AudioAds::Internal::OdeeoWrapper::OdeeoAdState, and their player
  // id, empty until there is one.
  virtual int AudioAdState() { return 0; }
  virtual std::string AudioAdPlayerId() { return {}; }
  // A request that needs no answer: the ad conditions, cross-promotion, the rating prompt.
  virtual void Request(const std::string& /*name*/, const Json& /*arguments*/) {}
};
