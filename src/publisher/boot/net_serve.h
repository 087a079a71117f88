#pragma once

#include <functional>
#include <optional>
#include <string>

#include "publisher/boot/game_configs.h"

// The publisher layer's start-up and what it found out: network, channel, online switches.
class NetServe {
 public:
  using TextHandler = std::function<void(const std::string&)>;

  static constexpr float defaultAdPlaqueInterval_Time = 300;
  // Where the files of this layer lie below assets/.
  static constexpr const char* kStreamingAssetsFolder = "publisher";

  struct State {
    bool isHaveNet = true;  // At start-up. Without a connection then, nothing below is set for the run.
    bool isVideoIconShow = true;
    int GetVideoIconShowTimes = 0;
    float showAdPlaqueInterval_Time = defaultAdPlaqueInterval_Time;
    int GetConfigValue_Times = 0;

    bool isOppoChanel = false;
    bool isXiaomiChanel = false;
    bool isVivoChanel = false;
    bool isCommonChanel = false;
    std::optional<GameConfigs> gameConfig;
    bool _isAdvanceShowStore = false;

    std::string ChildrenUrl;
    std::string loginId;
    bool isLoginSuccess = false;
  };
  static State& GetState();
  // The switch of the debug tools, the loggers and the backend's development environment.
  static bool isTestChanel();

  static void Init();
  static void ChanelSetting();
  static void LoadGameConfigs();
  static void isAdvanceShowStore();

  // Empty when the file or the element is missing.
  static std::string getConfigPelmoraXmlByKey(const std::string& key);
  // The contact line of the channels that require one, else empty.
  static std::string GetLXFS();

  // Both answer on a later frame, with the empty text when they fail.
  static void LoadStreamingAsset(const std::string& assetPath, TextHandler callback);
  static void LoadWebText(const std::string& url, TextHandler onLoaded);

  // The guest login, and the readers of its answer.
  static void LoginNormal();
  static std::string GetLoginId(const std::string& json);
  static std::string GetSaveJson(const std::string& json);
  static std::string GetNodeJson(const std::string& json);
  static void SaveServerToLoacal(const std::string& json);
};
