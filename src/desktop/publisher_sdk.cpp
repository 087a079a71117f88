/*
 * Answers the calls that the game makes through the Java bridge, by method name. Call first tries
 * Query, whose values go straight back to the caller; whatever Query does not know is recorded if
 * it is an ad or a statistic, and then performed. Results of performed calls do not come back as
 * return values: they reach a manager as a scene message, either through Answer after a few frames
 * or when an ad overlay ends. The guest account behind login and report is reread from its file at
 * each use, so no copy of it is held in memory.
 */
#include "desktop/publisher_sdk.h"

#include "desktop/overlays.h"
#include "desktop/recorder.h"
#include "engine/base/global.h"
#include "engine/base/platform.h"
#include "engine/base/rng.h"
#include "engine/engine.h"
#include "engine/system/files.h"
#include "online/network/web_request.h"
#include "publisher/boot/net_serve.h"

namespace desktop {
namespace {

using Kx::JavaArguments;
using Kx::JavaValue;

// The start-up installs its configuration handler a frame after asking, and drops an earlier answer.
constexpr int kAnswerFrames = 3;

// Unseen placements open nothing and send no result.
enum class AdKind { Video, Interstitial, Unseen };

AdKind KindOf(std::string_view placement) {
  // The suffix decides first, then the list of unseen names, and whatever remains is an
  // interstitial: "x_mfzs" is a video, "banner" is unseen, "level_up" is an interstitial.
  if (placement.ends_with("_mfzs")) return AdKind::Video;
  const bool isUnseen = placement == "banner" || placement == "load_msg" || placement == "mini_video";
  return isUnseen ? AdKind::Unseen : AdKind::Interstitial;
}

bool IsAdReady(std::string_view placement) {
  // Offline, no placement is ready, not even an unseen one.
  if (!Halvex::Network::IsInternetReachable()) return false;
  switch (KindOf(placement)) {
    // Ready unless the setting rules it out, so "cancel" still counts as ready and fails only on
    // opening. Interstitials work the other way round and need an explicit "on".
    case AdKind::Video: return platform::Setting("video") != "unavailable";
    case AdKind::Interstitial: return platform::Setting("interstitials") == "on";
    case AdKind::Unseen: return true;
  }
  return false;
}

std::string AdResult(const std::string& placement, bool succeeded) {
  // The status is 0 for success and 1 for failure, the reverse of the flag.
  return Json::Object({{"adName", placement}, {"status", succeeded ? 0 : 1}}).Dump();
}

std::string FirstText(const JavaArguments& arguments) {
  return arguments.empty() ? "" : arguments.front().AsText();
}

// The value of a call that only asks.
std::optional<JavaValue> Query(std::string_view method, const std::string& argument) {
  const bool isTestChannel = platform::Setting("channel") == "test";
  if (method == "getNetState") return Halvex::Network::IsInternetReachable();
  if (method == "getChannel") return isTestChannel ? "tt" : "desktop";
  if (method == "getPrjid") return isTestChannel ? "333313" : "0";
  if (method == "getAppName") return "Doubleton";
  // An empty text is still an answer: it ends the call here, whereas nullopt passes it on to be
  // recorded and performed.
  if (method == "getCustomSwitch") return argument == "vlogo" ? "1" : "";
  if (method == "getConfigPelmoraValue") return NetServe::getConfigPelmoraXmlByKey(argument);
  if (method == "getAssetsFileData") {
    return files::ReadAsset(fmt::format("{}/{}", NetServe::kStreamingAssetsFolder, argument)).value_or("");
  }
  if (method == "isAdReady" || method == "isAdBeOpenInLevel") return IsAdReady(argument);
  return std::nullopt;
}

Json ToJson(const JavaValue& value) {
  const auto convert = []<class T>(const T& held) {
    // The lambda is instantiated for each type the variant can hold, so the choice must be made at
    // compile time; Json(held) need not compile for a map or for monostate.
    if constexpr (std::is_same_v<T, Kx::StringMap>) {
      Json object = Json::Object();
      for (const auto& [key, text] : held) object.Set(key, text);
      return object;
    } else if constexpr (std::is_same_v<T, std::monostate>) {
      return Json();
    } else {
      return Json(held);
    }
  };
  return std::visit(convert, static_cast<const JavaValue::variant&>(value));
}

void RecordCall(std::string_view method, const JavaArguments& arguments) {
  constexpr std::string_view kStatistics[] = {"TJ", "setTj", "setTrack", "setCommon", "onPage"};
  // Has to come before the prefix test, because this name also starts with "TJ" and would
  // otherwise be recorded as a plain argument list.
  if (method == "TJCustomEvent") {
    const Json detail = arguments.size() > 1 ? ToJson(arguments[1]) : Json::Object();
    // The first argument names the event and the second holds its details. Details that are not an
    // object are wrapped, so 5 becomes {"label": 5}; without a second argument the record is an
    // empty object.
    Record("statistics", FirstText(arguments),
           detail.IsObject() ? detail : Json::Object({{"label", detail}}));
  } else if (method.ends_with("Ad")) {
    // Takes in "openAd", with the placement as its only detail. Questions such as "isAdReady"
    // never get here, since Query has answered them.
    Record("ad", method, Json::Object({{"placement", FirstText(arguments)}}));
  } else if (method.ends_with("Level") ||
             std::ranges::any_of(kStatistics, [&](auto prefix) { return method.starts_with(prefix); })) {
    Json list = Json::Array();
    for (const JavaValue& argument : arguments) list.Add(ToJson(argument));
    Record("statistics", method, Json::Object({{"arguments", list}}));
  }
}

// The publisher's guest account on this machine, and the item list that was last reported for it.
struct GuestAccount {
  static constexpr const char* kFile = "desktop/publisher_account.json";
  static constexpr uint64_t kIdSalt = 0x6775657374;

  static Json Load() {
    // A missing file, broken JSON and an account without a text id all end the same way: a new
    // guest with an empty item list is made and saved over it.
    const std::optional<Json> stored = Json::TryParse(files::TryRead(files::DataPath(kFile)).value_or(""));
    if (stored && stored->IsObject() && (*stored)["loginId"].IsString()) return *stored;
    // From a stream of its own, so that logging in changes nothing the game draws.
    RandomStream random(platform::Options().seed ^ kIdSalt);
    // Each draw is padded to eight hex digits, so 0xff reads "000000ff".
    Json account = Json::Object({{"loginId", fmt::format("guest-{:08x}{:08x}", random.Next(), random.Next())},
                                 {"itemList", Json::Object()}});
    Save(account);
    return account;
  }
  // The login id lets anybody in, so only the player may read it.
  static void Save(const Json& account) {
    files::Write(files::DataPath(kFile), account.Dump(), FileAccess::OwnerOnly);
  }
};

std::string GuestLogin() {
  const Json account = GuestAccount::Load();
  const Json player = Json::Object({{"loginId", account["loginId"]}, {"itemList", account["itemList"]}});
  // The reply has three parts split by "#": the action, whether it succeeded, and a JSON body.
  return "login#true#" + Json::Object({{"body", Json::Object({{"player", player}})}}).Dump();
}

// Keeps the item list of the guest who is logged in; anybody else is refused.
std::string Report(const JavaArguments& arguments) {
  Json account = GuestAccount::Load();
  // The item list is the fourth argument. With fewer arguments the empty text does not parse, and
  // the report is refused below.
  const std::optional<Json> items = Json::TryParse(arguments.size() > 3 ? arguments[3].AsText() : "");
  if (FirstText(arguments) != account["loginId"].AsString() || !items || !items->IsObject()) {
    return "report#false#{}";
  }
  // Replaces the whole list; entries missing from the new one are not kept.
  account.Set("itemList", *items);
  GuestAccount::Save(account);
  return "report#true#{}";
}

// The player pays: "payId#Paysuccess#userData#tradeId".
std::string Pay(const JavaArguments& arguments) {
  const Json order = Json::TryParse(FirstText(arguments)).value_or(Json::Object());
  struct Orders {
    int count = 0;
  };
  // The counter is raised before it is used, so the first trade id is "desktop-1".
  return fmt::format("{}#Paysuccess#{}#desktop-{}", order["id"].ToText(), order["userdata"].ToText(),
                     ++Global<Orders>().count);
}

// The texts are taken by value because the coroutine runs on after its caller's strings are gone.
Task<> SendLater(std::string manager, std::string method, std::string text) {
  co_await Frames(kAnswerFrames);
  scenes::SendMessage(manager, method, text);
}

}  // namespace

// The bridge class is the only one known, and this object plays it itself; any other name gives
// null.
Kx::JavaTarget* PublisherSdk::FindClass(std::string_view name) {
  return name == Kx::AndroidBridge::kBridgeClass ? this : nullptr;
}

JavaValue PublisherSdk::Call(std::string_view method, const JavaArguments& arguments) {
  if (const auto value = Query(method, FirstText(arguments))) return *value;
  RecordCall(method, arguments);
  Perform(method, arguments);
  return {};
}

void PublisherSdk::Perform(std::string_view method, const JavaArguments& arguments) {
  // The names all differ, so at most one of these lines acts. Login, report and payment do their
  // work at once, while building the text; only the delivery waits.
  if (method == "openAd") OpenAd(FirstText(arguments));
  if (method == "applicationExit") platform::Quit();
  if (method == "openPrivacyPolicy") ShowNotice("ID_SDK_PRIVACY_TITLE", "ID_SDK_PRIVACY_TEXT");
  if (method == "openUserAgreementByWeb") ShowNotice("ID_SDK_AGREEMENT_TITLE", "ID_SDK_AGREEMENT_TEXT");
  if (method == "openFeedback") ShowNotice("ID_SDK_FEEDBACK_TITLE", "ID_SDK_FEEDBACK_TEXT");
  if (method == "initGameConfig") Answer("CoreManager", "GetGameConfigCallBack", "0");

  // The guest account and its cloud save live in the player's folder; every order is paid; a desktop
  // knows no redeem codes.
  if (method == "gameSystemLogin") Answer("CoreManager", "ReportUserDataCallBack", GuestLogin());
  if (method == "gameSystemReport") Answer("CoreManager", "ReportUserDataCallBack", Report(arguments));
  if (method == "useCDKey") Answer("CoreManager", "CDKeyCallBack", "0#-1#");
  if (method == "orderPay") Answer("PayManager", "PayCheckCallBack", Pay(arguments));
}

void PublisherSdk::OpenAd(const std::string& placement) {
  // Holds a copy of the placement, since the overlay ends after the caller's string may be gone.
  const auto end = [placement](bool succeeded) {
    scenes::SendMessage("ADManager", "VideoCallBack", AdResult(placement, succeeded));
  };
  switch (KindOf(placement)) {
    case AdKind::Video:
      if (platform::Setting("video") == "cancel")
        return Answer("ADManager", "VideoCallBack", AdResult(placement, false));
      return ShowVideo(end);
    // Counts as a success even if the player closes it early.
    case AdKind::Interstitial: return ShowInterstitial([end] { end(true); });
    case AdKind::Unseen: return;
  }
}

void PublisherSdk::Answer(std::string manager, std::string method, std::string text) {
  Start(SendLater(std::move(manager), std::move(method), std::move(text)));
}

}  // namespace desktop
