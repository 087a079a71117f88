#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "engine/data/json.h"
#include "online/platform_slot.h"
#include "online/tavik/halvex_tavik.h"

// The maker's SDK as the platform supplies it, behind the HalvexTavik facade. By default it records
// nothing, sells nothing and shows nothing.
class TavikSdk : public PlatformSlot<TavikSdk> {
 public:
  virtual ~TavikSdk() = default;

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
  // A request that needs no answer: the ad conditions, cross-promotion, the rating prompt.
  virtual void Request(const std::string& /*name*/, const Json& /*arguments*/) {}
};
