#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "core/transactions/item_transaction.h"
#include "engine/async/event.h"
#include "engine/base/math.h"
#include "online/tavik/analytics_records.h"
#include "online/tavik/config_items.h"
#include "online/tavik/store.h"

namespace Halvex::Tavik::Core {

struct HalvexTavikInitCallbackResult {
  bool adsConsent = false;
  bool analyticsConsent = false;
  bool isInEmbargoCountry = false;
};

}  // namespace Halvex::Tavik::Core

namespace PlayOnSDK {

enum class Position { TopLeft = 0, TopCenter = 1, TopRight = 2 };

}  // namespace PlayOnSDK

// The game's door to the maker's SDK. In this edition the ads are the publisher's (see AD), so the ad
// calls here show nothing and always find an ad available.
class HalvexTavik {
 public:
  enum class AnalyticsProvider {
    HalvexAnalytics = 0,
    GameAnalytics = 1,
    Mixpanel = 2,
    FirebaseAnalytics = 3,
    Adjust = 4
  };

  using InitResult = Halvex::Tavik::Core::HalvexTavikInitCallbackResult;

  // Runs the callback once the SDK has initialised, at once if it has. Drop the handle to unsubscribe.
  [[nodiscard]] static Subscription SubscribeOnInitFinishedEvent(
      std::function<void(const InitResult&)> callback);

  static void OnGameStarted(const Halvex::Tavik::Internal::Analytics::GameStartedParameters& record);
  static void OnGameFinished(const Halvex::Tavik::Internal::Analytics::GameFinishedParameters& record);
  static void OnItemTransaction(const Halvex::Tavik::Internal::Analytics::ItemTransactionParameters& record);
  static void TrackCustomEvent(const std::string& eventName, const EventParams* eventProperties,
                               const std::optional<std::string>& type,
                               std::span<const AnalyticsProvider> analyticsProviders,
                               const EventParams* eventContextProperties);
  static void SetCrashlyticsKey(const std::string& /*key*/, const std::string& /*value*/) {}

  // The delegate must be unregistered before it dies.
  static void RegisterPurchaseDelegate(Halvex::Tavik::Core::IPurchaseDelegateWithInfo& delegate);
  static void UnregisterPurchaseDelegate(Halvex::Tavik::Core::IPurchaseDelegateWithInfo& delegate);
  static void Purchase(const std::string& productId);
  static void RestorePurchases(
      std::function<void(Halvex::Tavik::Core::RestorePurchasesResult)> successCallback);
  static std::optional<std::string> GetLocalizedProductPrice(const std::string& productId);
  static std::optional<Halvex::Tavik::Core::LocalizedPriceInfo> GetLocalizedProductPriceInfo(
      const std::string& productId);
  static void EnablePremium();
  static bool IsPremium();

  static bool IsRewardedVideoAvailable() { return true; }
  static bool IsInterstitialAvailable() { return true; }
  static bool IsBannerAvailable() { return true; }
  // Never calls back.
  static void ShowRewardedVideo(const std::function<void(bool)>& /*onComplete*/,
                                const std::string& /*rewardedType*/) {}
  static void ShowInterstitial() {}
  static void ShowBanner() {}
  static void HideBanner() {}
  // The SDK's ad calls that the game does not make; they return at once.
  static void OnRewardedVideoButtonShown(const std::string& /*rewardedType*/) {}
  static void SetAdUnit(const std::string& /*adUnit*/) {}
  static void SetInterstitialAtLaunchConditions(int /*sessionsBeforeFirst*/, float /*loadingSeconds*/) {}
  static void SubscribeOnRewardedVideoLoaded(const std::function<void()>& /*callback*/) {}
  static void UnSubscribeOnRewardedVideoLoaded(const std::function<void()>& /*callback*/) {}
  static void SetInterstitialAdsDisplayConditions(int delayBeforeFirst, int delayBetween, int maxGamesBetween,
                                                  int delayAfterRewardedVideo);
  static void SetAudioAdPosition(PlayOnSDK::Position position, Vec2 offset);

  static void ShowCrossPromo();
  static void HideCrossPromo();
  static void TryToShowAppRater();
  static void ShowGDPRSettings(std::function<void()> onSettingsClosed);

  // The SDK's configuration item of that type (one of config_items.h), or one with its defaults.
  template <class Item>
  static Item GetItemOrDefault();
};

// The few classes of the SDK that the game calls directly.

namespace Halvex::Tavik::Internal::HalvexTune {

// The A/B manager.
struct HalvexTuneManager {
  // Raised once, with the cohort, when the remote configuration is known.
  static Event<std::string>& OnInitFinishedEvent();
  // Empty when the player is in no cohort.
  static std::string GetMainAbTestCohortUuid();
};

}  // namespace Halvex::Tavik::Internal::HalvexTune

namespace Halvex::Tavik::Internal::Analytics {

struct AnalyticsStorageHelper {
  // Answers the count after adding one.
  static int IncrementInterstitialWatchedCount();
  static int GetInterstitialWatchedCount();
};

struct AnalyticsUserIdHelper {
  static std::string GetUserId();
};

}  // namespace Halvex::Tavik::Internal::Analytics

namespace Halvex::Tavik::Internal::IAP {

struct HalvexPremium {
  static void SetEnabledPremium(bool enabled);
};

}  // namespace Halvex::Tavik::Internal::IAP

namespace Halvex::Tavik::Internal::Extension::StringExtension {

void CopyToClipboard(const std::string& text);

}  // namespace Halvex::Tavik::Internal::Extension::StringExtension

namespace Halvex::Tavik::Internal::HalvexLog {

void LogDebug(std::string_view module, std::string_view tag, std::string_view message);

}  // namespace Halvex::Tavik::Internal::HalvexLog

namespace Halvex::Tavik::Core::HalvexTavikBehaviour {

// Opens the SDK's own debug screen.
void OpenDebugger();
// Whether the SDK has finished starting.
bool IsStarted();

}  // namespace Halvex::Tavik::Core::HalvexTavikBehaviour
