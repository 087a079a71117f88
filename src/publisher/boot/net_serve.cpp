/*
 * Gathers the settings that depend on the network, the channel and the shipped files into one
 * shared State that the rest of the publisher layer reads. Init starts two routines that ask for
 * online values, loads the game config and sets the channel flags. The routines run on
 * GameController, so that has to exist first. LoginNormal is a separate entry: it reuses a stored
 * login id or asks for a guest login, whose reply goes on to DataUploadDownloadNew.
 */
#include "publisher/boot/net_serve.h"

#include "core/debug/debug_options.h"
#include "core/logging/log.h"
#include "core/logging/test_channel.h"
#include "engine/data/archive.h"
#include "engine/data/xml.h"
#include "engine/engine.h"
#include "engine/system/files.h"
#include "engine/system/http.h"
#include "publisher/boot/data_upload_download_new.h"
#include "publisher/boot/game_controller.h"
#include "publisher/sdk/core_manager.h"
#include "publisher/sdk/platform.h"
#include "publisher/utils/data_prefs.h"
#include "publisher/utils/text.h"

namespace {

using FDebug::debug::LogError;
using Kx::CoreManager;

// Applies to the icon switch and the ad interval separately, as each has its own counter in State.
constexpr int kMaxRequests = 6;
constexpr float kRetrySeconds = 3;
constexpr const char* kLoginIdKey = "loginId";

// Runs the routine on the boot controller, so its life is not tied to the node or screen that
// asked for it.
void RunOnBootController(AnyTask routine) { GameController::This().StartLasting(std::move(routine)); }

bool IsOneOf(std::string_view channel, std::initializer_list<std::string_view> names) {
  return std::ranges::find(names, channel) != names.end();
}

// The online switches may not have arrived yet, so this asks a few times.
Task<> IsVideoIconShow() {
  NetServe::State& state = NetServe::GetState();
  while (true) {
    const std::string answer = CoreManager::GetCustomSwitch("vlogo");
    // Only "0" and "1" count as an answer. Any other text means that the switch is not there yet
    // and leads to another try.
    if (answer == "0" || answer == "1") {
      state.isVideoIconShow = answer == "1";
      co_return LogError(fmt::format("IsVideoIconShow:{}", state.isVideoIconShow));
    }
    LogError("IsVideoIconShow:获取失败，重新获取");
    // Six questions with five pauses of 3 seconds between them, so it gives up after about 15
    // seconds and isVideoIconShow keeps the value it had.
    if (++state.GetVideoIconShowTimes >= kMaxRequests) co_return;
    co_await Seconds(kRetrySeconds);
  }
}

// Declared ahead because TakePlaqueInterval and this routine start each other.
Task<> GetConfigValue();

void TakePlaqueInterval(bool success) {
  LogError(fmt::format("GetConfigValue：result：{}", success));
  float& interval = NetServe::GetState().showAdPlaqueInterval_Time;
  // The default is set first, so it holds both after a failure and when "jg" is not a number.
  interval = NetServe::defaultAdPlaqueInterval_Time;
  if (!success) {
    LogError(fmt::format("GetConfigValue: 失败， 重新获取 {}", success));
    // Starts a new round. The counter is kept in State, not in the routine, which is what brings
    // the chain of rounds to an end.
    RunOnBootController(GetConfigValue());
  } else if (const auto seconds = Kx::ParseNumber<float>(CoreManager::GetConfigValue("jg"))) {
    interval = *seconds;
    LogError(fmt::format("test:成功{}", interval));
  }
}

Task<> GetConfigValue() {
  int& requests = NetServe::GetState().GetConfigValue_Times;
  LogError("InitGameConfig");
  CoreManager::InitGameConfig(true, nullptr);
  LogError(fmt::format("GetConfigValue：{}", requests));
  ++requests;
  LogError(fmt::format("GetConfigValue：{}", requests));
  // The counter has been raised already, so rounds 1 to 5 set a handler and the sixth stops here.
  if (requests >= kMaxRequests) co_return LogError("GetConfigValue：超出次数限制");

  // The first round waits zero seconds, and later ones give the service 3 seconds before asking
  // again.
  co_await Seconds(requests == 1 ? 0 : kRetrySeconds);
  LogError("GetConfigValue：InitGameConfig");
  CoreManager::SetGameConfigHandler(TakePlaqueInterval);
}

// Blank text gives a list without entries, for which GetConfigOfChannel falls back to the built-in
// defaults. Malformed JSON is logged and does not reach the caller as an exception.
GameConfigs ParseGameConfigs(const std::string& text) {
  GameConfigs configs;
  if (Kx::IsBlank(text)) {
    LogError("get gameconfig fail");
    return configs;
  }
  try {
    records::Read(Json::Parse(text), configs);
  } catch (const DataError& error) {
    LogError(fmt::format("get gameconfig fail: {}", error.what()));
  }
  return configs;
}

// The name and the callback are taken by value because they are used a frame later, after the
// caller's own variables may be gone. A missing file reaches the callback as empty text, so the
// callback runs either way.
Task<> ReadShippedFile(std::string name, NetServe::TextHandler callback) {
  co_await NextFrame();
  const std::optional<std::string> text = files::ReadAsset(name);
  if (!text) LogError("request failed from url : " + name + " no such file");
  callback(text.value_or(""));
}

Task<> coLoadWebText(std::string url, NetServe::TextHandler onLoaded) {
  const HttpResponse response = co_await http::Get(url);
  if (!response.Ok()) LogError("request failed from url : " + url + " " + response.error);
  // A failed request also ends in a call with empty text, so a waiting caller is not left without
  // an answer.
  onLoaded(response.Ok() ? response.body : "");
}

// Text that is not JSON and a member that is absent both give an empty string, so callers need
// only one check.
std::string MemberText(const std::string& json, std::string_view pointer) {
  const Json answer = Json::TryParse(json).value_or(Json());
  const Json* member = answer.FindByPointer(pointer);
  return member ? member->ToText() : "";
}

void TakeGuestLogin(bool success, const std::string& json) {
  NetServe::State& state = NetServe::GetState();
  const std::string logged = Kx::MaskLoginId(json);
  const std::string loginId = NetServe::GetLoginId(json);
  LogError("GameParam OnClickSystemLogin info = " + logged);
  // An empty id, once stored, would pass for a login at every later start.
  state.isLoginSuccess = success && !loginId.empty();
  // Leaving here keeps the stored id and State's loginId untouched, so a failed login overwrites
  // neither.
  if (!state.isLoginSuccess) return LogError("登陆失败！");

  LogError("登陆成功：" + logged);
  state.loginId = loginId;
  // LoginNormal looks for this key, so later starts skip the server login and the download that
  // follows it.
  DataPrefs::SetStringNow(kLoginIdKey, loginId);
  CoreManager::SetLoginId(loginId);
  DataUploadDownloadNew::This().DownloadAllDataToLoacal(json, false);
}

}  // namespace

NetServe::State& NetServe::GetState() { return Global<State>(); }
bool NetServe::isTestChanel() { return test_channel::IsOn(); }

void NetServe::Init() {
  State& state = GetState();
  // Read before the network check because it comes from a local file and is wanted offline too.
  state.ChildrenUrl = getConfigPelmoraXmlByKey("ChildrenUrl");
  state.isHaveNet = CoreManager::GetNetState();
  // Without a network nothing below runs: the channel flags are not set and gameConfig is not
  // loaded, so channelConfig returns the defaults.
  if (!state.isHaveNet) return LogError("GetNetState:没有网络");

  RunOnBootController(IsVideoIconShow());
  RunOnBootController(GetConfigValue());
  LoadGameConfigs();
  ChanelSetting();
}

void NetServe::ChanelSetting() {
  State& state = GetState();
  const std::string channel = Platform::GetChannel();
  const std::string project = Platform::GetPrjid();
  LogError("=Platform.GetChannel()" + channel);

  state.isOppoChanel = IsOneOf(channel, {"oppo", "oppo2", "oppoml", "oppomj"});
  // "xioamiml" is how that channel spells itself.
  state.isXiaomiChanel = IsOneOf(channel, {"xiaomi", "xiaomimj", "xioamiml", "xmyy"});
  state.isVivoChanel = channel == "vivo";
  state.isCommonChanel = channel == "common";
  // Channel and project must match as a pair: "tt" with "333311" is not a test channel.
  test_channel::Set((channel == "tt" && project == "333313") || (channel == "csjys" && project == "333311"));
  if (test_channel::IsOn()) {
    // GameController lowers the console to faults only when debugging is off, so the level is
    // raised again only in that case.
    const bool wasLogging = std::exchange(FDebug::debug::enable(), true);
    if (!wasLogging) logging::SetConsoleLevel(logging::Level::Info);
    DebugPanel::Instance().SetTriggerEnabled(true);
  }
  LogError(fmt::format("isTestChanel：{}", test_channel::IsOn()));
}

void NetServe::LoadGameConfigs() {
  LoadStreamingAsset("gameconfig.json", [](const std::string& text) {
    // The list has to be stored before the next call, which reads it through channelConfig and
    // thereby makes the choice that lasts for the run.
    GetState().gameConfig = ParseGameConfigs(text);
    isAdvanceShowStore();
  });
}

void NetServe::isAdvanceShowStore() {
  State& state = GetState();
  state._isAdvanceShowStore = GameConfigs::channelConfig().tool;
  LogError(state.gameConfig ? fmt::format("_isAdvanceShowStore:{}", state._isAdvanceShowStore)
                            : "NetServe.gameConfig!=null");
}

// A missing file, another root element, an absent key and malformed XML all give an empty string.
std::string NetServe::getConfigPelmoraXmlByKey(const std::string& key) {
  const std::string text = CoreManager::getAssetsFileData("ConfigPelmora.xml");
  if (text.empty()) return {};
  try {
    const XmlElement root = XmlElement::Parse(text);
    const XmlElement* setting = root.name == "ConfigPelmora" ? root.Child(key) : nullptr;
    return setting ? setting->text : "";
  } catch (const DataError& error) {
    LogError(fmt::format("ConfigPelmora.xml: {}", error.what()));
    return {};
  }
}

// Gives a contact line on the oppo and vivo channels only, so ChanelSetting has to run first. The
// mail address takes precedence, and the number is used when that is blank.
std::string NetServe::GetLXFS() {
  if (!GetState().isOppoChanel && !GetState().isVivoChanel) return {};
  const std::string email = CoreManager::getConfigPelmoraValue("Email");
  if (!Kx::IsBlank(email)) return "反馈邮箱：" + email;
  const std::string number = CoreManager::getConfigPelmoraValue("QQ");
  return Kx::IsBlank(number) ? "" : "客服QQ：" + number;
}

void NetServe::LoadStreamingAsset(const std::string& assetPath, TextHandler callback) {
  // A blank path is answered at once, inside this call, while any other path is answered from a
  // later frame. Callers should not rely on either order.
  if (Kx::IsBlank(assetPath)) return callback("");
  // "gameconfig.json" and "/gameconfig.json" lead to the same name, with one slash after the
  // folder.
  const std::string name =
      kStreamingAssetsFolder + std::string(assetPath.starts_with('/') ? "" : "/") + assetPath;
  LogError("loading streaming asset : " + name);
  RunOnBootController(ReadShippedFile(name, std::move(callback)));
}

void NetServe::LoadWebText(const std::string& url, TextHandler onLoaded) {
  RunOnBootController(coLoadWebText(url, std::move(onLoaded)));
}

// With a stored id the login counts as successful at once and no server is asked. Otherwise the
// state changes only when TakeGuestLogin receives the reply, so isLoginSuccess cannot be relied on
// right after this call.
void NetServe::LoginNormal() {
  LogError("LoginNormal");
  if (!DataPrefs::HasKey(kLoginIdKey)) {
    return CoreManager::gameSystemLogin("", "", "", Kx::AccountType::Travel, TakeGuestLogin);
  }
  GetState().loginId = DataPrefs::GetString(kLoginIdKey);
  GetState().isLoginSuccess = true;
  DataUploadDownloadNew::MarkLoaded();
}

// This and the two getters below read different members of the same login reply, and each parses
// the text anew.
std::string NetServe::GetLoginId(const std::string& json) { return MemberText(json, "/body/player/loginId"); }
std::string NetServe::GetSaveJson(const std::string& json) {
  return MemberText(json, "/body/player/itemList");
}
std::string NetServe::GetNodeJson(const std::string& json) { return MemberText(json, "/body/notice"); }

void NetServe::SaveServerToLoacal(const std::string& json) {
  const std::string itemList = GetSaveJson(json);
  LogError(itemList);
  const std::optional<Json> items = Json::TryParse(itemList);
  LogError(items ? (*items)["dataPointId"].ToText() : "SaveServerToLoacal>>ERROR");
}
