/*
 * Small components that act on the SDK's state: app-open handling, the inactivity ad's timer, and
 * two debug labels. Those that need the SDK subscribe while active and do their work in the
 * callback, since configuration and cohort arrive only with initialisation.
 */
#include "online/tavik/sdk_components.h"

#include "core/config/remote_settings_system.h"
#include "core/services/service_locator.h"
#include "engine/engine.h"
#include "engine/ui/label.h"
#include "online/tavik/tavik_sdk.h"
#include "online/time/trusted_time.h"

void AppOpenHandler::OnActivated() {
  // Activated after initialisation, this runs at once, so each new activation reads the
  // configuration again.
  OwnWhileActive(HalvexTavik::SubscribeOnInitFinishedEvent([this](const auto&) {
    _config = HalvexTavik::GetItemOrDefault<Halvex::Tavik::Ads::MaxAdsAppOpenAds>();
    HalvexTavik::SetAudioAdPosition(PlayOnSDK::Position::TopRight, {10, 200});
  }));
}

// Nothing clears the mark, so this edition never asks for the ad.
void AppOpenHandler::OnPauseChanged(bool paused) {
  if (!_config) return;
  if (paused) {
    _pauseTime = frame::RealTime();
    _isAdPlaying = true;
  } else if (!_isAdPlaying && frame::RealTime() - _pauseTime >= _config->minimumBackgroundTime) {
    TavikSdk::Get().Request("ShowAppOpen", {});
  }
}

void AppOpenHandler::OnAppOpenFinished(bool shown) {
  Halvex::Tavik::Internal::HalvexLog::LogDebug("Ads", "AppOpenManager",
                                               fmt::format("AppOpen finished: {0}", shown));
}

namespace ZaviVur::InactivityScreen {

void InactivityScreenController::Initialize(const RemoteConfig::MRECInactivityAdsConfig& config) {
  _isActive = config.IsEnabled;
  // Fixed when called: at time 100 with a duration of 6, IsDue turns true at 106 and stays so
  // until another Initialize moves it.
  _dueTime = frame::Time() + config.InactityScreenMrecDuration;
}

bool InactivityScreenController::IsDue() const { return _isActive && frame::Time() >= _dueTime; }

}  // namespace ZaviVur::InactivityScreen

void Halvex::Utils::DebugVisualizer::OnFrame() {
  text->SetText(TrustedTime::ToString(TrustedTime::Timestamp(), "yyyy-MM-dd HH:mm:ss"));
}

void ABTestDebugLabel::OnActivated() {
  using Halvex::Tavik::Internal::HalvexTune::HalvexTuneManager;
  OwnWhileActive(HalvexTuneManager::OnInitFinishedEvent().Subscribe([this] { Start(Refresh()); }));
}

// A frame later, so that the remote settings have heard the same event.
Task<> ABTestDebugLabel::Refresh() {
  co_await NextFrame();
  // An empty suffix is shown as the control group; a suffix of B gives "ABTEST: B".
  const std::string& suffix = Orvalis::ServiceLocator::GetService<RemoteSettingsSystem>()->CurrentSuffix();
  _abTestSuffix->SetText(suffix.empty() ? "ABTEST: CONTROL" : fmt::format("ABTEST: {0}", suffix));
}
