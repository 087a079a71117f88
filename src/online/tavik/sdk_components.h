#pragma once

#include <optional>
#include <string>

#include "core/utils/singletons.h"
#include "online/tavik/config_items.h"

class Label;

// Places the audio ad's logo, and decides whether coming back to the app earns an app-open ad.
class AppOpenHandler : public EngineSingleton<AppOpenHandler> {
 public:
  void OnActivated() override;
  void OnPauseChanged(bool paused) override;
  // For the end of an app-open ad; the SDK is not given it, so it only logs.
  static void OnAppOpenFinished(bool shown);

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

namespace Halvex::Tavik::Internal::Ads::Zun {

// The ad network's SDK as the phone's system supplies it.
class ZunSdkAndroid {
 public:
  virtual ~ZunSdkAndroid() = default;
};

}  // namespace Halvex::Tavik::Internal::Ads::Zun

// The game's side of the ad network's SDK.
class ZunSdk : public Halvex::Tavik::Internal::Ads::Zun::ZunSdkAndroid {};

// A log entry as it was captured.
class LogMessage {
 public:
  enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

  LogMessage(LogType type, std::string time, std::string condition, std::string trace)
      : _type(type), _time(std::move(time)), _condition(std::move(condition)), _trace(std::move(trace)) {}

  LogType GetLogType() const { return _type; }
  const std::string& Time() const { return _time; }
  const std::string& Condition() const { return _condition; }
  const std::string& Trace() const { return _trace; }

 private:
  LogType _type;
  std::string _time;
  std::string _condition;
  std::string _trace;
};

// Marks where an ad unit goes while a screen is laid out; it is not seen in the running game.
class AdUnitAnchor : public Component {
 public:
  void OnStarted() override { GetNode().SetActive(false); }
};

namespace Halvex::Utils {

// A screen's size, by the name of the device or shape it stands for.
struct ScreenSize {
  std::string name;
  int width = 0;
  int height = 0;
};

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
