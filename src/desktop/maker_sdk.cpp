#include "desktop/maker_sdk.h"

#include "core/services/service_locator.h"
#include "desktop/overlays.h"
#include "desktop/recorder.h"
#include "engine/base/platform.h"
#include "engine/engine.h"
#include "engine/system/prefs.h"

namespace desktop {
namespace {

using Halvex::Tavik::Core::RestorePurchasesResult;

constexpr const char* kUserIdKey = "desktop.analytics_id";
constexpr uint64_t kUserIdSalt = 0x616e616c79746963;
constexpr const char* kPremiumKey = "desktop.premium";

}  // namespace

MakerSdk::MakerSdk() { Start(Initialise()); }

// The loading starts to listen when the services are ready; had it missed the event it would wait out its
// time-out at every start.
Task<> MakerSdk::Initialise() {
  co_await WaitUntil(Orvalis::ServiceLocator::IsReady);
  co_await NextFrame();
  FinishInit({});
}

void MakerSdk::Track(const std::string& name, const Json& parameters) {
  Record("analytics", name, parameters);
}

std::string MakerSdk::UserId() {
  if (prefs::GetString(kUserIdKey).empty()) {
    // From a stream of its own: whenever the id is first asked for, say at a login, it must not change
    // what the game draws afterwards.
    RandomStream random(platform::Options().seed ^ kUserIdSalt);
    std::string id;
    for (int word = 0; word < 4; ++word) id += fmt::format("{:08x}", random.Next());
    prefs::SetString(kUserIdKey, id);
    prefs::Save();
  }
  return prefs::GetString(kUserIdKey);
}

std::string MakerSdk::CohortUuid() { return platform::Setting("cohort"); }
bool MakerSdk::IsPremium() { return prefs::GetInt(kPremiumKey) != 0; }

void MakerSdk::SetPremium(bool enabled) {
  prefs::SetInt(kPremiumKey, enabled);
  prefs::SaveNow();  // Bought, it must outlive a kill.
}

void MakerSdk::Purchase(const std::string& productId) { Start(RefusePurchase(productId)); }

Task<> MakerSdk::RefusePurchase(std::string productId) {
  co_await NextFrame();
  if (auto* delegate = PurchaseDelegate()) {
    delegate->OnPurchaseFailure(HalvexPurchaseFailureReason::PurchasingUnavailable, {.ProductId = productId});
  }
}

void MakerSdk::RestorePurchases(std::function<void(RestorePurchasesResult)> callback) {
  Start(RestoreNothing(std::move(callback)));
}

Task<> MakerSdk::RestoreNothing(std::function<void(RestorePurchasesResult)> callback) {
  co_await NextFrame();
  CallIfSet(callback, RestorePurchasesResult::NoProductsToRestore);
}

void MakerSdk::ShowPrivacySettings(std::function<void()> onClosed) {
  ShowNotice("ID_SDK_PRIVACY_TITLE", "ID_SDK_PRIVACY_TEXT", std::move(onClosed));
}

void MakerSdk::OpenDebugger() {
  Request("OpenDebugger", {});
  ShowDebugger(DebugPages());
}

void MakerSdk::Request(const std::string& name, const Json& arguments) {
  Record("sdk", name, Json::Object({{"arguments", arguments}}));
}

}  // namespace desktop
