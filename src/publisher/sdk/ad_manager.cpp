#include "publisher/sdk/ad_manager.h"

#include "engine/async/event.h"
#include "engine/audio/audio.h"
#include "engine/base/platform.h"
#include "engine/data/archive.h"
#include "engine/ui/ui_rect.h"

namespace Kx {
namespace {

constexpr int kMaxAnswerParts = 5;

std::optional<ADParam> ParseAnswer(const std::string& text) {
  ADParam param;
  if (text.empty()) return param;
  if (std::ranges::count(text, '#') >= kMaxAnswerParts) return std::nullopt;
  try {
    records::Read(Json::Parse(text), param, {.lenient = true});
  } catch (const DataError& error) {
    logging::Error("ADManager VideoCallBack: {}", error.what());
    return std::nullopt;
  }
  return param;
}

}  // namespace

ADResult ADParam::Result() const {
  if (status == 0) return ADResult::Success;
  return status == 1 ? ADResult::Failed : ADResult::NotReady;
}

void ADParam::Fields(Archive& archive) {
  archive("palatformName", palatformName);
  archive("msg", msg);
  archive("adName", adName);
  archive("adType", adType);
  archive("adSourceType", adSourceType);
  archive("adResult", adResult);
  archive("code", code);
  archive("ecpm", ecpm);
  archive("isPlayAgain", isPlayAgain);
  archive("rewardStatus", rewardStatus);
  archive("tradeId", tradeId);
  archive("sid", sid);
  archive("openType", openType);
  archive("status", status);
  archive("error", error);
}

void ADManager::OpenAd(const std::string& adName, Handler callBackFun, Handler adStartFun) {
  const Ref<ADManager> manager = Instance();
  if (!manager) return;
  logging::Info("ADManger OpenAd : {}", adName);
  if (!IsAdReady(adName) && adName != "banner") return CallIfSet(callBackFun, ADResult::NotReady, nullptr);

  if (callBackFun) {
    audio::SetMuted(true);
    manager->_handlers[adName] = std::move(callBackFun);
  }
  if (adStartFun) manager->_playHandlers[adName] = std::move(adStartFun);
  Call("openAd", {adName});
}

void ADManager::CloseAd(const std::string& adName) {
  logging::Info("ADManger CloseAd : {}", adName);
  Call("closeAd", {adName});
}

bool ADManager::IsAdReady(const std::string& adName) { return Call("isAdReady", {adName}).AsBool(); }
int ADManager::GetBannerHeight() { return Call("getBannerHeight").AsInt(); }

bool ADManager::IsAdBeOpenInLevel(const std::string& adName, int level) {
  return Call("isAdBeOpenInLevel", {adName, level}).AsBool();
}

void ADManager::OpenYsAd(Node& rect, const std::string& adName) {
  // The SDK counts pixels from the top left.
  const Rect area = UiRect::Of(rect).ScreenRect();
  const Vec2Int screen = display::Size();
  const Vec2Int size = area.Size();
  const Vec2Int corner = Vec2(area.x, screen.y - area.Max().y);
  logging::Info("openYsAd: w: {0}  h:{1}  x:{2}  y:{3}, {4},{5}", size.x, size.y, corner.x, corner.y,
                screen.x, screen.y);
  Call("openYsAd", {adName, size.x, size.y, corner.x, corner.y});
}

void ADManager::OnMessage(std::string_view method, std::string_view text) {
  if (method == "VideoCallBack") VideoCallBack(std::string(text));
}

void ADManager::VideoCallBack(const std::string& text) {
  logging::Info("ADManager VideoCallBack param = {}", text);
  const std::optional<ADParam> param = ParseAnswer(text);
  if (!param) return;
  // Taken out first, so that the handler may open the same placement again.
  const auto handler = _handlers.extract(param->adName);
  if (!handler) return;
  audio::SetMuted(false);
  handler.mapped()(param->Result(), &*param);
}

}  // namespace Kx
