#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "publisher/sdk/component_singleton.h"

class Archive;

namespace Kx {

enum class ADResult { Success = 0, Failed = 1, NotReady = -1 };

// The SDK's account of how an ad ended.
struct ADParam {
  ADResult Result() const;
  void Fields(Archive& archive);

  std::string palatformName;
  std::string msg;
  std::string adName;
  std::string adType;
  std::string adSourceType;
  std::string adResult;
  std::string code;
  std::string ecpm;
  bool isPlayAgain = false;
  std::string rewardStatus;
  std::string tradeId;
  std::string sid;
  std::string openType;
  int status = 0;
  std::string error;
};

// Opens and closes the SDK's ads by placement name, and keeps the game silent while one plays.
class ADManager : public Extend::ComponentSingleton<ADManager> {
 public:
  static constexpr const char* kName = "ADManager";

  // The record is null when the ad was not ready.
  using Handler = std::function<void(ADResult, const ADParam*)>;

  // An ad that is not ready answers NotReady at once.
  static void OpenAd(const std::string& adName, Handler callBackFun = {}, Handler adStartFun = {});
  static void CloseAd(const std::string& adName);
  static bool IsAdReady(const std::string& adName);
  static bool IsAdBeOpenInLevel(const std::string& adName, int level);
  // A message ad over a rectangle of the interface.
  static void OpenYsAd(Node& rect, const std::string& adName);
  static int GetBannerHeight();

  void OnMessage(std::string_view method, std::string_view text) override;

 private:
  void VideoCallBack(const std::string& text);

  std::map<std::string, Handler> _handlers;
  std::map<std::string, Handler> _playHandlers;
};

}  // namespace Kx
