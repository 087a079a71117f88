/*
 * Implements TavikSdk on the local machine. Purchases and restores are answered from coroutines
 * that wait a frame first, so the caller has returned before its reply arrives.
 */
#pragma once

#include "engine/async/task.h"
#include "engine/base/object.h"
#include "online/tavik/tavik_sdk.h"

namespace desktop {

// The maker's SDK without a store or a server: an id, the premium flag and recorded analytics.
class MakerSdk : public TavikSdk, public Object {
 public:
  MakerSdk();

  void Track(const std::string& name, const Json& parameters) override;
  std::string UserId() override;
  std::string CohortUuid() override;

  bool IsPremium() override;
  void SetPremium(bool enabled) override;
  void Purchase(const std::string& productId) override;
  void RestorePurchases(std::function<void(Halvex::Tavik::Core::RestorePurchasesResult)> callback) override;

  void ShowPrivacySettings(std::function<void()> onClosed) override;
  void OpenDebugger() override;
  void Request(const std::string& name, const Json& arguments) override;

 private:
  static Task<> Initialise();
  // Static and by value: the coroutine outlives the call that starts it, so it keeps its own copy
  // of the id.
  static Task<> RefusePurchase(std::string productId);
  static Task<> RestoreNothing(std::function<void(Halvex::Tavik::Core::RestorePurchasesResult)> callback);
};

}  // namespace desktop
