/*
 * Carries the game's static calls to the TavikSdk in the platform slot, turning analytics records
 * into JSON events and remote configuration items into typed structs. One global Session holds the
 * state they share: the initialisation result, the purchase delegate, the interstitial count and
 * the debug pages. The platform's implementation calls FinishInit, which stores the result and
 * then tells the cohort listeners, the init subscribers and the purchase delegate, in that order.
 * Later subscribers are answered straight from the stored result.
 */
#include "online/tavik/halvex_tavik.h"

#include "core/config/ab_cohort.h"
#include "core/tuning/tuning.h"
#include "engine/base/logging.h"
#include "engine/system/clipboard.h"
#include "online/tavik/audio_ads.h"
#include "online/tavik/tavik_sdk.h"

using namespace Halvex::Tavik;
using namespace Halvex::Tavik::Internal;

namespace {

struct Session {
  // Doubles as the started flag: it is empty until FinishInit, and IsStarted, PurchaseDelegate and
  // SubscribeOnInitFinishedEvent all test it.
  std::optional<HalvexTavik::InitResult> initResult;
  Event<HalvexTavik::InitResult> initFinished;
  Core::IPurchaseDelegateWithInfo* purchaseDelegate = nullptr;
  int interstitialsWatched = 0;
  std::vector<TavikSdk::DebugPage> debugPages;
};

const ab_cohort::Source kCohortSource([] { return TavikSdk::Get().CohortUuid(); });

// A null pointer becomes an empty object, not JSON null, so TrackCustomEvent can still add its own
// keys to it.
Json ToJson(const EventParams* parameters) { return parameters ? parameters->ToJson() : Json::Object(); }
Json TextOrNull(const std::string& text) { return text.empty() ? Json() : Json(text); }

// Overwrites the field only when the item has the key, so a missing key keeps the struct's
// default: an item with just LivesCount 5 leaves InfiniteLivesDuration at 3600.
template <class T>
void ReadItemField(std::string_view item, std::string_view key, T& field) {
  const Json values = TavikSdk::Get().ConfigItem(item);
  if (values.Has(key)) records::Read(values[key], field);
}

}  // namespace

void TavikSdk::FinishInit(const HalvexTavik::InitResult& result) {
  Session& session = Global<Session>();
  // Stored before anything fires, so a callback that asks IsStarted gets true and one that
  // subscribes again is answered at once.
  session.initResult = result;
  // The cohort goes out before initFinished, so the cohort listeners have been told by the time
  // the init subscribers run.
  ab_cohort::OnKnown().Fire(Get().CohortUuid());
  session.initFinished.Fire(result);
  if (session.purchaseDelegate) session.purchaseDelegate->OnInitializeSuccess();
}

void TavikSdk::AddDebugPage(DebugPage page) {
  std::vector<DebugPage>& pages = Global<Session>().debugPages;
  // The upper bound puts a page after those of equal order, so ties keep the order they were added
  // in. With orders 0, 10, 10 present, another 10 goes to index 3 and a 5 to index 1.
  const auto after = std::ranges::upper_bound(pages, page.order, {}, &DebugPage::order);
  pages.insert(after, std::move(page));
}

const std::vector<TavikSdk::DebugPage>& TavikSdk::DebugPages() { return Global<Session>().debugPages; }

Core::IPurchaseDelegateWithInfo* TavikSdk::PurchaseDelegate() {
  return Global<Session>().initResult ? Global<Session>().purchaseDelegate : nullptr;
}

Subscription HalvexTavik::SubscribeOnInitFinishedEvent(std::function<void(const InitResult&)> callback) {
  Session& session = Global<Session>();
  if (!session.initResult) return session.initFinished.Subscribe(std::move(callback));
  // After initialisation the callback runs here, before the caller has its handle, and is not
  // kept. The empty handle returned has nothing to unsubscribe.
  callback(*session.initResult);
  return {};
}

void HalvexTavik::OnGameStarted(const Analytics::GameStartedParameters& record) {
  if (!Global<Session>().initResult) logging::Error("A game started before the SDK had initialised.");
  TavikSdk::Get().Track("game_start", Json::Object({{"level", record.level},
                                                    {"ordinal", record.ordinal},
                                                    {"levelDefinitionID", record.levelDefinitionID},
                                                    {"levelMoves", record.levelMoves},
                                                    {"additionalMovesGranted", record.additionalMovesGranted},
                                                    {"numberOfObjectives", record.numberOfObjectives},
                                                    {"gameMode", record.gameMode},
                                                    {"eventProperties", ToJson(record.eventProperties)}}));
}

// The eventProperties pointer may be null and is then sent as an empty object;
// eventContextProperties is part of the record itself and needs no such check.
void HalvexTavik::OnGameFinished(const Analytics::GameFinishedParameters& record) {
  TavikSdk::Get().Track("game_finish",
                        Json::Object({{"level", record.level},
                                      {"levelDefinitionID", record.levelDefinitionID},
                                      {"status", record.status},
                                      {"gameEndReason", record.gameEndReason},
                                      {"score", record.score},
                                      {"nbStars", record.nbStars},
                                      {"movesUsed", record.movesUsed},
                                      {"movesLeft", record.movesLeft},
                                      {"objectivesLeft", record.objectivesLeft},
                                      {"hardCurrencyUsed", record.hardCurrencyUsed},
                                      {"egpsUsed", record.egpsUsed},
                                      {"egpsRvUsed", record.egpsRvUsed},
                                      {"eventProperties", ToJson(record.eventProperties)},
                                      {"eventContextProperties", record.eventContextProperties.ToJson()}}));
}

void HalvexTavik::OnItemTransaction(const Analytics::ItemTransactionParameters& record) {
  // An absent placement is sent as JSON null, not as the name of the enum's Null value; empty
  // texts are treated the same way.
  const bool hasPlacement = record.placement != Tracking::TransactionPlacement::Null;
  Json parameters = Json::Object({{"level", TextOrNull(record.level)},
                                  {"itemName", ToString(record.item.itemName)},
                                  {"itemType", ToString(record.item.itemType)},
                                  {"transactionType", ToString(record.transactionType)},
                                  {"nbUnits", record.nbUnits},
                                  {"balance", record.balance},
                                  {"placement", hasPlacement ? Json(ToString(record.placement)) : Json()},
                                  {"subPlacement", TextOrNull(record.subPlacement)}});
  // The price fields belong to transactions that name a currency; for others the four keys are
  // left out altogether, not sent as null. A missing unitCost goes out as 0.
  if (record.currencyUsed) {
    parameters.Set("placementId", TextOrNull(record.placementId));
    parameters.Set("iapLocalCurrency", TextOrNull(record.iapLocalCurrency));
    parameters.Set("unitCost", record.unitCost.value_or(0));
    parameters.Set("currencyUsed", ToString(*record.currencyUsed));
  }
  TavikSdk::Get().Track("item_transaction", parameters);
}

void HalvexTavik::TrackCustomEvent(const std::string& eventName, const EventParams* eventProperties,
                                   const std::optional<std::string>& type,
                                   std::span<const AnalyticsProvider> analyticsProviders,
                                   const EventParams* eventContextProperties) {
  // The provider list acts only as a switch: an empty one drops the event, while any other sends
  // it once, and which providers it names is not passed on.
  if (analyticsProviders.empty()) return;
  Json parameters = ToJson(eventProperties);
  // The type and the context go into the same object as the event's own properties, so those
  // should not use the keys eventType or eventContextProperties.
  if (type) parameters.Set("eventType", *type);
  if (eventContextProperties) parameters.Set("eventContextProperties", eventContextProperties->ToJson());
  TavikSdk::Get().Track(eventName, parameters);
}

// There is one slot and it is not owned: a second registration replaces the first without telling
// it.
void HalvexTavik::RegisterPurchaseDelegate(Core::IPurchaseDelegateWithInfo& delegate) {
  Global<Session>().purchaseDelegate = &delegate;
}

void HalvexTavik::UnregisterPurchaseDelegate(Core::IPurchaseDelegateWithInfo& delegate) {
  // The comparison protects a newer delegate: if A registers, then B, a late unregistering of A
  // leaves B in place.
  if (Global<Session>().purchaseDelegate == &delegate) Global<Session>().purchaseDelegate = nullptr;
}

void HalvexTavik::Purchase(const std::string& productId) { TavikSdk::Get().Purchase(productId); }

void HalvexTavik::RestorePurchases(std::function<void(Core::RestorePurchasesResult)> successCallback) {
  TavikSdk::Get().RestorePurchases(std::move(successCallback));
}

std::optional<std::string> HalvexTavik::GetLocalizedProductPrice(const std::string& productId) {
  const auto info = GetLocalizedProductPriceInfo(productId);
  if (!info) return std::nullopt;
  // A price of 4.5 in EUR gives "4.50 EUR".
  return fmt::format("{:.2f} {}", info->price, info->isoCurrencyCode);
}

std::optional<Core::LocalizedPriceInfo> HalvexTavik::GetLocalizedProductPriceInfo(
    const std::string& productId) {
  return TavikSdk::Get().PriceOf(productId);
}

void HalvexTavik::EnablePremium() { TavikSdk::Get().SetPremium(true); }
bool HalvexTavik::IsPremium() { return TavikSdk::Get().IsPremium(); }

// The four values travel as a bare array, so their order is the only thing that tells the receiver
// which is which.
void HalvexTavik::SetInterstitialAdsDisplayConditions(int delayBeforeFirst, int delayBetween,
                                                      int maxGamesBetween, int delayAfterRewardedVideo) {
  TavikSdk::Get().Request(
      "SetInterstitialAdsDisplayConditions",
      Json::Array({delayBeforeFirst, delayBetween, maxGamesBetween, delayAfterRewardedVideo}));
}

void HalvexTavik::SetAudioAdPosition(PlayOnSDK::Position position, Vec2 offset) {
  AudioAds::Internal::OdeeoWrapper::SetLogoPosition(position, offset);
}

// These requests are matched by name alone and return no answer, so the compiler won't notice a
// name that the platform's implementation does not know.
void HalvexTavik::ShowCrossPromo() { TavikSdk::Get().Request("ShowCrossPromo", {}); }
void HalvexTavik::HideCrossPromo() { TavikSdk::Get().Request("HideCrossPromo", {}); }
void HalvexTavik::TryToShowAppRater() { TavikSdk::Get().Request("TryToShowAppRater", {}); }

// The callback is the implementation's to run; the base TavikSdk ignores it, so there it never
// fires.
void HalvexTavik::ShowGDPRSettings(std::function<void()> onSettingsClosed) {
  TavikSdk::Get().ShowPrivacySettings(std::move(onSettingsClosed));
}

// Each item type needs its own specialisation, because the header only declares the template: a
// type without one fails to link. The strings are the lookup keys exactly as spelled, so altering
// one makes the lookup miss and leaves the default.
template <>
RemoteConfig::HomeScreeNativeAdsConfig HalvexTavik::GetItemOrDefault() {
  RemoteConfig::HomeScreeNativeAdsConfig item;
  ReadItemField("HomeScreeNativeAdsConfig", "IsEnabled", item.IsEnabled);
  return item;
}

template <>
RemoteConfig::MRECInactivityAdsConfig HalvexTavik::GetItemOrDefault() {
  RemoteConfig::MRECInactivityAdsConfig item;
  ReadItemField("MRECInactivityAdsConfig", "IsEnabled", item.IsEnabled);
  ReadItemField("MRECInactivityAdsConfig", "InactityScreenMrecDuration", item.InactityScreenMrecDuration);
  return item;
}

template <>
_Game::Src::Config::GetLifeRVSettings HalvexTavik::GetItemOrDefault() {
  _Game::Src::Config::GetLifeRVSettings item;
  ReadItemField("GetLifeRVSettings", "LivesCount", item.LivesCount);
  ReadItemField("GetLifeRVSettings", "InfiniteLivesDuration", item.InfiniteLivesDuration);
  return item;
}

template <>
Ads::MaxAdsAppOpenAds HalvexTavik::GetItemOrDefault() {
  Ads::MaxAdsAppOpenAds item;
  ReadItemField("MaxAdsAppOpenAds", "adUnit", item.adUnit);
  ReadItemField("MaxAdsAppOpenAds", "sessionsBeforeFirstAd", item.sessionsBeforeFirstAd);
  ReadItemField("MaxAdsAppOpenAds", "aoLoadingTime", item.aoLoadingTime);
  ReadItemField("MaxAdsAppOpenAds", "minimumBackgroundTime", item.minimumBackgroundTime);
  ReadItemField("MaxAdsAppOpenAds", "AoToAoCooldown", item.AoToAoCooldown);
  ReadItemField("MaxAdsAppOpenAds", "FsToAoCooldown", item.FsToAoCooldown);
  ReadItemField("MaxAdsAppOpenAds", "AoToFsCooldown", item.AoToFsCooldown);
  return item;
}

HalvexSettings HalvexSettings::Load() { return tuning::Get<HalvexSettings>("HalvexSettings"); }
void HalvexSettings::Fields(Archive& archive) { archive("NoAdsBundleId", NoAdsBundleId); }

// The same event that FinishInit fires through ab_cohort, not a second one of the SDK's.
Event<std::string>& HalvexTune::HalvexTuneManager::OnInitFinishedEvent() { return ab_cohort::OnKnown(); }
std::string HalvexTune::HalvexTuneManager::GetMainAbTestCohortUuid() { return TavikSdk::Get().CohortUuid(); }

// The count starts at 0 in Session and nothing here saves it; the first call answers 1.
int Analytics::AnalyticsStorageHelper::IncrementInterstitialWatchedCount() {
  return ++Global<Session>().interstitialsWatched;
}
int Analytics::AnalyticsStorageHelper::GetInterstitialWatchedCount() {
  return Global<Session>().interstitialsWatched;
}
std::string Analytics::AnalyticsUserIdHelper::GetUserId() { return TavikSdk::Get().UserId(); }

// Unlike EnablePremium, this can also switch premium off.
void IAP::HalvexPremium::SetEnabledPremium(bool enabled) { TavikSdk::Get().SetPremium(enabled); }
void Extension::StringExtension::CopyToClipboard(const std::string& text) { clipboard::SetText(text); }
void Core::HalvexTavikBehaviour::OpenDebugger() { TavikSdk::Get().OpenDebugger(); }

bool Core::HalvexTavikBehaviour::IsStarted() { return Global<Session>().initResult.has_value(); }

// Written at info level; module Ads, tag AppOpenManager and message Done give "[Ads]
// AppOpenManager: Done".
void HalvexLog::LogDebug(std::string_view module, std::string_view tag, std::string_view message) {
  logging::Info("[{}] {}: {}", module, tag, message);
}
