#pragma once

#include <optional>

#include "core/utils/singletons.h"
#include "online/tavik/config_items.h"

class Label;

// Places the audio ad's logo, and decides whether coming back to the app earns an app-open ad.
class AppOpenHandler : public EngineSingleton<AppOpenHandler> {
 public:
  void OnActivated() override;
  void OnPauseChanged(bool paused) override;

 private:
  std::optional<Halvex::Tavik::Ads::MaxAdsAppOpenAds> _config;
  double _pauseTime = 0;
  bool _isAdPlaying = false;
};

namespace ZaviVur::InactivityScreen {

// The ad for a player who has stopped playing. It is off unless the SDK's configuration enables it.
class InactivityScreenController : public Component {
 public:
  void Initialize(const RemoteConfig::MRECInactivityAdsConfig& config);
  // Whether the show delay has passed since it was initialised.
  bool IsDue() const;

 private:
  bool _isActive = false;
  double _dueTime = 0;
};

}  // namespace ZaviVur::InactivityScreen

// Marks where an ad unit goes while a screen is laid out; it is not seen in the running game.
class AdUnitAnchor : public Component {
 public:
  void OnStarted() override { GetNode().SetActive(false); }
};

namespace Halvex::Utils {

// Shows the trusted time.
class DebugVisualizer : public Component {
 public:
  void OnFrame() override;

  Ref<Label> text;
};

}  // namespace Halvex::Utils

// Shows the A/B cohort's suffix once the A/B manager knows it.
class ABTestDebugLabel : public Component {
 public:
  void OnActivated() override;

  Ref<Label> _abTestSuffix;

 private:
  Task<> Refresh();
};
