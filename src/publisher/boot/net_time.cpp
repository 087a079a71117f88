#include "publisher/boot/net_time.h"

#include "core/logging/log.h"
#include "engine/base/platform.h"
#include "engine/engine.h"
#include "online/network/web_request.h"

namespace {

using FDebug::debug::Log;

struct Live {
  Ref<NetTime> Instance;
};

// Two time services of the publisher, then any large site: only the "Date" header is used.
std::vector<std::string> dateUrls() {
  return {fmt::format("https://{}/getTime", platform::Setting("date_host", "date.invalid")),
          fmt::format("https://{}/getTime", platform::Setting("date_host_2", "date2.invalid")),
          fmt::format("http://{}/", platform::Setting("date_site", "site.invalid"))};
}

}  // namespace

DateTime NetTime::GetTimeNow() { return TryGetTimeNow().value_or(DateTime::LocalNow()); }

std::optional<DateTime> NetTime::TryGetTimeNow() {
  const Ref<NetTime> clock = Global<Live>().Instance;
  if (!clock || !clock->IsGetInitDateTime) return std::nullopt;
  return clock->datetimeStart + TimeSpan(frame::RealTime());
}

void NetTime::OnCreated() {
  Global<Live>().Instance = this;
  scenes::KeepAcrossScenes(GetNode());
}

void NetTime::OnStarted() {
  datetimeStart = DateTime::LocalNow() - TimeSpan(frame::RealTime());
  Start(AskUntilAnswered());
}

Task<> NetTime::AskUntilAnswered() {
  while (!IsGetInitDateTime) {
    for (const std::string& url : dateUrls()) Start(Ask(url));
    co_await RealSeconds(ServeTimeOut + 1);
  }
}

Task<> NetTime::Ask(std::string url) {
  Log("getting datetime from url : " + url);
  HttpRequest request{.url = url, .timeoutSeconds = ServeTimeOut};
  const HttpResponse response = co_await Halvex::Network::Connection::Get().Send(std::move(request));
  if (!response.Ok()) co_return Log("get datetime failed from url : " + url + " " + response.error);

  const std::optional<DateTime> utc = DateTime::ParseHttpDate(response.Header("Date"));
  if (!utc) co_return;
  if (IsGetInitDateTime) co_return Log("get datetime but slow from url : " + url);

  const DateTime now = utc->ToLocal();
  datetimeStart = now - TimeSpan(frame::RealTime());
  IsGetInitDateTime = true;
  Log("get datetime " + now.ToString() + " from url : " + url);
}
